#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test with ctest.
# Window tests run on Qt's offscreen platform, so no display is needed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
ctest --test-dir "$top/build" --output-on-failure
