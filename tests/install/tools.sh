# Sourced by the checks that need tools beyond the build's own: where one is missing (a
# packager's chroot without lintian, say), the check is skipped (exit 77, which ctest reports as
# skipped) with one line that names it, instead of failing on a missing command.

fail() {
  echo "$*" >&2
  exit 1
}

# skip_because WHAT: skips, saying that WHAT is missing.
skip_because() {
  echo "skipped: $* is not installed"
  exit 77
}

# skip_without TOOL...: skips unless every TOOL is a command on the PATH.
skip_without() {
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || skip_because "$tool"
  done
}
