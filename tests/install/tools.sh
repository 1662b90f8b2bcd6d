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

# A part of a check that needs a tool the rest does not is left out alone where that tool is
# missing: `if having TOOL...; then PART; fi`, and the check ends with `finish MESSAGE`, which
# skips (77) after the rest has passed, naming what it left out, so ctest does not count the
# check as passed whole.
left_out=()

# having TOOL...: whether every TOOL is a command on the PATH; where one is not, that is noted.
having() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      left_out+=("$tool")
      return 1
    fi
  done
}

# leave_out WHAT: notes that WHAT is missing, for a part that a test other than a command's
# presence found unavailable.
leave_out() {
  left_out+=("$*")
}

# finish MESSAGE: MESSAGE, and the skip where a part was left out.
finish() {
  if [ ${#left_out[@]} -gt 0 ]; then
    local IFS=,
    echo "$*; skipped the parts that need ${left_out[*]}: not installed"
    exit 77
  fi
  echo "$*"
}
