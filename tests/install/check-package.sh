#!/usr/bin/env bash
# Makes the build's package twice and checks it: the two are the same bytes, with a checksum file
# beside that sha256sum accepts, its files are exactly the ones listed, a .deb carries the right
# control fields and VERSION, a .zip has VERSION in its name, the text files of a .zip (for Windows)
# end their lines with CR LF and its game's version information names VERSION, and the game
# unpacked from it still plays (leaving from the menu says goodbye and ends with status 0).
#   check-package.sh CMAKE CPACK BUILD_DIR WORK_DIR DEB|ZIP VERSION GAME [FILE...] [-- RUNNER...]
# GAME and FILE are paths inside the package, GAME among them; RUNNER (wine for the Windows game)
# goes before the game when it is started.
set -euo pipefail

cmake=$1
cpack=$2
build_dir=$3
work_dir=$4
generator=$5
version=$6
game=$7
shift 7
wanted=("$game")
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  wanted+=("$1")
  shift
done
[ "${1:-}" = -- ] && shift
runner=("$@")

. "$(dirname "$0")/tools.sh"
case $generator in
DEB) skip_without dpkg-deb dpkg-shlibdeps sha256sum ;;
*) skip_without sha256sum ;;
esac

rm -rf "$work_dir"
mkdir -p "$work_dir/unpacked"
"$cpack" --config "$build_dir/CPackConfig.cmake" -G "$generator" -B "$work_dir" \
  > "$work_dir/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work_dir/cpack.log")"
"$cpack" --config "$build_dir/CPackConfig.cmake" -G "$generator" -B "$work_dir/again" \
  > "$work_dir/cpack.log" 2>&1 || fail "cpack failed the second time: $(cat "$work_dir/cpack.log")"

case $generator in
DEB)
  package=$(find "$work_dir" -maxdepth 1 -name '*.deb')
  [ -n "$package" ] || fail "cpack made no .deb"
  dpkg-deb --extract "$package" "$work_dir/unpacked"
  field() { dpkg-deb --field "$package" "$1"; }
  [ "$(field Package)" = ulv ] || fail "the package is called '$(field Package)', not ulv"
  [ "$(field Section)" = games ] || fail "the package is in section '$(field Section)'"
  [ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)', not $version"
  # A name and an address to write to, as Debian wants: "Name <user@host>".
  grep -Eqx '[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>' <<<"$(field Maintainer)" ||
    fail "the maintainer is not a name and an address: '$(field Maintainer)'"
  # dpkg-shlibdeps writes what the game links; the C library is always among it.
  grep -Eq '(^|, )libc6( |,|$)' <<<"$(field Depends)" ||
    fail "the package does not depend on the C library: $(field Depends)"
  long_line=$(field Description | awk 'length > 79' | head -1)
  [ -z "$long_line" ] || fail "the description has a line over 79 columns: $long_line"
  [ "$(field Description | wc -l)" -ge 4 ] || fail "the package has no long description"
  ;;
ZIP)
  package=$(find "$work_dir" -maxdepth 1 -name '*.zip')
  [ "$(basename "$package")" = "ulv-$version-win64.zip" ] ||
    fail "cpack made '$(basename "$package")', not ulv-$version-win64.zip"
  (cd "$work_dir/unpacked" && "$cmake" -E tar xf "$package")
  for text in "$work_dir"/unpacked/*/*.txt; do
    [ -e "$text" ] || fail "the .zip holds no text file"
    ! grep -qv $'\r$' "$text" || fail "$(basename "$text") has a line that does not end with CR LF"
  done
  # The file's properties name the whole version, so that a report from a build names its commit.
  if having strings; then
    resource_strings=$(strings -a -el "$work_dir/unpacked/$game")
    for key in FileVersion ProductVersion; do
      grep -A1 -xF "$key" <<<"$resource_strings" | tail -1 | grep -qxF "$version" ||
        fail "ulv.exe's $key is not $version: $(grep -A1 -xF "$key" <<<"$resource_strings")"
    done
  fi
  ;;
*) fail "no check for the generator $generator" ;;
esac

cmp "$package" "$work_dir/again/$(basename "$package")" || fail "two packages of the same build differ"
(cd "$work_dir" && sha256sum --check --quiet "$(basename "$package").sha256") ||
  fail "the checksum beside $(basename "$package") does not match it"

diff -u --label wanted --label packaged \
  <(printf '%s\n' "${wanted[@]}" | sort) \
  <(cd "$work_dir/unpacked" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "the package holds other files than the listed ones"

farewell=$(printf 'e\n' | "${runner[@]}" "$work_dir/unpacked/$game") ||
  fail "the packaged game failed"
grep -q 'Du hast das Ulv verlassen!' <<<"$farewell" ||
  fail "the packaged game did not say goodbye; it wrote: $farewell"
finish "packaged: $(basename "$package")"
