#!/usr/bin/env bash
# Configures and builds the whole suite in build/ (or in the folder given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Paths relative to the tree, so that another clone hits the same cache.
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
build=${1:-$top/build}
# ccache makes a rebuild of unchanged files (a second build folder, CI after a
# session) nearly free; the reproducible-package check turns it off.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DSUITE_WARNINGS_AS_ERRORS="${SUITE_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$build"
