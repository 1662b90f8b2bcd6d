#!/usr/bin/env bash
# Packs the source release of this checkout twice, under umask 0022 and 0002, and checks it as a
# packager would: the same bytes both times, exactly the commit's files under NAME/, every entry
# dated by the release and owned by root, a checksum file that sha256sum accepts, and a tree that
# builds with the release preset into a game that plays: leaving from the menu says goodbye.
#   check-source-tarball.sh CMAKE SOURCE_DIR WORK_DIR NAME EPOCH
# It skips (exit 77) where the sources are no git checkout (an unpacked release, say), and with
# ULV_SKIP_RELEASE_PACKAGE=1, as the release-package check does.
set -euo pipefail
. "$(dirname "$0")/release-tree.sh"
skip_when_asked

cmake=$1
source_dir=$2
work_dir=$3
name=$4
epoch=$5

if ! git -C "$source_dir" rev-parse --verify -q HEAD > /dev/null; then
  echo "skipped: $source_dir is not a git checkout"
  exit 77
fi

rm -rf "$work_dir"
mkdir -p "$work_dir"

pack() {
  mkdir -p "$work_dir/$1"
  (umask "$2" && "$cmake" -DSOURCE_DIR="$source_dir" -DOUTPUT_DIR="$work_dir/$1" -DNAME="$name" \
    -DEPOCH="$epoch" -P "$source_dir/cmake/SourceTarball.cmake") > "$work_dir/$1.log" 2>&1 ||
    fail "packing the source release failed: $(cat "$work_dir/$1.log")"
  echo "$work_dir/$1/$name.tar.gz"
}
tarball=$(pack first 0022)
other=$(pack second 0002)
cmp "$tarball" "$other" || fail "two packs of the same commit, under umask 0022 and 0002, differ"
(cd "$work_dir/first" && sha256sum --check --quiet "$name.tar.gz.sha256") ||
  fail "the checksum file does not match the tarball: $(cat "$tarball.sha256")"

diff -u --label committed --label packed \
  <(git -C "$source_dir" ls-tree -r --name-only HEAD | sed "s|^|$name/|" | sort) \
  <(tar -tzf "$tarball" | grep -v '/$' | sort) ||
  fail "the tarball holds other files than the commit's, or not under $name/"

release_date=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
odd_entries=$(tar -tvzf "$tarball" | awk -v date="$release_date" \
  '$2 != "0/0" || $4 " " $5 != date || $1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$odd_entries" ] ||
  fail "entries not owned by root, not dated $release_date or with other modes: $odd_entries"

# The packager's way: unpack, build with the release preset, play.
tar -xzf "$tarball" -C "$work_dir"
tree=$work_dir/$name
(cd "$tree" && "$cmake" --preset release && "$cmake" --build --preset release) \
  > "$work_dir/build.log" 2>&1 || fail "the unpacked release does not build: $(tail -20 "$work_dir/build.log")"
farewell=$(printf 'e\n' | "$tree/build/release/ulv") || fail "the game built from the tarball failed"
grep -q 'Du hast das Ulv verlassen!' <<<"$farewell" ||
  fail "the game built from the tarball did not say goodbye; it wrote: $farewell"
echo "reproducible, the commit's $(tar -tzf "$tarball" | grep -vc '/$') files, builds and plays: $(basename "$tarball")"
