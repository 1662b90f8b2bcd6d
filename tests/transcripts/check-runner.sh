#!/usr/bin/env bash
# The transcript runner must tell a right output from a wrong one, above all by its line ends:
# byte for byte for the POSIX game, and with every line end as CR LF for the Windows game.
#   check-runner.sh RUNNER WORK_DIR
set -u

runner=$1
work_dir=$2
rm -rf "$work_dir"
mkdir -p "$work_dir"
printf 'the case\ninput\n' > "$work_dir/case.in"
printf 'Dr\x81cke\n\nDeine Wahl: ' > "$work_dir/case.out"

failures=0
# expect MODE WRITTEN OUTCOME: runs the runner on a game that writes WRITTEN (printf format).
expect() {
  local mode=$1 written=$2 outcome=$3 flag=() status
  [ "$mode" = crlf ] && flag=(--crlf)
  bash "$runner" "${flag[@]}" "$work_dir/case.in" "$work_dir/received" \
    bash -c 'cat > /dev/null; printf "$0"' "$written" > "$work_dir/runner.log" 2>&1
  status=$?
  if { [ "$outcome" = pass ] && [ $status -ne 0 ]; } || { [ "$outcome" = fail ] && [ $status -eq 0 ]; }; then
    echo "$mode run writing '$written' should $outcome:"
    cat "$work_dir/runner.log"
    failures=$((failures + 1))
  fi
}

expect lf 'Dr\x81cke\n\nDeine Wahl: ' pass
expect lf 'Dr\x81cke\r\n\r\nDeine Wahl: ' fail
expect lf 'Dr\x81cke\n\nDeine Wahl:' fail
expect lf 'Dr\x81cke\n\nDeine Wahl: \n' fail
expect crlf 'Dr\x81cke\r\n\r\nDeine Wahl: ' pass
expect crlf 'Dr\x81cke\n\nDeine Wahl: ' fail
expect crlf 'Dr\x81cke\r\n\nDeine Wahl: ' fail
expect crlf 'Dr\x81cke\r\r\n\r\nDeine Wahl: ' fail
expect crlf 'Dr\x81cke\r\n\r\nDeine Wahl: \r' fail
expect crlf 'Dr\x81cke\r\n\r\nDeine Wahl: \r\n' fail
expect crlf 'Dru\r\n\r\nDeine Wahl: ' fail

# A game that writes the right bytes but ends with another status fails too.
bash "$runner" --crlf "$work_dir/case.in" "$work_dir/received" \
  bash -c 'cat > /dev/null; printf "Dr\x81cke\r\n\r\nDeine Wahl: "; exit 3' > /dev/null 2>&1 &&
  { echo "a run with status 3 should fail"; failures=$((failures + 1)); }

[ $failures -eq 0 ]
