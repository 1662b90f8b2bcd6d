#!/usr/bin/env bash
# Builds the release .deb twice, from the same sources in two build trees, one under umask 0022
# and one under the 0002 of a desktop with a group per user, and checks it as a distribution
# would: the two are the same bytes, with every directory 0755, every file 0644 or 0755 and every
# file dated by SOURCE_DATE_EPOCH, and
# lintian --pedantic finds no error, warning or info tag that the package does not override with
# its reason. A packager's own maintainer, set at configure time, reaches the control file, the
# changelog and the copyright file.
#   check-release-deb.sh CMAKE CPACK SOURCE_DIR WORK_DIR CXX_COMPILER
# ULV_SKIP_RELEASE_PACKAGE=1 skips it (exit 77, which ctest reports as skipped): it builds three
# release trees and checks nothing that src/ decides, so a mutation run of the game's sources,
# which runs the suite once per mutant, leaves it out. CI never sets it.
set -euo pipefail
. "$(dirname "$0")/release-tree.sh"
skip_when_asked

cmake=$1
cpack=$2
source_dir=$3
work_dir=$4
cxx_compiler=$5

prepare_release_trees "$work_dir"

# The release preset's settings, in a build tree of the test's own, under the given umask.
build_release() {
  local tree=$work_dir/$1
  umask "$2"
  shift 2
  "$cmake" -S "$source_dir" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_COMPILER="$cxx_compiler" "$@" > "$tree.log" 2>&1 &&
    "$cmake" --build "$tree" --parallel "$(nproc)" >> "$tree.log" 2>&1 &&
    (cd "$tree" && "$cpack" -G DEB -B "$tree/package") >> "$tree.log" 2>&1 ||
    fail "the release build in $tree failed: $(tail -20 "$tree.log")"
  find "$tree/package" -maxdepth 1 -name '*.deb'
}

first=$(build_release first 0022)
second=$(build_release second 0002)
[ -n "$first" ] && [ -n "$second" ] || fail "cpack made no .deb"
cmp "$first" "$second" || fail "two builds of the same sources, under umask 0022 and 0002, gave different packages"

odd_modes=$(dpkg-deb --fsys-tarfile "$second" | tar -tv | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$odd_modes" ] || fail "the package built under umask 0002 has other modes than 0755 and 0644: $odd_modes"
odd_members=$(ar tv "$second" | awk '$1 != "rw-r--r--"')
[ -z "$odd_members" ] || fail "the members of the package built under umask 0002 are not 0644: $odd_members"

dates=$(dpkg-deb --fsys-tarfile "$first" | tar -tv --full-time --utc | awk '{ print $4 " " $5 }' |
  sort -u)
[ "$dates" = "2023-11-14 22:13:20" ] || fail "the package's files are not dated by SOURCE_DATE_EPOCH: $dates"

lintian --pedantic --display-info --fail-on error,warning,info "$first" > "$work_dir/lintian.log" 2>&1 ||
  fail "lintian finds fault with the package: $(cat "$work_dir/lintian.log")"

packager="Pat Packager <pat@packager.example>"
third=$(build_release second 0022 -DULV_PACKAGE_MAINTAINER="$packager")
[ "$(dpkg-deb --field "$third" Maintainer)" = "$packager" ] ||
  fail "the configured maintainer is not the package's: $(dpkg-deb --field "$third" Maintainer)"
dpkg-deb --extract "$third" "$work_dir/unpacked"
zgrep -qF " -- $packager  " "$work_dir/unpacked/usr/share/doc/ulv/changelog.gz" ||
  fail "the changelog is not signed by the configured maintainer"
grep -qxF "Upstream-Contact: $packager" "$work_dir/unpacked/usr/share/doc/ulv/copyright" ||
  fail "the copyright file does not name the configured maintainer"
echo "reproducible and lintian-clean: $(basename "$first")"
