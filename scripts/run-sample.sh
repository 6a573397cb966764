#!/usr/bin/env bash
# Builds Tolvek (with its family programs) and starts it on the sample collection, in a scratch
# directory so that the settings files it writes stay out of the repo. The scratch directory
# keeps its files from one run to the next; --fresh starts again from the shipped sample.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
TOLVEK_DEPS=run bash "$repo/scripts/build.sh" tolvek
scratch="${TOLVEK_SCRATCH:-${TMPDIR:-/tmp}/tolvek-sample-$(id -u)}"
bash "$repo/scripts/scratch-folder.sh" "$scratch" "${1:-}"
[ -f "$scratch/COINS.TXT" ] || cp "$repo/sample/COINS.TXT" "$scratch/"
cd "$scratch"
echo "Working in $scratch"
exec "$repo/build/bin/tolvek" COINS.TXT
