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

# lld links the big test executables in about half the time of the default linker.
link=(-DRAGTAG_LINKER=lld)

# The normal build compiles the game, engine and tools file by file, as a developer's build
# does, so the fights run on the code as shipped and a missing include still fails here; only
# the suites' own sources compile in unity batches. It also keeps the benchmarks compiling.
bash tools/build.sh build -DRAGTAG_WERROR=ON -DRAGTAG_UNITY_TESTS=ON "${lines[@]}" "${link[@]}"
(cd build && ctest --output-on-failure -j "$jobs")

# The sanitizer build, the costlier of the two, compiles in unity batches with the suites'
# headers precompiled, and leaves out the benchmarks, which no test runs.
bash tools/build.sh build-asan -DRAGTAG_WERROR=ON -DRAGTAG_SANITIZE=ON -DRAGTAG_BENCH=OFF \
  -DRAGTAG_UNITY=ON -DRAGTAG_PCH=ON "${lines[@]}" "${link[@]}"
# Whole fights (label "long") run in the optimised build only: under the sanitizers they would
# take most of the time budget and add nothing the shorter tests do not already check.
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE long)

# Everything read from files a player or an author can change, fuzzed for a bounded time with
# clang's libFuzzer (a crash, leak or sanitizer report fails the run).
bash tools/fuzz.sh 15
