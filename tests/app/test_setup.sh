# Shared set-up of the tests that run the real executable. Source it after setting
# `test_name`; it defines fail() and makes the scratch folder $work (removed on exit).
fail() { echo "$test_name: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
