#!/usr/bin/env bash
# Installs the build into an empty DESTDIR and checks what lands there: exactly the game and, where
# there is one, its man page, which man must render without a warning. The installed game must
# still play: leaving from the menu says goodbye and ends with status 0.
#   check-install.sh CMAKE BUILD_DIR WORK_DIR GAME [MAN_PAGE] [-- RUNNER...]
# GAME and MAN_PAGE are paths under the prefix /usr; RUNNER (wine for the Windows game) goes
# before the game when it is started.
set -euo pipefail

cmake=$1
build_dir=$2
work_dir=$3
game=$4
shift 4
man_page=
if [ $# -gt 0 ] && [ "$1" != -- ]; then
  man_page=$1
  shift
fi
[ "${1:-}" = -- ] && shift
runner=("$@")

fail() {
  echo "$*" >&2
  exit 1
}

root=$work_dir/root
rm -rf "$work_dir"
mkdir -p "$root"
DESTDIR=$root "$cmake" --install "$build_dir" --prefix /usr > "$work_dir/install.log" ||
  fail "cmake --install failed: $(cat "$work_dir/install.log")"

wanted=("usr/$game")
[ -n "$man_page" ] && wanted+=("usr/$man_page")
diff -u --label wanted --label installed \
  <(printf '%s\n' "${wanted[@]}" | sort) \
  <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "the installed tree holds other files than the game and its man page"

[ -x "$root/usr/$game" ] || fail "usr/$game is not executable"
farewell=$(printf 'e\n' | "${runner[@]}" "$root/usr/$game") || fail "the installed game failed"
grep -q 'Du hast das Ulv verlassen!' <<<"$farewell" ||
  fail "the installed game did not say goodbye; it wrote: $farewell"

if [ -n "$man_page" ]; then
  page=$(MANWIDTH=80 man --warnings -l "$root/usr/$man_page" 2>"$work_dir/man.warnings") ||
    fail "man could not render $man_page"
  [ ! -s "$work_dir/man.warnings" ] || fail "man warns about $man_page: $(cat "$work_dir/man.warnings")"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS'; do
    grep -q "^$heading\$" <<<"$page" || fail "the man page has no $heading section"
  done
  grep -q '^ULV(6) ' <<<"$page" || fail "the man page is not ulv in section 6"
  grep -q 'ulv - a German text adventure' <<<"$page" || fail "the man page has no NAME line"
fi
echo "installed: ${wanted[*]}"
