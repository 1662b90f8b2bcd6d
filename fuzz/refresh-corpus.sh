#!/usr/bin/env bash
# Copies the input of every transcript (without its description line) into a seed corpus, so
# the fuzzer starts from real playthroughs.   refresh-corpus.sh [CORPUS_DIR]
# Without an argument it refreshes the seeds kept in the repository, fuzz/corpus/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
corpus=${1:-$here/corpus}
mkdir -p "$corpus"
for transcript in "$here"/../tests/transcripts/*.in; do
  tail -n +2 "$transcript" > "$corpus/$(basename "$transcript" .in)"
done
