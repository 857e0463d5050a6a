#!/usr/bin/env bash
# A FIFO where the preference file belongs, and another where its temporary file goes: the
# real executable starts without waiting on either, sets the first aside with one log line,
# and saves its preferences as a regular file.
set -u
ragtag=$1
content=$2
test_name=prefs_fifo
# shellcheck source=test_setup.sh
source "$(dirname "$0")/test_setup.sh"

mkdir -p "$work/data"
mkfifo "$work/data/prefs.json" "$work/data/prefs.json.tmp"
timeout 30 "$ragtag" --headless --content "$content" --data-dir "$work/data" --scene arena1 --frames 3 \
  >"$work/out" 2>"$work/err"
code=$?
[ $code -ne 124 ] || fail "the start-up waited on the FIFO"
[ $code -eq 0 ] || fail "exit $code: $(tail -3 "$work/err")"
lines=$(grep -c "prefs.json" "$work/err")
[ "$lines" -eq 1 ] || fail "expected one log line about the preference file, got $lines: $(cat "$work/err")"
grep -q "a FIFO" "$work/err" || fail "the log line does not say what the file is: $(cat "$work/err")"
aside=$(find "$work/data" -maxdepth 1 -name 'prefs.json.corrupt-*' -type p | wc -l)
[ "$aside" -eq 1 ] || fail "the FIFO was not set aside: $(ls -l "$work/data")"
[ -f "$work/data/prefs.json" ] && [ ! -p "$work/data/prefs.json" ] || fail "no regular preference file saved"
python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["values"]["Bocil"] == {"int": 0}' \
  "$work/data/prefs.json" || fail "the saved file does not hold the first run's keys"
echo "$test_name: ok"
