#!/usr/bin/env bash
# Sets up a machine, builds Ragtag and plays it. Without a display it runs headless and
# prints its report. Extra arguments go to the game (see `--help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
bash tools/build.sh build >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/ragtag --headless "$@"
fi
exec build/app/ragtag "$@"
