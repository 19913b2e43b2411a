#!/usr/bin/env bash
# Builds the Debian packages twice from this source with dpkg-buildpackage
# and checks that each .deb is byte for byte the same both times:
#   scripts/check-reproducible.sh <work folder> [<folder of a first build>]
# A first build that scripts/build-deb.sh made of this same source (the
# package check's) is taken as it is, so that only the second is built here.
# Each build gets its own copy of the source (the working tree's tracked and
# new files, scripts/build-deb.sh) at different paths, with different file
# times, umask and time zone. On a difference it names
# the first differing member, and shows diffoscope's report when diffoscope is
# installed. Slow: one or two package builds without tests.
set -euo pipefail
shopt -s inherit_errexit
source=$(cd "$(dirname "$0")/.." && pwd)
work=$1
earlier=${2:-}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
unset SOURCE_DATE_EPOCH SUITE_EPOCH_FROM_CHANGELOG

# The second build's source files carry other times.
if [ -n "$earlier" ] && ls "$earlier"/*.deb >/dev/null 2>&1; then
  mkdir -p "$work/a" && cp "$earlier"/*.deb "$work/a/"
  firsts=$(ls "$work"/a/*.deb)
else
  firsts=$("$source/scripts/build-deb.sh" "$work/a")
fi
seconds=$(umask 0002 && export TZ=Asia/Tokyo SUITE_TOUCH_SOURCE='2001-02-03 04:05:06' &&
          "$source/scripts/build-deb.sh" "$work/second-tree/b")

different=
for first in $firsts; do
  second=$work/second-tree/b/${first##*/}
  if cmp -s "$first" "$second"; then
    echo "reproducible: ${first##*/} ($(stat -c %s "$first") bytes) twice the same"
  else
    different=$first
    break
  fi
done
[ "$(echo "$seconds" | wc -l)" = "$(echo "$firsts" | wc -l)" ]
if [ -z "$different" ]; then
  rm -rf "$work/a" "$work/second-tree"
  exit 0
fi
first=$different
second=$work/second-tree/b/${first##*/}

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
