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
