# Shared set-up of the tests that run the real executable in a window under a virtual X
# display. Source it after setting `test_name`; besides test_setup.sh (fail() and $work) it
# checks the tools and sets the environment.
# shellcheck source=test_setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/test_setup.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run is missing; tools/install-deps.sh installs it (package xvfb)"
command -v python3 >/dev/null || fail "python3 is needed to read the PNGs"
export LIBGL_ALWAYS_SOFTWARE=1
# In sanitizer builds: the software GL driver and D-Bus keep process-lifetime allocations in
# libraries that are unloaded before exit, which the leak checker reports without names. Memory
# errors are still caught; leaks of our own code are checked by the unit suites.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
