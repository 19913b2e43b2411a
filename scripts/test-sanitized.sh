#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included, every finding fatal) in build-sanitized/ and
# runs every test there, window tests included, on the offscreen platform.
# The Python module is left out: an instrumented module does not load into the
# system's Python.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Paths relative to the tree, so that another clone hits the same cache.
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
build=$top/build-sanitized
"$top/scripts/setup.sh"
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_BUILD_BENCHMARKS=OFF -DSUITE_BUILD_PYTHON=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan-suppressions.txt:print_suppressions=0
# The package tests build the packages with their own flags from debian/, the
# same as the plain run's, not from this tree: they are not run again here.
# The file-system helpers are the same processes here as in the plain build
# (spawned, never forked), so the dead-share tests and the fault drills run
# here too.
ctest --test-dir "$build" --output-on-failure -j4 -LE "slow|python" -E "^check_package"
