#!/usr/bin/env bash
# The version the packages carry, for each way the sources can come: a commit tagged as the
# release, one that is not, one tagged as another version, an unpacked source release (inside
# someone else's checkout or not), a broken one, and a tree with neither git nor a release's
# VERSION. Each case is a scratch tree of its own.
#   check-version.sh CMAKE VERSION_MODULE WORK_DIR
set -euo pipefail
. "$(dirname "$0")/tools.sh"
skip_without git dpkg

cmake=$1
module=$(realpath "$2")
work_dir=$3
base=1.2.3
rm -rf "$work_dir"
mkdir -p "$work_dir"
export GIT_CEILING_DIRECTORIES=$work_dir GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_SYSTEM=/dev/null
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.org
export GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.org

# The project's own export-subst attribute and the file it fills, so that archives are made as a
# code host makes them of this project.
sources=$(dirname "$(dirname "$module")")
archive_file=cmake/ArchiveCommit.txt
grep -q '^\$Format:' "$sources/$archive_file" || {
  echo "skipped: the sources are an archive git made, with $archive_file filled in"
  exit 77
}

# A repository with one commit in work_dir/NAME, holding the archive's file with its attribute;
# prints its short hash as the version takes it.
repository() {
  git init -q "$work_dir/$1"
  mkdir -p "$work_dir/$1/cmake"
  cp "$sources/.gitattributes" "$work_dir/$1/"
  cp "$sources/$archive_file" "$work_dir/$1/$archive_file"
  echo "$1" > "$work_dir/$1/file"
  git -C "$work_dir/$1" add .
  git -C "$work_dir/$1" commit -q -m "$1"
  head_of "$1"
}
head_of() { git -C "$work_dir/$1" rev-parse HEAD | cut -c1-12; }
another_commit() {
  echo more >> "$work_dir/$1/file"
  git -C "$work_dir/$1" commit -q -am more
  head_of "$1"
}

# version_of DIR [-DCOMMITTED=ON]: the version, a blank, and the note; the status is cmake's.
version_of() {
  "$cmake" -DVERSION_MODULE="$module" -DSOURCE_DIR="$1" -DBASE_VERSION=$base "${@:2}" \
    -P "$(dirname "$0")/print-version.cmake" 2>&1 | paste -sd ' '
  return "${PIPESTATUS[0]}"
}

# unpack_archive REPOSITORY REVISION DIR: what a code host's download of REVISION unpacks to.
unpack_archive() {
  mkdir -p "$work_dir/$3"
  git -C "$work_dir/$1" archive "$2" | tar -x -C "$work_dir/$3"
}

commit=$(repository tagged)
git -C "$work_dir/tagged" tag v$base
tagged=("$work_dir/tagged" "$base the release $base, tagged v$base")

commit=$(repository annotated)
git -C "$work_dir/annotated" tag -a -m release v$base
annotated=("$work_dir/annotated" "$base the release $base, tagged v$base")
unpack_archive annotated v$base tag-archive
tag_archive=("$work_dir/tag-archive" "$base the release $base, from the archive of its tag v$base")

commit=$(repository untagged)
untagged=("$work_dir/untagged"
  "$base+git1.g$commit not a release: commit $commit, 1 in a history without a tag v*, is not tagged v$base")
unpack_archive untagged HEAD untagged-archive
untagged_archive=("$work_dir/untagged-archive"
  "$base+unknown not a release: an archive of commit $commit, after no tag v*, so its place in the history is unknown")

repository after-release > /dev/null
git -C "$work_dir/after-release" tag -a -m release v$base
commit=$(another_commit after-release)
after_release=("$work_dir/after-release"
  "$base+git1.g$commit not a release: commit $commit, 1 after v$base, is not tagged v$base")
# The archive of that commit carries the same version as its checkout.
unpack_archive after-release HEAD after-release-archive
after_release_archive=("$work_dir/after-release-archive"
  "$base+git1.g$commit not a release: an archive of commit $commit, 1 after v$base")

commit=$(repository mistagged)
git -C "$work_dir/mistagged" tag v9.9.9
mistagged=("$work_dir/mistagged" "$base+git0.g$commit not a release: commit $commit, 0 after v9.9.9, is not tagged v$base (its tag v9.9.9 names another version than CMakeLists.txt's)")

# Changes not committed on the release's commit make a build of it; files git does not track
# (a build tree) do not.
repository untracked > /dev/null
git -C "$work_dir/untracked" tag v$base
touch "$work_dir/untracked/build-output"
untracked=("$work_dir/untracked" "$base the release $base, tagged v$base")
commit=$(repository dirty)
git -C "$work_dir/dirty" tag v$base
echo changed >> "$work_dir/dirty/file"
dirty=("$work_dir/dirty"
  "$base+git0.g$commit.dirty not a release: the tree has changes not committed on commit $commit, 0 after v$base")
# What git archive packs of that tree is the commit, the release.
dirty_committed=("$work_dir/dirty" "$base the release $base, tagged v$base" -DCOMMITTED=ON)

mkdir -p "$work_dir/tarball"
echo "$base" > "$work_dir/tarball/VERSION"
tarball=("$work_dir/tarball" "$base the release $base, from its source tarball")

snapshot=$base+git4.g0123456789ab
mkdir -p "$work_dir/snapshot-tarball"
echo "$snapshot" > "$work_dir/snapshot-tarball/VERSION"
snapshot_tarball=("$work_dir/snapshot-tarball" "$snapshot not a release: a source tarball of an untagged commit")

# An unpacked release inside a checkout of another project: the checkout's commit is not its own.
repository outer > /dev/null
mkdir -p "$work_dir/outer/unpacked"
echo "$snapshot" > "$work_dir/outer/unpacked/VERSION"
nested=("$work_dir/outer/unpacked" "$snapshot not a release: a source tarball of an untagged commit")

# An unpacked release committed at the top of a packager's own repository: its VERSION wins.
repository packaging > /dev/null
echo "$snapshot" > "$work_dir/packaging/VERSION"
git -C "$work_dir/packaging" add VERSION
git -C "$work_dir/packaging" commit -q -m "the upstream release"
packaging=("$work_dir/packaging" "$snapshot not a release: a source tarball of an untagged commit")

mkdir -p "$work_dir/bare"
bare=("$work_dir/bare"
  "$base+unknown not a release: neither a git checkout nor a source tarball, so the commit is unknown")

for case in tagged annotated tag_archive untagged untagged_archive after_release after_release_archive \
  mistagged untracked dirty dirty_committed tarball snapshot_tarball nested packaging bare; do
  declare -n expected=$case
  seen=$(version_of "${expected[0]}" "${expected[@]:2}") || fail "$case: the version module failed: $seen"
  [ "$seen" = "${expected[1]}" ] || fail "$case: the version is '$seen', not '${expected[1]}'"
  unset -n expected
done

# Builds sort by age as Debian compares versions: the release, its next commit, that commit with
# changes, the commit after it, and so on past the tenth, where a count compared as text would not.
repository history > /dev/null
git -C "$work_dir/history" tag -a -m release v$base
versions=("$(version_of "$work_dir/history" | cut -d' ' -f1)")
for _ in $(seq 10); do
  another_commit history > /dev/null
  versions+=("$(version_of "$work_dir/history" | cut -d' ' -f1)")
  echo changed >> "$work_dir/history/file"
  versions+=("$(version_of "$work_dir/history" | cut -d' ' -f1)")
  git -C "$work_dir/history" checkout -q file
done
[ "${versions[-1]}" = "$base+git10.g$(head_of history).dirty" ] ||
  fail "the tenth commit's changed tree is '${versions[-1]}'"
for i in $(seq 1 $((${#versions[@]} - 1))); do
  dpkg --compare-versions "${versions[i - 1]}" lt "${versions[i]}" ||
    fail "Debian sorts ${versions[i - 1]} after ${versions[i]}, which comes later"
done

# A VERSION that is not this base version or a build of it stops the configuration.
for wrong in 1.2.4 "$base-rc1" "$base+g0123456789ab" "$base+git.g0123456789ab" "$base+git1.gXYZ" \
  "$snapshot.dirty" ""; do
  mkdir -p "$work_dir/wrong"
  echo "$wrong" > "$work_dir/wrong/VERSION"
  ! seen=$(version_of "$work_dir/wrong") || fail "a VERSION of '$wrong' was taken: $seen"
  tr -s " " <<<"$seen" | grep -qF "which is not $base or a build of it" ||
    fail "a VERSION of '$wrong' failed for another reason: $seen"
done
echo "every way the sources come gives the version it should"
