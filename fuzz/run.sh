#!/usr/bin/env bash
# Fuzzes each target for a while, starting from its seeds, and fails on the first finding (a
# crash, a sanitizer report, an output without bound, a hang or a leak).
#   fuzz/run.sh [SECONDS] [FUZZ_BUILD_DIR] [JOBS]      (defaults: 60, build/fuzz and 1)
# SECONDS is each target's time; with JOBS above 1 each target runs that many processes at once.
# New inputs that reach new code collect in FUZZ_BUILD_DIR/corpus-TARGET and are reused next
# time; a finding is written to FUZZ_BUILD_DIR/findings/ and can be replayed by passing it as
# the only argument to its target.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=${2:-$here/../build/fuzz}
jobs=${3:-1}

mkdir -p "$build/findings"
# Playthroughs added to the transcripts since the seeds were last refreshed count too.
"$here/refresh-corpus.sh" "$build/corpus-ulv_fuzz" "$build/corpus-ulv_window_fuzz"
mkdir -p "$build/corpus-ulv_letters_fuzz"

parallel=()
if ((jobs > 1)); then
  parallel=(-fork="$jobs")
fi
fuzz() {
  local target=$1 seeds=$2
  echo "== $target"
  "$build/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    "${parallel[@]}" -dict="$here/ulv.dict" -artifact_prefix="$build/findings/$target-" \
    "$build/corpus-$target" "$seeds"
}
fuzz ulv_fuzz "$here/corpus"
fuzz ulv_window_fuzz "$here/corpus-window"
fuzz ulv_letters_fuzz "$here/corpus-letters"
