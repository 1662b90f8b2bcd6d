#!/usr/bin/env bash
# Packs the source release of this checkout under umask 0022, 0002 and 0077, the last from a fresh
# clone of its commit, and checks it as a packager would: the same bytes every time, named by the
# version the build was configured with, exactly the commit's files under NAME/ and the file
# VERSION that holds that version, every entry dated by the release and owned by root, a checksum
# file that sha256sum accepts, and a tree that builds with the release preset without git, knows
# its version and plays: leaving from the menu says goodbye.
#   check-source-tarball.sh CMAKE SOURCE_DIR WORK_DIR PACKAGE BASE_VERSION VERSION EPOCH
# It skips (exit 77) where the sources are no git checkout (an unpacked release, say), and with
# ULV_SKIP_RELEASE_PACKAGE=1, as the release-package check does.
set -euo pipefail
. "$(dirname "$0")/release-tree.sh"
skip_when_asked
skip_without git tar gzip sha256sum

cmake=$1
source_dir=$2
work_dir=$3
package=$4
base_version=$5
# The tarball holds the commit: a tree with changes not committed packs as its commit.
version=${6%.dirty}
epoch=$7
name=$package-$version

skip_unless_checkout "$source_dir"

rm -rf "$work_dir"
mkdir -p "$work_dir"

pack() {
  mkdir -p "$work_dir/$1"
  (umask "$2" && "$cmake" -DSOURCE_DIR="$3" -DOUTPUT_DIR="$work_dir/$1" -DPACKAGE="$package" \
    -DBASE_VERSION="$base_version" -DEPOCH="$epoch" -P "$source_dir/cmake/SourceTarball.cmake") \
    > "$work_dir/$1.log" 2>&1 || fail "packing the source release failed: $(cat "$work_dir/$1.log")"
  [ -f "$work_dir/$1/$name.tar.gz" ] ||
    fail "the source release is not $name.tar.gz: $(cd "$work_dir/$1" && ls)"
  echo "$work_dir/$1/$name.tar.gz"
}
tarball=$(pack first 0022 "$source_dir")
cmp "$tarball" "$(pack second 0002 "$source_dir")" ||
  fail "two packs of the same commit, under umask 0022 and 0002, differ"
git clone -q --no-checkout "$source_dir" "$work_dir/clone"
git -C "$work_dir/clone" checkout -q "$(git -C "$source_dir" rev-parse HEAD)"
cmp "$tarball" "$(pack third 0077 "$work_dir/clone")" ||
  fail "the pack of a fresh clone under umask 0077 differs from the checkout's"
(cd "$work_dir/first" && sha256sum --check --quiet "$name.tar.gz.sha256") ||
  fail "the checksum file does not match the tarball: $(cat "$tarball.sha256")"

diff -u --label committed --label packed \
  <({ git -C "$source_dir" ls-tree -r --name-only HEAD && echo VERSION; } | sed "s|^|$name/|" | sort) \
  <(tar -tzf "$tarball" | grep -v '/$' | sort) ||
  fail "the tarball holds other files than the commit's and VERSION, or not under $name/"
[ "$(tar -xzOf "$tarball" "$name/VERSION")" = "$version" ] ||
  fail "the tarball's VERSION says '$(tar -xzOf "$tarball" "$name/VERSION")', not $version"

release_date=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
odd_entries=$(tar -tvzf "$tarball" | awk -v date="$release_date" \
  '$2 != "0/0" || $4 " " $5 != date || $1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$odd_entries" ] ||
  fail "entries not owned by root, not dated $release_date or with other modes: $odd_entries"

# The packager's way: unpack, build with the release preset, play. The unpacked tree has no git
# of its own (nor, for git, any around it): it must take its version from VERSION.
tar -xzf "$tarball" -C "$work_dir"
tree=$work_dir/$name
(cd "$tree" && export GIT_CEILING_DIRECTORIES=$work_dir &&
  "$cmake" --preset release && "$cmake" --build --preset release) > "$work_dir/build.log" 2>&1 ||
  fail "the unpacked release does not build: $(tail -20 "$work_dir/build.log")"
grep -qF -- "-- Packages of version $version: " "$work_dir/build.log" ||
  fail "the unpacked release does not know its version $version: $(grep -F 'Packages of version' "$work_dir/build.log")"
farewell=$(printf 'e\n' | "$tree/build/release/ulv") || fail "the game built from the tarball failed"
grep -q 'Du hast das Ulv verlassen!' <<<"$farewell" ||
  fail "the game built from the tarball did not say goodbye; it wrote: $farewell"
echo "reproducible, the commit's $(tar -tzf "$tarball" | grep -vc '/$') files, builds and plays: $(basename "$tarball")"
