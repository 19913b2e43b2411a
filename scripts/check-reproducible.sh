#!/usr/bin/env bash
# Builds the Debian package twice from this source and checks that the two
# .deb files are byte for byte the same:
#   scripts/check-reproducible.sh <work folder>
# Each build gets its own copy of the source (the working tree's tracked and
# new files) and its own build folder, at different paths, with different file
# times, umask and time zone, and without ccache, which would hide a
# difference. On a difference it names the first differing member, and shows
# diffoscope's report when diffoscope is installed. Slow: two whole builds.
set -euo pipefail
shopt -s inherit_errexit
source=$(cd "$(dirname "$0")/.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
export CCACHE_DISABLE=1
unset SOURCE_DATE_EPOCH SUITE_EPOCH_FROM_CHANGELOG CMAKE_CXX_COMPILER_LAUNCHER

copy_source() {
  mkdir -p "$1"
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$source/$file" ] && printf '%s\0' "$file"; done |
    tar -C "$source" --null -T - -cf - | tar -C "$1" -xf -
}

build_package() {
  local tree=$1
  cmake -S "$tree/source" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSUITE_BUILD_TESTS=OFF -DSUITE_BUILD_BENCHMARKS=OFF >"$tree/build.log"
  cmake --build "$tree/build" >>"$tree/build.log"
  (cd "$tree/build" && cpack -G DEB >>"$tree/build.log")
  ls "$tree"/build/*.deb
}

copy_source "$work/a/source"
copy_source "$work/second-tree/b/source"
find "$work/second-tree/b/source" -exec touch -h -d '2001-02-03 04:05:06' {} +
first=$(build_package "$work/a")
second=$(umask 0002 && export TZ=Asia/Tokyo && build_package "$work/second-tree/b")

if cmp -s "$first" "$second"; then
  echo "reproducible: ${first##*/} ($(stat -c %s "$first") bytes) twice the same"
  rm -rf "$work/a" "$work/second-tree"
  exit 0
fi

# Name the first member that differs: an ar member, then a file in its tar.
echo "not reproducible: $first and $second differ" >&2
unpack() { mkdir -p "$2" && (cd "$2" && ar x "$1"); }
unpack "$first" "$work/a/deb"
unpack "$second" "$work/second-tree/b/deb"
first_difference() {
  local member headers
  headers=$(diff <(ar tv "$first") <(ar tv "$second") | grep '^[<>]' | head -n 2) &&
    { echo "first differing member: the headers of the .deb's own members"; echo "$headers"; return; }
  for member in $(ar t "$first"); do
    cmp -s "$work/a/deb/$member" "$work/second-tree/b/deb/$member" && continue
    case $member in
      *.tar*)
        mkdir -p "$work/a/deb/${member%%.*}" "$work/second-tree/b/deb/${member%%.*}"
        tar -C "$work/a/deb/${member%%.*}" -xf "$work/a/deb/$member"
        tar -C "$work/second-tree/b/deb/${member%%.*}" -xf "$work/second-tree/b/deb/$member"
        diff <(tar -tvf "$work/a/deb/$member") <(tar -tvf "$work/second-tree/b/deb/$member") |
          head -n 4 | sed "s:^:$member listing\: :"
        local path
        while read -r path; do
          [ -f "$work/a/deb/${member%%.*}/$path" ] || continue
          cmp -s "$work/a/deb/${member%%.*}/$path" "$work/second-tree/b/deb/${member%%.*}/$path" ||
            { echo "first differing member: $member: $path"; return; }
        done < <(tar -tf "$work/a/deb/$member")
        echo "first differing member: $member (its files are the same; its metadata or compression differ)"
        return ;;
      *) echo "first differing member: $member"; return ;;
    esac
  done
  echo "the packages hold different members: $(ar t "$first" | tr '\n' ' ')/ $(ar t "$second" | tr '\n' ' ')"
}
first_difference >&2
if command -v diffoscope >/dev/null; then
  diffoscope --text - --max-report-size 200000 "$first" "$second" >&2 || true
fi
exit 1
