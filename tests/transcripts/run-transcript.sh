#!/usr/bin/env bash
# Plays one transcript: feeds CASE.in (its first line is the description, not input) to the
# game and compares every byte of the output with CASE.out. On a mismatch it prints a diff with
# code page 850 shown as UTF-8 and keeps what the game wrote.
#   run-transcript.sh [--crlf] CASE.in RECEIVED_DIR COMMAND [ARGS...]
# --crlf is for the Windows game, whose line ends are CR LF: it must write exactly CASE.out with
# every line end as CR LF, and nothing else counts as equal (a lone CR or LF still fails).
# With ULV_UPDATE_TRANSCRIPTS=1 the received output replaces CASE.out (read it before you commit).
set -u

crlf=false
if [ "${1:-}" = --crlf ]; then
  crlf=true
  shift
fi
case_in=$1
received_dir=$2
shift 2
name=$(basename "$case_in" .in)
expected=${case_in%.in}.out
received=$received_dir/$name.out
mkdir -p "$received_dir"

"$@" < <(tail -n +2 "$case_in") > "$received"
status=$?

# What the received bytes are compared with, and how they read with the line ends of CASE.out.
wanted=$expected
received_as_expected=$received
if $crlf; then
  wanted=$received_dir/$name.wanted
  received_as_expected=$received_dir/$name.lf
  perl -pe 's/\r\n/\n/' "$received" > "$received_as_expected"
fi

if [ "${ULV_UPDATE_TRANSCRIPTS:-}" = 1 ]; then
  cp "$received_as_expected" "$expected"
fi
if $crlf; then
  perl -pe 's/\n/\r\n/' "$expected" > "$wanted"
fi
if [ "$status" -ne 0 ]; then
  echo "$name: the game ended with status $status, expected 0"
  echo "received output kept in $received"
  exit 1
fi
if cmp -s "$wanted" "$received"; then
  rm -f "$received"
  $crlf && rm -f "$wanted" "$received_as_expected"
  exit 0
fi
echo "$name: $(head -n 1 "$case_in")"
if cmp -s "$expected" "$received_as_expected"; then
  echo "the text is right, but not every line ends with CR LF"
else
  diff -u --label expected --label received \
    <(iconv -f CP850 -t UTF-8 "$expected" 2>/dev/null || cat "$expected") \
    <(iconv -f CP850 -t UTF-8 "$received_as_expected" 2>/dev/null || cat "$received_as_expected")
fi
echo "received output kept in $received"
exit 1
