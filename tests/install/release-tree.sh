# Sourced by the checks that build release trees or packages of their own: each can be left out
# of a run with ULV_SKIP_RELEASE_PACKAGE=1 (exit 77, which ctest reports as skipped), as a
# mutation run of the game's sources does: they check nothing that src/ decides. CI never sets it.

skip_when_asked() {
  if [ "${ULV_SKIP_RELEASE_PACKAGE:-}" = 1 ]; then
    echo "skipped: ULV_SKIP_RELEASE_PACKAGE=1"
    exit 77
  fi
}

fail() {
  echo "$*" >&2
  exit 1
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
