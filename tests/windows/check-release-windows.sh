#!/usr/bin/env bash
# Builds the Windows release twice, from the same sources in two build trees of its own, the
# second under umask 0002 and in another time zone, and makes the .zip and the installer of each:
# both pairs are the same bytes, and every file in the .zip is dated by SOURCE_DATE_EPOCH. The
# builds themselves run without SOURCE_DATE_EPOCH, seconds apart, so that a build time in ulv.exe
# would show.
#   check-release-windows.sh CMAKE CPACK SOURCE_DIR WORK_DIR TOOLCHAIN_FILE
# ULV_SKIP_RELEASE_PACKAGE=1 skips it (exit 77), as it skips the other checks that build release
# trees of their own.
set -euo pipefail
. "$(dirname "$0")/../install/release-tree.sh"
skip_when_asked

cmake=$1
cpack=$2
source_dir=$3
work_dir=$4
toolchain=$5

prepare_release_trees "$work_dir"

# The mingw-release preset's settings, in a tree of the test's own; the packages' folder is
# printed.
build_release() {
  local tree=$work_dir/$1
  umask "$2"
  export TZ=$3
  "$cmake" -S "$source_dir" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" > "$tree.log" 2>&1 &&
    env -u SOURCE_DATE_EPOCH "$cmake" --build "$tree" --parallel "$(nproc)" >> "$tree.log" 2>&1 &&
    (cd "$tree" && "$cpack" -G "ZIP;NSIS" -B "$tree/package") >> "$tree.log" 2>&1 ||
    fail "the release build in $tree failed: $(tail -20 "$tree.log")"
  echo "$tree/package"
}
first=$(build_release first 0022 UTC)
second=$(build_release second 0002 America/New_York)

for pattern in '*-win64.zip' '*-win64-setup.exe'; do
  package=$(find "$first" -maxdepth 1 -name "$pattern")
  [ -n "$package" ] || fail "cpack made no $pattern"
  cmp "$package" "$second/$(basename "$package")" ||
    fail "two builds of the same sources gave different packages: $(basename "$package")"
done

dates=$(python3 -c '
import sys, zipfile
print(sorted({info.date_time for info in zipfile.ZipFile(sys.argv[1]).infolist()}))' \
  "$(find "$first" -maxdepth 1 -name '*-win64.zip')")
[ "$dates" = "[(2023, 11, 14, 22, 13, 20)]" ] ||
  fail "the .zip's files are not dated by SOURCE_DATE_EPOCH: $dates"
echo "reproducible: $(cd "$first" && ls ./*.zip ./*.exe | tr '\n' ' ')"
