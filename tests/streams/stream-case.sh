#!/usr/bin/env bash
# Runs the built game as a whole process on one kind of bad input or closed stream and checks
# what must hold whatever the story's wording: the exit status, that it ends within the time
# limit, what it writes to standard error (nothing, or the one line of a failed stream), and
# the shape of its output.
#   stream-case.sh CASE KEEP_DIR COMMAND [ARGS...]
# On failure the input and the output are kept under KEEP_DIR.
set -u

case_name=$1
keep_dir=$2
shift 2
game=("$@")

# Generous: a hang, not a slow machine, is what this catches.
time_limit=60

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/input
output=$work/output
errors=$work/errors

# Texts the game writes in code page 850, where ä is 0x84 and ü 0x81.
menu_hint=$'Dr\x81cke den entsprechenden Anfangsbuchstaben, um einen Men\x81punkt auszuw\x84hlen.'
name_prompt='Wie lautet dein Name? (Bitte keine Leerzeichen verwenden!)'
last_waking_option='2. Geh hinunter zum Essen.'
last_park_option='3. Danke, aber kein Interesse.'
chapter_one='* Kapitel 1      *'
last_arrival_option='2. Leiste Widerstand'
last_master_option='5. Ich schätze, dann habe ich keine andere Wahl. Wo gehts hin?'
last_master_option=${last_master_option/ä/$'\x84'}
reward_line=$'Du erh\x84lst 25 Goldst\x81cke und ein Schwert mit St\x84rke 2.'
last_town_option='4. Solvenna suchen.'
last_merchant_option='4. Ich gehe dann mal.'
last_smith_option='5. Ich gehe dann.'
last_tavern_option='4. Ich gehe jetzt besser.'
last_information_option=$'3. Was kannst du mir \x81ber Nachtdorn sagen?'
last_magician_option='4. Dieser Text ist nur für Premium-Mitglieder sichtbar!'
last_magician_option=${last_magician_option/ü/$'\x81'}
last_mirror_option='2. Nicht hineinschauen.'
game_over='Du bist tot! GAME OVER! Drücke ENTER zum verlassen!'
game_over=${game_over/ü/$'\x81'}
end_line='Hier endet diese Betaversion. Hole dir die Beta 4 um weiterzuspielen!'

# Answers that lead from the start to a place, typed one per line.
to_name='s'
to_waking="$to_name Anna"
to_park="$to_waking 1"
to_master="$to_park 3 1"
to_request="$to_master 5"
to_magician="$to_request 1"
to_town="$to_request 2"
to_merchant="$to_town 1"
to_smith="$to_town 2"
to_tavern="$to_town 3"
to_information="$to_tavern 2"
to_mirror="$to_town 4"

fail() {
  echo "$case_name: $*"
  mkdir -p "$keep_dir"
  cp "$input" "$keep_dir/$case_name.in" 2>/dev/null
  cp "$output" "$keep_dir/$case_name.out" 2>/dev/null
  echo "input and output kept in $keep_dir/$case_name.{in,out}"
  exit 1
}

lines() { printf '%s\n' $1; }

# play [REDIRECTIONS...]: the game on $input unless the case redirects otherwise.
play() {
  timeout -k 5 "$time_limit" "${game[@]}" < "$input" > "$output" 2> "$errors"
  status=$?
}

expect_status() {
  [ "$status" -ne 124 ] || fail "did not end within $time_limit s"
  [ "$status" -eq "$1" ] || fail "ended with status $status, expected $1"
}

expect_quiet() {
  [ ! -s "$errors" ] || fail "wrote to standard error: $(head -c 300 "$errors")"
}

# A stream that failed: status 1, and one line on standard error that names the stream and
# gives the reason, in the game's own words for the common ones.
#   expect_failure_of output|input REASON
expect_failure_of() {
  local expected
  case $1 in
  output) expected="ulv: Ausgabe fehlgeschlagen: $2" ;;
  input) expected="ulv: Eingabe fehlgeschlagen: $2" ;;
  esac
  expect_status 1
  [ "$(wc -l < "$errors")" -eq 1 ] || fail "standard error holds not one line: $(head -c 300 "$errors")"
  local line
  line=$(head -n 1 "$errors")
  [ "$line" = "$expected" ] || fail "standard error says '$line', expected '$expected'"
}

# The last line that is not empty: where the run stood when the input ended.
expect_last_text() {
  local last
  last=$(grep -a -v '^$' "$output" | tail -n 1)
  [ "$last" = "$1" ] || fail "the last line is '$last', expected '$1'"
}

expect_count() {
  local found
  found=$(grep -a -c -x -F -- "$1" "$output")
  [ "$found" -eq "$2" ] || fail "'$1' written $found times, expected $2"
}

ends_cleanly_at() {
  play
  expect_status 0
  expect_quiet
  expect_last_text "$1"
}

case $case_name in
eof-at-menu)
  : > "$input"
  ends_cleanly_at "$menu_hint"
  expect_count '* [s]Start      *' 1
  ;;
eof-at-name)
  lines "$to_name" > "$input"
  ends_cleanly_at "$name_prompt"
  ;;
eof-at-single-question)
  lines "$to_waking" > "$input"
  ends_cleanly_at "$last_waking_option"
  ;;
eof-at-repeating-question)
  lines "$to_park 1 2" > "$input"
  ends_cleanly_at "$last_park_option"
  expect_count "$last_park_option" 3
  ;;
eof-inside-a-failed-answer)
  printf '%s\n' $to_waking > "$input"
  printf 'abc' >> "$input"
  ends_cleanly_at "$last_waking_option"
  ;;
eof-in-the-town)
  lines "$to_town" > "$input"
  ends_cleanly_at "$last_town_option"
  ;;
eof-inside-the-merchant)
  lines "$to_merchant 1 3" > "$input"
  ends_cleanly_at "$last_merchant_option"
  expect_count "$last_merchant_option" 3
  ;;
eof-inside-the-smith)
  lines "$to_smith 4 1" > "$input"
  ends_cleanly_at "$last_smith_option"
  expect_count "$last_smith_option" 3
  ;;
eof-inside-the-tavern)
  lines "$to_tavern 1" > "$input"
  ends_cleanly_at "$last_tavern_option"
  expect_count "$last_tavern_option" 2
  ;;
eof-at-the-innkeepers-information)
  lines "$to_information" > "$input"
  ends_cleanly_at "$last_information_option"
  ;;
eof-at-the-magicians-question)
  lines "$to_magician" > "$input"
  ends_cleanly_at "$last_magician_option"
  ;;
eof-at-the-mirror)
  lines "$to_mirror" > "$input"
  ends_cleanly_at "$last_mirror_option"
  ;;
eof-at-the-game-over-pause)
  lines "$to_magician" > "$input"
  printf '3' >> "$input"
  ends_cleanly_at "$game_over"
  ;;
eof-at-the-final-wait)
  lines "$to_mirror" > "$input"
  printf '1' >> "$input"
  ends_cleanly_at "$end_line"
  ;;
final-wait-after-the-last-line-end)
  lines "$to_mirror 1" > "$input"
  ends_cleanly_at "$end_line"
  ;;
stdin-closed)
  # The menu is written, then its read fails: a closed stream is no end of the input. Node opens
  # /dev/null in place of a closed stream before the game starts (ULV_CLOSED_STREAMS_REOPENED),
  # and the game sees only the end of that.
  timeout -k 5 "$time_limit" "${game[@]}" <&- > "$output" 2> "$errors"
  status=$?
  if [ "${ULV_CLOSED_STREAMS_REOPENED:-}" = 1 ]; then
    expect_status 0
    expect_quiet
  else
    expect_failure_of input 'nicht lesbar'
  fi
  expect_last_text "$menu_hint"
  ;;
stdin-a-directory)
  timeout -k 5 "$time_limit" "${game[@]}" < / > "$output" 2> "$errors"
  status=$?
  expect_failure_of input 'ist ein Verzeichnis'
  expect_last_text "$menu_hint"
  expect_count '* [s]Start      *' 1
  ;;
stdout-closed)
  lines "$to_mirror 1" > "$input"
  timeout -k 5 "$time_limit" "${game[@]}" < "$input" >&- 2> "$errors"
  status=$?
  if [ "${ULV_CLOSED_STREAMS_REOPENED:-}" = 1 ]; then
    expect_status 0
    expect_quiet
  else
    expect_failure_of output 'nicht beschreibbar'
  fi
  ;;
stdout-a-full-device)
  lines "$to_mirror 1" > "$input"
  timeout -k 5 "$time_limit" "${game[@]}" < "$input" > /dev/full 2> "$errors"
  status=$?
  expect_failure_of output 'kein Speicherplatz mehr frei'
  ;;
stdout-a-closed-pipe)
  # The reader leaves after one line while the game would print menus as long as keys come.
  # SIGPIPE keeps its default, so the game ends by it: quietly, as a shell pipeline expects. A
  # runtime that ignores SIGPIPE itself (node) sees the failed write as the next case does.
  timeout -k 5 "$time_limit" bash -c 'yes x | "$@" 2> "$0" | head -n 1 > /dev/null
    exit "${PIPESTATUS[1]}"' "$errors" "${game[@]}"
  status=$?
  if [ "$status" -eq 141 ]; then
    expect_quiet
  else
    expect_failure_of output 'niemand liest mehr aus der Pipe'
  fi
  ;;
stdout-a-closed-pipe-with-sigpipe-ignored)
  # Started with SIGPIPE ignored, the game sees the failed write itself: its output is lost.
  timeout -k 5 "$time_limit" bash -c 'trap "" PIPE
    yes x 2> /dev/null | "$@" 2> "$0" | head -n 1 > /dev/null
    exit "${PIPESTATUS[1]}"' "$errors" "${game[@]}"
  status=$?
  expect_failure_of output 'niemand liest mehr aus der Pipe'
  ;;
name-of-one-mebibyte)
  long_name=$(head -c 1048576 /dev/zero | tr '\0' 'N')
  { echo s; echo "$long_name"; lines "1 3 1 5 2 4 1"; } > "$input"
  ends_cleanly_at "$end_line"
  expect_count "Willkommen, $(printf 'N%.0s' {1..31})!" 1
  [ "$(grep -a -c 'NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN' "$output")" -eq 0 ] ||
    fail "more than 31 bytes of the name were written"
  ;;
random-bytes-at-the-menu)
  head -c 10000000 /dev/urandom > "$input"
  play
  expect_status 0
  expect_quiet
  [ "$(head -n 1 "$output")" = '****************' ] || fail "the title box is not first"
  ;;
random-bytes-in-the-story)
  { lines "$to_waking"; head -c 10000000 /dev/urandom; } > "$input"
  play
  expect_status 0
  expect_quiet
  ;;
number-of-a-hundred-digits)
  { lines "$to_waking"; printf '9%.0s' {1..100}; printf '\n2\n'; } > "$input"
  ends_cleanly_at "$last_park_option"
  expect_count "$last_waking_option" 2
  ;;
minus-zero-is-an-unlisted-answer)
  lines "$to_waking -0" > "$input"
  ends_cleanly_at "$last_park_option"
  expect_count "$last_waking_option" 1
  ;;
plus-five-is-five)
  lines "$to_master +5" > "$input"
  play
  expect_status 0
  expect_quiet
  expect_count "$reward_line" 1
  expect_count "$last_master_option" 1
  ;;
digit-then-letters-answers-and-fails-the-next-question)
  lines "$to_waking 2abc 3" > "$input"
  ends_cleanly_at "$last_arrival_option"
  expect_count "$chapter_one" 1
  expect_count "$last_waking_option" 1
  expect_count "$last_park_option" 2
  ;;
lone-minus-asks-again)
  lines "$to_waking - 2" > "$input"
  ends_cleanly_at "$last_park_option"
  expect_count "$last_waking_option" 2
  ;;
*)
  echo "unknown case $case_name"
  exit 2
  ;;
esac
exit 0
