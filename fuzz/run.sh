#!/usr/bin/env bash
# Fuzzes the whole game for a while, starting from the seed playthroughs, and fails on the first
# finding (a crash, a sanitizer report, an output without bound, a hang or a leak).
#   fuzz/run.sh [SECONDS] [FUZZ_BUILD_DIR]      (defaults: 60 and build/fuzz)
# New inputs that reach new code collect in FUZZ_BUILD_DIR/corpus and are reused next time; a
# finding is written to FUZZ_BUILD_DIR/findings/ and can be replayed by passing it as the only
# argument to ulv_fuzz.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=${2:-$here/../build/fuzz}

mkdir -p "$build/corpus" "$build/findings"
# Playthroughs added to the transcripts since the seeds were last refreshed count too.
"$here/refresh-corpus.sh" "$build/corpus"

"$build/ulv_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -dict="$here/ulv.dict" -artifact_prefix="$build/findings/" \
  "$build/corpus" "$here/corpus"
