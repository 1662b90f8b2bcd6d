#!/usr/bin/env bash
# A player's own install, as the README gives it: a release build with the game in bin/, installed
# with --prefix ~/.local into a home of the test's own. The game is then on a PATH that has
# ~/.local/bin and plays from there, man finds its page from that PATH alone, the desktop entry
# and its icon are where the desktop looks (~/.local/share), and removing the files the install's
# manifest lists leaves no file behind.
#   check-user-install.sh CMAKE SOURCE_DIR WORK_DIR CXX_COMPILER
# ULV_SKIP_RELEASE_PACKAGE=1 skips it (exit 77), as it skips the other checks that build release
# trees of their own.
set -euo pipefail
. "$(dirname "$0")/release-tree.sh"
skip_when_asked

cmake=$1
source_dir=$2
work_dir=$3
cxx_compiler=$4

rm -rf "$work_dir"
mkdir -p "$work_dir/home"
tree=$work_dir/tree
export HOME=$work_dir/home
unset XDG_DATA_HOME MANPATH CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
"$cmake" -S "$source_dir" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_COMPILER="$cxx_compiler" -DULV_INSTALL_GAMESDIR=bin > "$work_dir/build.log" 2>&1 &&
  "$cmake" --build "$tree" --parallel "$(build_jobs)" >> "$work_dir/build.log" 2>&1 &&
  "$cmake" --install "$tree" --prefix "$HOME/.local" >> "$work_dir/build.log" 2>&1 ||
  fail "the user install failed: $(tail -20 "$work_dir/build.log")"

export PATH=$HOME/.local/bin:/usr/bin:/bin
[ "$(command -v ulv)" = "$HOME/.local/bin/ulv" ] || fail "ulv on the PATH is '$(command -v ulv)'"
farewell=$(printf 'e\n' | ulv) || fail "the game installed for the user failed"
grep -q 'Du hast das Ulv verlassen!' <<<"$farewell" ||
  fail "the game installed for the user did not say goodbye; it wrote: $farewell"

if having man; then
  page=$(LC_ALL=C man -w ulv 2>&1) || true
  [ "$page" = "$HOME/.local/share/man/man6/ulv.6.gz" ] || fail "man does not find the user's page: $page"
fi

applications=$HOME/.local/share/applications
[ -f "$applications/org.example.ulv.desktop" ] || fail "no desktop entry in $applications"
[ -f "$HOME/.local/share/icons/hicolor/scalable/apps/org.example.ulv.svg" ] ||
  fail "no icon in the user's icon theme"

# The README's removal, from the manifest of this install, which was not staged.
xargs -d '\n' rm -f < "$tree/install_manifest.txt"
left=$(find "$HOME" ! -type d)
[ -z "$left" ] || fail "removing the manifest's files left: $left"
finish "installed for the user, on the PATH, and removed"
