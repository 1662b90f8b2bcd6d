#!/usr/bin/env bash
# Builds the release .deb three times, from the same sources in three build trees: under umask
# 0022, under the 0002 of a desktop with a group per user, and from a fresh clone under the 0077
# of a careful packager. It checks the package as a distribution would: the three are the same
# bytes, named and versioned VERSION, with a checksum beside, every directory 0755, every file
# 0644 or 0755 and every file dated by SOURCE_DATE_EPOCH, and lintian --pedantic finds no error,
# warning or info tag that the package does not override with its reason. A packager's own
# maintainer, set at configure time, reaches the control file, the changelog and the copyright
# file.
#   check-release-deb.sh CMAKE CPACK SOURCE_DIR WORK_DIR CXX_COMPILER VERSION
# ULV_SKIP_RELEASE_PACKAGE=1 skips it (exit 77, which ctest reports as skipped): it builds three
# release trees and checks nothing that src/ decides, so a mutation run of the game's sources,
# which runs the suite once per mutant, leaves it out. CI never sets it.
set -euo pipefail
. "$(dirname "$0")/release-tree.sh"
skip_when_asked
skip_without dpkg-shlibdeps dpkg-deb ar git
skip_unless_checkout "$3"

cmake=$1
cpack=$2
source_dir=$3
work_dir=$4
cxx_compiler=$5
version=$(version_as_now "$6" "$source_dir")

prepare_release_trees "$work_dir"

# The release preset's settings, in a build tree of the test's own, from the given sources under
# the given umask.
build_release() {
  local tree=$work_dir/$1 sources=$2
  umask "$3"
  shift 3
  "$cmake" -S "$sources" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_COMPILER="$cxx_compiler" "$@" > "$tree.log" 2>&1 &&
    "$cmake" --build "$tree" --parallel "$(build_jobs)" >> "$tree.log" 2>&1 &&
    (cd "$tree" && "$cpack" -G DEB -B "$tree/package") >> "$tree.log" 2>&1 ||
    fail "the release build in $tree failed: $(tail -20 "$tree.log")"
  find "$tree/package" -maxdepth 1 -name '*.deb'
}

first=$(build_release first "$source_dir" 0022)
second=$(build_release second "$source_dir" 0002)
third=$(umask 0077 && clone_sources "$source_dir" "$work_dir/clone" && build_release third "$work_dir/clone" 0077)
for package in "$first" "$second" "$third"; do
  [ "$(basename "$package")" = "ulv_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "cpack made '$(basename "$package")', not ulv_${version}_$(dpkg --print-architecture).deb"
  (cd "$(dirname "$package")" && sha256sum --check --quiet "$(basename "$package").sha256") ||
    fail "the checksum beside $package does not match it"
done
[ "$(dpkg-deb --field "$first" Version)" = "$version" ] ||
  fail "the package's version is $(dpkg-deb --field "$first" Version), not $version"
cmp "$first" "$second" || fail "two builds of the same sources, under umask 0022 and 0002, gave different packages"
cmp "$first" "$third" || fail "a build of a fresh clone under umask 0077 gave another package"

# Each tar member of the .deb, data and control, with the modes a distribution wants.
for umask_package in "0002 $second" "0077 $third"; do
  read -r umask_set package <<<"$umask_package"
  for part in --fsys-tarfile --ctrl-tarfile; do
    odd_modes=$(dpkg-deb "$part" "$package" | tar -tv | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
    [ -z "$odd_modes" ] ||
      fail "the package built under umask $umask_set has other modes than 0755 and 0644: $odd_modes"
  done
  odd_members=$(ar tv "$package" | awk '$1 != "rw-r--r--"')
  [ -z "$odd_members" ] || fail "the members of the package built under umask $umask_set are not 0644: $odd_members"
done

dates=$(dpkg-deb --fsys-tarfile "$first" | tar -tv --full-time --utc | awk '{ print $4 " " $5 }' |
  sort -u)
[ "$dates" = "2023-11-14 22:13:20" ] || fail "the package's files are not dated by SOURCE_DATE_EPOCH: $dates"

if having lintian; then
  lintian --pedantic --display-info --fail-on error,warning,info "$third" > "$work_dir/lintian.log" 2>&1 ||
    fail "lintian finds fault with the package: $(cat "$work_dir/lintian.log")"
fi

packager="Pat Packager <pat@packager.example>"
signed=$(build_release second "$source_dir" 0022 -DULV_PACKAGE_MAINTAINER="$packager")
[ "$(dpkg-deb --field "$signed" Maintainer)" = "$packager" ] ||
  fail "the configured maintainer is not the package's: $(dpkg-deb --field "$signed" Maintainer)"
dpkg-deb --extract "$signed" "$work_dir/unpacked"
zgrep -qF " -- $packager  " "$work_dir/unpacked/usr/share/doc/ulv/changelog.gz" ||
  fail "the changelog is not signed by the configured maintainer"
grep -qxF "Upstream-Contact: $packager" "$work_dir/unpacked/usr/share/doc/ulv/copyright" ||
  fail "the copyright file does not name the configured maintainer"
finish "reproducible and lintian-clean: $(basename "$first")"
