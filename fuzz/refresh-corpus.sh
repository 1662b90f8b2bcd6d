#!/usr/bin/env bash
# Copies the input of every transcript (without its description line) into a seed corpus, so
# the fuzzer starts from real playthroughs, and the same playthroughs on a few windows into the
# window target's corpus.   refresh-corpus.sh [CORPUS_DIR [WINDOW_CORPUS_DIR]]
# Without arguments it refreshes the seeds kept in the repository, fuzz/corpus/ and
# fuzz/corpus-window/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
corpus=${1:-$here/corpus}
window_corpus=${2:-$here/corpus-window}
mkdir -p "$corpus" "$window_corpus"

# A header byte and its steps, as fuzz/WindowFuzz.cpp reads them, in printf's octal escapes:
# 80x24 on UTF-8 reading whole lines; 1x1 on code page 850 a byte a read; Latin-1 on 20x3 and
# 300x100 with keys waiting; UTF-8 resized at every read through 40x5, 3x2, 2x2 and 60x10.
declare -A windows=(
  [80x24]='\101\117\000\027\177'
  [1x1]='\001\000\000\000\000'
  [latin1-20x3-300x100]='\202\023\000\002\017\053\001\143\377'
  [resized-at-every-read]='\104\047\000\004\001\002\000\001\000\001\000\001\377\073\000\011\007'
)
for transcript in "$here"/../tests/transcripts/*.in; do
  name=$(basename "$transcript" .in)
  tail -n +2 "$transcript" > "$corpus/$name"
  for window in "${!windows[@]}"; do
    { printf "${windows[$window]}"; cat "$corpus/$name"; } > "$window_corpus/$name-$window"
  done
done
