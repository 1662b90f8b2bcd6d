#!/usr/bin/env bash
# Run by ctest around the coverage build's test suite.
#   report.sh reset BUILD_DIR                      forgets the counts of earlier runs
#   report.sh report BUILD_DIR SOURCE_DIR GCOVR    line and branch coverage per file of src/
# Branches the compiler adds for exceptions and for code it proved unreachable are left out:
# no test could take them, and they would hide the ones that matter.
set -euo pipefail
mode=$1
build=$2

case $mode in
reset)
  find "$build" -name '*.gcda' -delete
  ;;
report)
  source=$3
  gcovr=$4
  tracefile=$build/coverage.json
  # One pass over the counts, then one table each for lines and branches.
  cd "$source"
  "$gcovr" --root . --filter src/ --object-directory "$build" \
    --exclude-throw-branches --exclude-unreachable-branches --json "$tracefile" "$build"
  echo
  echo "Coverage of the game's sources over the whole test suite:"
  "$gcovr" --root . --add-tracefile "$tracefile" --txt
  "$gcovr" --root . --add-tracefile "$tracefile" --txt --branches --print-summary
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac
