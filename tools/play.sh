#!/usr/bin/env bash
# Sets up a machine, builds Ragtag and plays it. Without a display it plays a demo battle
# headless (tools/demo/battle.txt on campaign level 3) and prints its report. Extra arguments
# go to the game (see `--help`) and replace the demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
bash tools/build.sh build >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ $# -eq 0 ]; then
    set -- --scene arena1 --level 3 --script tools/demo/battle.txt
  fi
  exec build/app/ragtag --headless "$@"
fi
exec build/app/ragtag "$@"
