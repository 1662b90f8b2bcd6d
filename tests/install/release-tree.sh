# Sourced by the checks that build release trees or packages of their own: each can be left out
# of a run with ULV_SKIP_RELEASE_PACKAGE=1 (exit 77, which ctest reports as skipped), as a
# mutation run of the game's sources does: they check nothing that src/ decides. CI never sets it.

skip_when_asked() {
  if [ "${ULV_SKIP_RELEASE_PACKAGE:-}" = 1 ]; then
    echo "skipped: ULV_SKIP_RELEASE_PACKAGE=1"
    exit 77
  fi
}

. "$(dirname "${BASH_SOURCE[0]}")/tools.sh"

# skip_unless_checkout SOURCE_DIR: skips where SOURCE_DIR is not the top of a git checkout (an
# unpacked source release, say, or one inside some other project's checkout): the release trees
# are cloned from its commit.
skip_unless_checkout() {
  local toplevel
  toplevel=$(git -C "$1" rev-parse --show-toplevel 2> /dev/null) || toplevel=
  if [ -z "$toplevel" ] || [ "$(realpath "$toplevel")" != "$(realpath "$1")" ]; then
    echo "skipped: $1 is not a git checkout"
    exit 77
  fi
}

# version_as_now VERSION SOURCE_DIR: VERSION, the one the build was configured with, as a release
# tree of SOURCE_DIR configures now: with .dirty where its tracked files have changes not
# committed, which may have come or gone since.
version_as_now() {
  local version=${1%.dirty}
  [ -z "$(git -C "$2" status --porcelain --untracked-files=no)" ] || version+=.dirty
  echo "$version"
}

# build_jobs: how many jobs a release tree builds with. A packager's DEB_BUILD_OPTIONS=parallel=N
# comes first, as dpkg-buildpackage sets it for the whole build; then CMake's own
# CMAKE_BUILD_PARALLEL_LEVEL; then one per processor.
build_jobs() {
  local option
  for option in ${DEB_BUILD_OPTIONS:-}; do
    if [[ $option =~ ^parallel=([1-9][0-9]*)$ ]]; then
      echo "${BASH_REMATCH[1]}"
      return
    fi
  done
  if [[ ${CMAKE_BUILD_PARALLEL_LEVEL:-} =~ ^[1-9][0-9]*$ ]]; then
    echo "$CMAKE_BUILD_PARALLEL_LEVEL"
    return
  fi
  nproc
}

# Release trees built the way a packager builds them: dated by a date that is not the release's
# own, so that the packages are seen to take the one they are given, and with none of the
# environment's compiler flags (dpkg-buildpackage exports -g -O2 -ffile-prefix-map=<its tree>=.
# and more, which CMake would take): the trees build with the release preset's flags only.
prepare_release_trees() {
  export SOURCE_DATE_EPOCH=1700000000
  unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
  rm -rf "$1"
  mkdir -p "$1"
}

# clone_sources SOURCE_DIR CLONE: a fresh clone of SOURCE_DIR's commit at another path, with the
# tracked files as SOURCE_DIR has them now, so that a build of it differs from one of SOURCE_DIR
# in where it was cloned and nothing else, also while changes are not yet committed.
clone_sources() {
  git clone -q --no-checkout "$1" "$2"
  git -C "$2" checkout -q "$(git -C "$1" rev-parse HEAD)"
  git -C "$1" ls-files -z | (cd "$1" && tar --null --ignore-failed-read -T - -c 2>/dev/null) | tar -x -C "$2"
}
