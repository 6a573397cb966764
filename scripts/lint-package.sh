#!/usr/bin/env bash
# Checks the package that scripts/package.sh built with lintian, which fails
# on any error tag and lists the warnings with what they mean.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh lint
lintian --fail-on error --info build-package/*.deb
