#!/usr/bin/env bash
# Plays one transcript: feeds CASE.in (its first line is the description, not input) to the
# game and compares every byte of the output with CASE.out. On a mismatch it prints a diff with
# code page 850 shown as UTF-8 and keeps what the game wrote.
#   run-transcript.sh CASE.in RECEIVED_DIR COMMAND [ARGS...]
# With ULV_UPDATE_TRANSCRIPTS=1 the received output replaces CASE.out (read it before you commit).
set -u

case_in=$1
received_dir=$2
shift 2
name=$(basename "$case_in" .in)
expected=${case_in%.in}.out
received=$received_dir/$name.out
mkdir -p "$received_dir"

"$@" < <(tail -n +2 "$case_in") > "$received"
status=$?

if [ "${ULV_UPDATE_TRANSCRIPTS:-}" = 1 ]; then
  cp "$received" "$expected"
fi
if [ "$status" -ne 0 ]; then
  echo "$name: the game ended with status $status, expected 0"
  echo "received output kept in $received"
  exit 1
fi
if cmp -s "$expected" "$received"; then
  rm -f "$received"
  exit 0
fi
echo "$name: $(head -n 1 "$case_in")"
diff -u --label expected --label received \
  <(iconv -f CP850 -t UTF-8 "$expected" 2>/dev/null || cat "$expected") \
  <(iconv -f CP850 -t UTF-8 "$received" 2>/dev/null || cat "$received")
echo "received output kept in $received"
exit 1
