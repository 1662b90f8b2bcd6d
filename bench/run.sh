#!/usr/bin/env bash
# The whole-process benchmark: the game against the least a program must do for the same output.
#
#   bench/run.sh BUILD_DIR          measure (a few minutes)
#   bench/run.sh --smoke BUILD_DIR  every scenario once at tiny sizes, to keep them working
#
# BUILD_DIR is a build of the bench preset. Each scenario first checks that the game really plays
# it, and that the floor writes exactly the bytes the game writes; only then is it timed. Figures
# are medians of paired runs, printed as ratios to the floor; nothing here fails on a figure.
set -euo pipefail

smoke=false
if [ "${1:-}" = --smoke ]; then
  smoke=true
  shift
fi
build=${1:?usage: bench/run.sh [--smoke] BUILD_DIR}
game=$build/ulv
floor=$build/ulv_write_floor
hello=$build/ulv_hello
timer=$build/ulv_pair_timer
in_process=$build/ulv_answer_bench
for program in "$game" "$floor" "$hello" "$timer" "$in_process"; do
  [ -x "$program" ] || { echo "missing $program: build the bench preset first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (Debian package time)" >&2; exit 2; }

if $smoke; then
  start_up_rounds=3 playthrough_rounds=3 session_rounds=(3 3) session_answers=(10 20)
else
  start_up_rounds=101 playthrough_rounds=51
  session_rounds=(101 21 11) session_answers=(10000 100000 1000000)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# From the main menu into the town: start, a name, waking up, out of the park, the arrival, the
# master's leave and no to the stranger.
to_town='s\nAnna\n2\n3\n1\n5\n2\n'
# To Solvenna, one look into the mirror; its line end is what the final wait takes.
to_the_end='4\n2\n'
end_line='Hier endet diese Betaversion'

fail() {
  echo "bench: $*" >&2
  exit 1
}

# Plays INPUT into OUTPUT and insists on status 0.
play() {
  "$game" <"$1" >"$2" || fail "the game ended with status $? on $1"
}

expect_text() { # FILE TEXT: the scenario got as far as TEXT
  grep -q -- "$2" "$1" || fail "$1 lacks '$2': the scenario no longer plays through"
}

expect_count() { # FILE PATTERN COUNT
  local found
  found=$(grep -c -- "$2" "$1" || true)
  [ "$found" -eq "$3" ] || fail "$1 shows '$2' $found times, expected $3"
}

# Town answers: in and out of the merchant, two answers a visit.
write_session_input() { # ANSWERS FILE
  {
    printf "$to_town"
    awk -v answers="$1" 'BEGIN { for (i = 0; i < answers; i += 2) printf "1\n4\n" }'
    printf "$to_the_end"
  } >"$2"
}

# Times the game on INPUT against FLOOR_COMMAND... over ROUNDS paired runs and prints what the
# timer prints: the medians of both, then the ratio's median and quartiles, then its CPU-time
# median.
pair() { # ROUNDS INPUT FLOOR_COMMAND...
  local rounds=$1 input=$2
  shift 2
  "$timer" "$rounds" "$input" /dev/null "$game" -- "$@" || fail "timing $input failed"
}

peak_rss_kib() { # INPUT
  /usr/bin/time -v -o "$work/time.txt" "$game" <"$1" >/dev/null || fail "the game failed on $1"
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt"
}

report() { # LABEL "game floor ratio low high cpu_ratio" FLOOR_NAME
  local game_s floor_s ratio low high cpu_ratio
  read -r game_s floor_s ratio low high cpu_ratio <<<"$2"
  printf '%-30s %9.2f %9.2f  %6.3f (%.3f to %.3f)  %6.3f   %s\n' "$1" \
    "$(milliseconds "$game_s")" "$(milliseconds "$floor_s")" "$ratio" "$low" "$high" \
    "$cpu_ratio" "$3"
}

milliseconds() { awk -v seconds="$1" 'BEGIN { printf "%.3f", seconds * 1000 }'; }

echo "Ulv benchmark on $(nproc) cores, $(uname -r): medians of paired runs, output to /dev/null,"
echo "ratios game/floor in wall-clock time, and in CPU time (cpu)"
printf '%-30s %9s %9s  %-23s %6s   %s\n' scenario 'game ms' 'floor ms' \
  'ratio (quartiles)' cpu floor

# Start-up: the first menu, then quit.
printf 'e\n' >"$work/start-up.in"
play "$work/start-up.in" "$work/start-up.out"
expect_text "$work/start-up.out" 'Du hast das Ulv verlassen!'
report "start-up, menu and quit" "$(pair "$start_up_rounds" "$work/start-up.in" "$hello")" \
  hello-world

# A full playthrough: the errand for 100 gold, every place, every good asked for (the 125 gold
# pay for four of them and the other four are refused, so every shop's refusal shows too),
# every question to the innkeeper, the mirror.
{
  printf 's\nAnna\n2\n3\n1\n5\n1\n4\n'
  printf '1\n1\n2\n3\n4\n'             # merchant: ration, book, energy drink
  printf '2\n1\n2\n3\n4\n5\n'          # smith: the axe takes the last gold, no more
  printf '3\n1\n2\n1\n2\n2\n2\n3\n3\n4\n' # tavern: no beer, the three questions, work
  printf '4\n1\n'
} >"$work/playthrough.in"
play "$work/playthrough.in" "$work/playthrough.out"
expect_text "$work/playthrough.out" "$end_line"
expect_count "$work/playthrough.out" 'Dieser zeigt dir seine Waren:' 9
expect_count "$work/playthrough.out" '^Du gehst zur Taverne.' 6
expect_count "$work/playthrough.out" 'Du hast nicht genug Gold' 4
"$floor" "$work/playthrough.out" | cmp -s - "$work/playthrough.out" ||
  fail "the floor writes other bytes than the playthrough"
playthrough=$(pair "$playthrough_rounds" "$work/playthrough.in" "$floor" "$work/playthrough.out")
report "full playthrough" "$playthrough" "write floor"
report "full playthrough" \
  "$(pair "$playthrough_rounds" "$work/playthrough.in" "$hello")" hello-world

# The long session. The floor learns the session's bytes from a run without visits and one with
# a single visit; each size is checked byte for byte against the game before it is timed.
write_session_input 0 "$work/visits-0.in"
write_session_input 2 "$work/visits-1.in"
play "$work/visits-0.in" "$work/visits-0.out"
play "$work/visits-1.in" "$work/visits-1.out"
expect_text "$work/visits-0.out" "$end_line"
# With the floor's bytes equal to the game's, this makes every two answers one visit.
expect_count "$work/visits-0.out" '^Du gehst zum H.ndler' 0
expect_count "$work/visits-1.out" '^Du gehst zum H.ndler' 1

declare -a session_seconds
for index in "${!session_answers[@]}"; do
  answers=${session_answers[$index]}
  input=$work/session-$answers.in
  write_session_input "$answers" "$input"
  floor_command=("$floor" "$work/visits-0.out" "$work/visits-1.out" $((answers / 2)))
  cmp -s <("$game" <"$input") <("${floor_command[@]}") ||
    fail "at $answers answers the floor writes other bytes than the game"
  result=$(pair "${session_rounds[$index]}" "$input" "${floor_command[@]}")
  report "town session, $answers answers" "$result" "write floor"
  session_seconds[$index]=${result%% *}
done

echo
echo "time per answer of the game: the whole run over its answers, and the extra time over the"
echo "extra answers since the size before (the same figure at every size means linear):"
previous_answers=0 previous_seconds=0
for index in "${!session_answers[@]}"; do
  answers=${session_answers[$index]} seconds=${session_seconds[$index]}
  awk -v answers="$answers" -v seconds="$seconds" -v previous_answers="$previous_answers" \
    -v previous_seconds="$previous_seconds" 'BEGIN {
      printf "  %8d answers: %8.1f ns per answer", answers, seconds / answers * 1e9
      if (previous_answers > 0)
        printf ", %8.1f ns per extra answer", \
          (seconds - previous_seconds) / (answers - previous_answers) * 1e9
      printf "\n"
    }'
  previous_answers=$answers previous_seconds=$seconds
done

largest=${session_answers[-1]}
write_session_input 10 "$work/session-10.in"
small_rss=$(peak_rss_kib "$work/session-10.in")
large_rss=$(peak_rss_kib "$work/session-$largest.in")
echo
echo "peak RSS: $small_rss KiB at 10 answers, $large_rss KiB at $largest answers," \
  "$((large_rss - small_rss)) KiB more"

echo
echo "in-process cost of one answer (per_answer):"
if $smoke; then
  "$in_process" --benchmark_filter='/1000$' --benchmark_min_time=0.001 ||
    fail "the in-process benchmark failed"
else
  "$in_process" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true ||
    fail "the in-process benchmark failed"
fi
