#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts one program:
#   scripts/run.sh [transfit|boilmix|freevol|phimix|filmdry]   (transfit by default)
# Without a display the program runs on Qt's offscreen platform: it starts and
# waits for input that cannot come; stop it with Ctrl+C.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-transfit}
case "$program" in
  transfit|boilmix|freevol|phimix|filmdry) ;;
  *) echo "usage: $0 [transfit|boilmix|freevol|phimix|filmdry]" >&2; exit 2 ;;
esac
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: starting $program on the offscreen platform (Ctrl+C ends it)."
  export QT_QPA_PLATFORM=offscreen
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
exec "$top/build/$program/$program"
