#!/usr/bin/env bash
# A scripted campaign win killed with SIGKILL at many points: see torn_progress.py.
exec python3 "$(dirname "$0")/torn_progress.py" "$@"
