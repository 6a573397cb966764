#!/usr/bin/env bash
# The catalogue of the sample, with a hostile record added, opened in a real
# browser: printed to PDF it holds the totals, the first and the last coin,
# and the record's <script> as text; its screenshot is not blank.
# Usage: test_report_in_browser.sh <path-to-tolvek>
# Without chromium or pdftotext: exit 77 (skipped), or a failure under CI.
set -euo pipefail

tolvek="$1"
sample="$(cd "$(dirname "$0")/../../sample" && pwd)/COINS.TXT"
browser="$(command -v chromium || command -v chromium-browser || true)"
for tool in "$browser" "$(command -v pdftotext || true)" "$(command -v python3 || true)"; do
  if [ -z "$tool" ]; then
    if [ "${CI:-}" = "true" ]; then
      echo "FAILED: chromium, pdftotext and python3 are needed, and CI must run this test"
      exit 1
    fi
    echo "skipped: chromium, pdftotext or python3 is not installed"
    exit 77
  fi
done

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$sample" "$dir/C.TXT"
printf '%s\r\n' "<script>document.body.innerHTML=''</script>" 1999 P MS-70 "Hostile & \"quoted\"" "" 1 1 \
  "" "" "" "" "" "" "" "" "" "" >>"$dir/C.TXT"
"$tolvek" --report "$dir/C.TXT" >"$dir/C.html"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --user-data-dir="$dir/profile")
# The browser's sandbox cannot start as root; the tests' users are not root.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
"$browser" "${flags[@]}" --print-to-pdf="$dir/C.pdf" --no-pdf-header-footer "file://$dir/C.html" \
  >"$dir/browser.log" 2>&1 || { cat "$dir/browser.log"; exit 1; }
"$browser" "${flags[@]}" --screenshot="$dir/C.png" --window-size=900,1200 "file://$dir/C.html" \
  >>"$dir/browser.log" 2>&1 || { cat "$dir/browser.log"; exit 1; }

text="$(pdftotext -layout "$dir/C.pdf" -)"
for expected in "Records: 32" "24,922.00" "21,620.00" "Lincoln Wheat Cent" "Liberty Head Eagle" \
  "<script>document.body.innerHTML=''</script>" 'Hostile & "quoted"'; do
  grep -qF -- "$expected" <<<"$text" || { echo "FAILED: the printed catalogue lacks: $expected"; exit 1; }
done
# The summary fills the first page; the records begin on a page of their own.
first_page="$(pdftotext -f 1 -l 1 "$dir/C.pdf" -)"
grep -qF "Summary" <<<"$first_page" || { echo "FAILED: the summary is not on page 1"; exit 1; }
grep -qF "Record 1" <<<"$first_page" && { echo "FAILED: a record is on the summary's page"; exit 1; }

# A blank page would be one colour throughout.
python3 - "$dir/C.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, chunks, width, height = 8, b"", 0, 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and colour in (2, 6), "unexpected PNG format"
        channels = 3 if colour == 2 else 4
    elif kind == b"IDAT":
        chunks += body
    pos += 12 + length
raw = zlib.decompress(chunks)
stride = width * channels
previous, rows_shown = bytearray(stride), 0
for row in range(height):
    start = row * (stride + 1)
    kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    if any(line[i] < 200 for i in range(stride) if channels == 3 or i % 4 != 3):
        rows_shown += 1
    previous = line
if rows_shown < height // 20:
    sys.exit(f"FAILED: the screenshot looks blank ({rows_shown} of {height} rows show anything)")
PY
echo "the catalogue prints and renders"
