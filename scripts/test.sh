#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test with ctest
# but the `slow` ones (two more whole builds of the package), which CI runs.
# Window tests run on Qt's offscreen platform, so no display is needed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
ctest --test-dir "$top/build" --output-on-failure -LE slow
