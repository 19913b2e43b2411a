#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a fixed budget:
#   scripts/fuzz.sh [seconds per target]   (60 by default)
# A failing input is copied into fuzz/regressions/<target>/, where the ordinary
# tests replay it from then on; the run then fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$top/scripts/setup.sh"
# SUNDIALS' CMake package asks for OpenMP, which clang finds in libomp.
fuzz_packages="clang-14 libclang-rt-14-dev libomp-14-dev"
if ! dpkg-query -W -f='${Status}\n' $fuzz_packages 2>/dev/null | grep -c 'install ok installed' | grep -q 3; then
  [ "$(id -u)" -eq 0 ] || { echo "Run as root to install $fuzz_packages" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $fuzz_packages
fi
build=$top/build-fuzz
CXX=clang++-14 cmake -S "$top/fuzz/libfuzzer" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
status=0
for fuzzer in "$build"/fuzz_*; do
  name=${fuzzer##*/fuzz_}
  work=$(mktemp -d)
  cp -r "$top/fuzz/corpus/$name/." "$work/"
  echo "== $name: $seconds s"
  if ! (cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" "$work" \
          2>&1 | grep -E '^(stat::number_of_executed_units|==|SUMMARY|#[0-9]+ *DONE)' ); then :; fi
  for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    [ -e "$crash" ] || continue
    cp "$crash" "$top/fuzz/regressions/$name/"
    echo "FAILED: $name, input kept in fuzz/regressions/$name/${crash##*/}"
    status=1
  done
  rm -rf "$work" /tmp/fuzz-evaluation-*
done
exit $status
