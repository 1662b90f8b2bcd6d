#!/usr/bin/env bash
# Checks one manual page as it is installed: mandoc's lint and man's warnings are quiet, no line
# is wider than 80 columns, and the rendered page carries the release's date and the whole version
# of the build, its NAME line and every listed section. Each --unbroken pattern (an extended
# regular expression) matches within one rendered line at 60, 80 and 100 columns, hyphenated as
# English and as German: what it matches is never hyphenated or broken across lines there. With
# --german the page is hyphenated as German whatever language groff starts in: rendered at 60, 80
# and 90 columns, it breaks its lines the same where groff starts with English patterns (its
# default) as where it starts with German ones.
#   check-man-page.sh PAGE DATE VERSION NAME_LINE [--german] [--unbroken ERE]... HEADING...
set -euo pipefail
. "$(dirname "$0")/tools.sh"
skip_without mandoc man

page=$1
date=$2
version=$3
name_line=$4
shift 4
german=false
if [ "${1:-}" = --german ]; then
  german=true
  shift
fi
unbroken=()
while [ "${1:-}" = --unbroken ]; do
  unbroken+=("$2")
  shift 2
done

fail() {
  echo "$page: $*" >&2
  exit 1
}

# The page is UTF-8, and so are the checks' character counts and the rendered headings.
export LC_ALL=C.UTF-8

lint=$(mandoc -T lint -W all "$page" 2>&1) || fail "mandoc -T lint fails: $lint"
[ -z "$lint" ] || fail "mandoc -T lint is not quiet: $lint"

wide=$(grep -n '.\{81,\}' "$page" || true)
[ -z "$wide" ] || fail "lines wider than 80 columns: $wide"

warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
rendered=$(MANWIDTH=80 man --warnings -l "$page" 2>"$warnings") || fail "man cannot render it"
[ ! -s "$warnings" ] || fail "man warns: $(cat "$warnings")"

grep -q "^ULV(6) " <<<"$rendered" || fail "it is not ulv in section 6"
footer=$(tail -1 <<<"$rendered")
# The version alone, not the game's name before it: a build's is long enough to run into the date.
[[ $footer =~ ^([^ ]+)\ +$date\ +ULV\(6\)$ && ${BASH_REMATCH[1]} = "$version" ]] ||
  fail "its footer has not the version $version and the date $date: $footer"
grep -qF "$name_line" <<<"$rendered" || fail "it has no NAME line '$name_line'"
for heading in "$@"; do
  grep -qx "$heading" <<<"$rendered" || fail "it has no section $heading"
done
# With the hyphenation patterns of English (groff's default) and of German, as a German system
# renders the page. A page without its no-break spaces, or without its no-hyphenation marks,
# breaks the prompt at 60 columns or at 80 in both languages; every width from 60 to 100 finds no
# more, at many times the cost.
for hyphenation in "" -mde; do
  for width in 60 80 100; do
    rendered=$(MANROFFOPT=$hyphenation MANWIDTH=$width man -l "$page" 2>/dev/null)
    for pattern in "${unbroken[@]}"; do
      grep -Eq -- "$pattern" <<<"$rendered" ||
        fail "at $width columns${hyphenation:+ with $hyphenation} no line holds /$pattern/ whole"
    done
  done
done
if $german; then
  # Only the language and its patterns, not the rest of a German groff's settings (its sentence
  # spaces), which would move the breaks for other reasons.
  start_in_german=$(mktemp -d)
  trap 'rm -f "$warnings"; rm -rf "$start_in_german"' EXIT
  printf '.hla de\n.hpf hyphen.den\n' > "$start_in_german/german-start.tmac"
  for width in 60 80 90; do
    as_default=$(MANWIDTH=$width man -l "$page" 2>/dev/null)
    as_german=$(MANROFFOPT="-M$start_in_german -mgerman-start" MANWIDTH=$width man -l "$page" 2>&1)
    [ "$as_default" = "$as_german" ] ||
      fail "at $width columns it is hyphenated otherwise than as German:
$(diff <(printf '%s\n' "$as_german") <(printf '%s\n' "$as_default"))"
  done
fi
echo "$page: quiet, with every section"
