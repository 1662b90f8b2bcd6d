#!/usr/bin/env bash
# Builds the Windows release three times, from the same sources in build trees of its own: the
# second under umask 0002 and in another time zone, the third from a fresh clone under umask
# 0077. It makes the .zip and the installer of each: all are the same bytes, named by VERSION with
# a checksum beside, and every file in the .zip is dated by SOURCE_DATE_EPOCH and has the modes a
# package wants. The builds themselves run without SOURCE_DATE_EPOCH, seconds apart, so that a
# build time in ulv.exe would show.
#   check-release-windows.sh CMAKE CPACK SOURCE_DIR WORK_DIR TOOLCHAIN_FILE VERSION
# ULV_SKIP_RELEASE_PACKAGE=1 skips it (exit 77), as it skips the other checks that build release
# trees of their own.
set -euo pipefail
. "$(dirname "$0")/../install/release-tree.sh"
skip_when_asked
skip_without makensis python3 git sha256sum
skip_unless_checkout "$3"

cmake=$1
cpack=$2
source_dir=$3
work_dir=$4
toolchain=$5
version=$(version_as_now "$6" "$source_dir")

prepare_release_trees "$work_dir"

# The mingw-release preset's settings, in a tree of the test's own; the packages' folder is
# printed.
build_release() {
  local tree=$work_dir/$1 sources=$2
  umask "$3"
  export TZ=$4
  "$cmake" -S "$sources" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" > "$tree.log" 2>&1 &&
    env -u SOURCE_DATE_EPOCH "$cmake" --build "$tree" --parallel "$(build_jobs)" >> "$tree.log" 2>&1 &&
    (cd "$tree" && "$cpack" -G "ZIP;NSIS" -B "$tree/package") >> "$tree.log" 2>&1 ||
    fail "the release build in $tree failed: $(tail -20 "$tree.log")"
  echo "$tree/package"
}
first=$(build_release first "$source_dir" 0022 UTC)
second=$(build_release second "$source_dir" 0002 America/New_York)
third=$(umask 0077 && clone_sources "$source_dir" "$work_dir/clone" &&
  build_release third "$work_dir/clone" 0077 UTC)

for name in "ulv-$version-win64.zip" "ulv-$version-win64-setup.exe"; do
  [ -f "$first/$name" ] || fail "cpack made no $name: $(cd "$first" && ls)"
  (cd "$first" && sha256sum --check --quiet "$name.sha256") ||
    fail "the checksum beside $name does not match it"
  cmp "$first/$name" "$second/$name" ||
    fail "two builds of the same sources, under umask 0022 and 0002, gave different packages: $name"
  cmp "$first/$name" "$third/$name" ||
    fail "a build of a fresh clone under umask 0077 gave another package: $name"
done

# What the .zip keeps of each file's Unix modes: the game 0755, its texts 0644.
modes=$(python3 -c '
import sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    print(info.filename, oct(info.external_attr >> 16 & 0o7777))' "$third/ulv-$version-win64.zip" | sort)
wanted_modes=$(printf "ulv-$version-win64/%s\n" "LICENSE.txt 0o644" "LIESMICH.txt 0o644" "ulv.exe 0o755")
[ "$modes" = "$wanted_modes" ] ||
  fail "the .zip built under umask 0077 keeps other modes than 0755 for the game and 0644 for its texts: $modes"

dates=$(python3 -c '
import sys, zipfile
print(sorted({info.date_time for info in zipfile.ZipFile(sys.argv[1]).infolist()}))' \
  "$first/ulv-$version-win64.zip")
[ "$dates" = "[(2023, 11, 14, 22, 13, 20)]" ] ||
  fail "the .zip's files are not dated by SOURCE_DATE_EPOCH: $dates"
echo "reproducible: $(cd "$first" && ls ./*.zip ./*.exe | tr '\n' ' ')"
