#!/usr/bin/env bash
# Every file under src/ includes only headers of its own layer or of lower
# ones, in quotes or in angle brackets, and keeps the rules below. A file's
# layer is the first folder under src/, whatever folders lie below it; a
# file directly in src/ (main.cpp) stands above every layer.
# Usage: check_includes.sh [source folder, src/ by default]
set -uo pipefail
src="${1:-$(dirname "$0")/../../src}"
cd "$src" || exit 2

# The layers, lowest first; one rank for layers that do not include each
# other (files and records; programs and family).
layers='
os        0
screen    1
dialog    2
files     3
records   3
programs  4
family    4
shell     5
bridge    6
'

# Headers only some files may include: the header (an extended regular
# expression on the included path), whether the files named next are the
# only ones that may include it (only) or may never include it (never),
# and those files (an extended regular expression on their path under src/).
rules='
^screen/terminal/     only   ^(main\.cpp|family/common/|screen/terminal/)
^os/control_codes\.h$  never  ^(records|files|dialog|programs)/
'

find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort | xargs grep -H '^[[:space:]]*#[[:space:]]*include' |
  awk -v layers="$layers" -v rules="$rules" '
    BEGIN {
      n = split(layers, rows, "\n")
      for (i = 1; i <= n; ++i) if (split(rows[i], f, " ") == 2) rank[f[1]] = f[2]
      n = split(rules, rows, "\n")
      for (i = 1; i <= n; ++i) {
        if (split(rows[i], f, " ") != 3) continue
        ++rule_count; header[rule_count] = f[1]; kind[rule_count] = f[2]; files[rule_count] = f[3]
      }
    }
    {
      file = substr($0, 1, index($0, ":") - 1)
      line = substr($0, index($0, ":") + 1)
      if (!match(line, /include[[:space:]]*[<"][^>"]*[>"]/)) next
      included = substr(line, RSTART, RLENGTH)
      sub(/^include[[:space:]]*/, "", included)
      quoted = substr(included, 1, 1) == "\""
      included = substr(included, 2, length(included) - 2)
      target = included; sub(/\/.*/, "", target)
      layer = file; if (!sub(/\/.*/, "", layer)) layer = ""
      # A header in quotes is named by its layer; one in angle brackets is
      # the system'"'"'s unless a layer of ours begins its path.
      if (layer != "" && (quoted || target in rank)) {
        if (!(target in rank) || rank[target] > rank[layer] || (rank[target] == rank[layer] && target != layer)) {
          print file " includes " included ", not a header of its own layer or a lower one"
          status = 1
        }
      }
      for (i = 1; i <= rule_count; ++i) {
        if (included !~ header[i]) continue
        named = file ~ files[i]
        if ((kind[i] == "only" && !named) || (kind[i] == "never" && named)) {
          print file " includes " included ", which " (kind[i] == "only" ? "only " files[i] " may include" : files[i] " may not include")
          status = 1
        }
      }
    }
    END { exit status }'
