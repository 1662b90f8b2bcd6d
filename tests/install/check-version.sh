#!/usr/bin/env bash
# The version the packages carry, for each way the sources can come: a commit tagged as the
# release, one that is not, one tagged as another version, an unpacked source release (inside
# someone else's checkout or not), a broken one, and a tree with neither git nor a release's
# VERSION. Each case is a scratch tree of its own.
#   check-version.sh CMAKE VERSION_MODULE WORK_DIR
set -euo pipefail
. "$(dirname "$0")/tools.sh"
skip_without git

cmake=$1
module=$(realpath "$2")
work_dir=$3
base=1.2.3
rm -rf "$work_dir"
mkdir -p "$work_dir"
export GIT_CEILING_DIRECTORIES=$work_dir GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_SYSTEM=/dev/null
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.org
export GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.org

# A repository with one commit in work_dir/NAME; prints its short hash as the version takes it.
repository() {
  git init -q "$work_dir/$1"
  echo "$1" > "$work_dir/$1/file"
  git -C "$work_dir/$1" add file
  git -C "$work_dir/$1" commit -q -m "$1"
  git -C "$work_dir/$1" rev-parse HEAD | cut -c1-12
}

# version_of DIR: the version, a blank, and the note; the status is cmake's.
version_of() {
  "$cmake" -DVERSION_MODULE="$module" -DSOURCE_DIR="$1" -DBASE_VERSION=$base \
    -P "$(dirname "$0")/print-version.cmake" 2>&1 | paste -sd ' '
  return "${PIPESTATUS[0]}"
}

commit=$(repository tagged)
git -C "$work_dir/tagged" tag v$base
tagged=("$work_dir/tagged" "$base the release $base, tagged v$base")

commit=$(repository annotated)
git -C "$work_dir/annotated" tag -a -m release v$base
annotated=("$work_dir/annotated" "$base the release $base, tagged v$base")

commit=$(repository untagged)
untagged=("$work_dir/untagged" "$base+g$commit not a release: commit $commit is not tagged v$base")

commit=$(repository after-release)
git -C "$work_dir/after-release" tag v$base
echo more >> "$work_dir/after-release/file"
git -C "$work_dir/after-release" commit -q -am more
commit=$(git -C "$work_dir/after-release" rev-parse HEAD | cut -c1-12)
after_release=("$work_dir/after-release"
  "$base+g$commit not a release: commit $commit is not tagged v$base")

commit=$(repository mistagged)
git -C "$work_dir/mistagged" tag v9.9.9
mistagged=("$work_dir/mistagged" "$base+g$commit not a release: commit $commit is not tagged v$base (its tag v9.9.9 names another version than CMakeLists.txt's)")

mkdir -p "$work_dir/tarball"
echo "$base" > "$work_dir/tarball/VERSION"
tarball=("$work_dir/tarball" "$base the release $base, from its source tarball")

mkdir -p "$work_dir/snapshot-tarball"
echo "$base+g0123456789ab" > "$work_dir/snapshot-tarball/VERSION"
snapshot_tarball=("$work_dir/snapshot-tarball"
  "$base+g0123456789ab not a release: a source tarball of an untagged commit")

# An unpacked release inside a checkout of another project: the checkout's commit is not its own.
repository outer > /dev/null
mkdir -p "$work_dir/outer/unpacked"
echo "$base+g0123456789ab" > "$work_dir/outer/unpacked/VERSION"
nested=("$work_dir/outer/unpacked"
  "$base+g0123456789ab not a release: a source tarball of an untagged commit")

mkdir -p "$work_dir/bare"
bare=("$work_dir/bare"
  "$base+unknown not a release: neither a git checkout nor a source tarball, so the commit is unknown")

for case in tagged annotated untagged after_release mistagged tarball snapshot_tarball nested bare; do
  declare -n expected=$case
  seen=$(version_of "${expected[0]}") || fail "$case: the version module failed: $seen"
  [ "$seen" = "${expected[1]}" ] || fail "$case: the version is '$seen', not '${expected[1]}'"
  unset -n expected
done

# A VERSION that is not this base version or a build of it stops the configuration.
for wrong in 1.2.4 "$base-rc1" "$base+gXYZ" ""; do
  mkdir -p "$work_dir/wrong"
  echo "$wrong" > "$work_dir/wrong/VERSION"
  ! seen=$(version_of "$work_dir/wrong") || fail "a VERSION of '$wrong' was taken: $seen"
  tr -s " " <<<"$seen" | grep -qF "which is not $base or a build of it" ||
    fail "a VERSION of '$wrong' failed for another reason: $seen"
done
echo "every way the sources come gives the version it should"
