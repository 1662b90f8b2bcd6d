#!/usr/bin/env bash
# Runs a check with HOME set to an empty folder of its own, and fails if the check fails or if
# anything is in that folder afterwards: the test suite writes nothing outside its build tree,
# and a check that wrote into its HOME would write into the builder's own (wine's menu builder,
# say, puts a desktop entry and icons for every Start-menu entry into ~/.local/share).
#   check-home-untouched.sh HOME_DIR -- COMMAND...
set -euo pipefail
. "$(dirname "$0")/tools.sh"

home=$1
shift
[ "${1:-}" = -- ] && shift
rm -rf "$home"
mkdir -p "$home"
HOME=$home "$@"
written=$(cd "$home" && find . -mindepth 1 | sed 's|^\./||' | sort)
[ -z "$written" ] || fail "the check wrote into its HOME, $home: $written"
echo "nothing written into HOME"
