#!/usr/bin/env bash
# Sets up a machine, builds Ragtag and runs every test: once in a normal build with warnings
# as errors, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Line tables only (-g1): failures and sanitizer reports still name file and line, and both
# builds compile about a third faster than with full debug information. No -DNDEBUG: every
# assertion runs in both builds.
lines=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1")

bash tools/build.sh build -DRAGTAG_WERROR=ON "${lines[@]}"
(cd build && ctest --output-on-failure -j "$jobs")

bash tools/build.sh build-asan -DRAGTAG_WERROR=ON -DRAGTAG_SANITIZE=ON "${lines[@]}"
# Whole fights (label "long") run in the optimised build only: under the sanitizers they would
# take most of the time budget and add nothing the shorter tests do not already check.
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE long)
