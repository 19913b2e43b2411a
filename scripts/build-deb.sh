#!/usr/bin/env bash
# Builds the Debian packages from this source with dpkg-buildpackage, in a
# copy of the source (the working tree's tracked and new files, no build
# folders), and prints the paths of the .deb files it made:
#   scripts/build-deb.sh <work folder>
# The build log is <work folder>/build.log. ccache is used when
# CMAKE_CXX_COMPILER_LAUNCHER names it; SUITE_TOUCH_SOURCE gives every file of
# the copy that time (the reproducible check's second tree).
set -euo pipefail
shopt -s inherit_errexit
source=$(cd "$(dirname "$0")/.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work/source"
work=$(cd "$work" && pwd)
git -C "$source" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$source/$file" ] && printf '%s\0' "$file"; done |
  tar -C "$source" --null -T - -cf - | tar -C "$work/source" -xf -
if [ -n "${SUITE_TOUCH_SOURCE:-}" ]; then find "$work/source" -exec touch -h -d "$SUITE_TOUCH_SOURCE" {} +; fi
# dpkg-buildpackage puts the packages beside the source folder.
(cd "$work/source" && dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1) ||
  { tail -n 40 "$work/build.log" >&2; exit 1; }
ls "$work"/*.deb
