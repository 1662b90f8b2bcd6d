#!/usr/bin/env bash
# The fixed-text check must read the source's texts as the compiler does, and fail when the list
# and the source part: a text changed in the source alone, an option listed with its number, a
# text that no transcript shows, and a source it cannot read.
#   check-checker.sh CHECKER FIXED_TEXTS TRANSCRIPT_DIR SOURCE_DIR WORK_DIR
set -u

checker=$1
list=$2
transcripts=$3
sources=$4
work=$5
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

failures=0
# expect OUTCOME WHY REPORTED LIST SOURCES: runs the check and compares its outcome; a failing
# check must report the line REPORTED.
expect() {
  local outcome=$1 why=$2 reported=$3 status
  python3 "$checker" "$4" "$transcripts" "$5" > "$work/check.log" 2>&1
  status=$?
  if { [ "$outcome" = pass ] && [ $status -ne 0 ]; } ||
    { [ "$outcome" = fail ] && { [ $status -eq 0 ] ||
      { [ -n "$reported" ] && ! grep -qxF -- "$reported" "$work/check.log"; }; }; }; then
    echo "the fixed-text check should $outcome $why${reported:+ with [$reported]}:"
    cat "$work/check.log"
    failures=$((failures + 1))
  fi
}

if ! python3 "$here/string_literals.py" "$here/literals.fixture" | diff -u "$here/literals.expected" - \
  > "$work/literals.diff"; then
  echo "string_literals.py reads the fixture's texts wrongly:"
  cat "$work/literals.diff"
  failures=$((failures + 1))
fi

expect pass "on the game's own list and source" "" "$list" "$sources"

# An option's text changed in the source only: the list still holds the old one.
cp -r "$sources" "$work/changed-source"
grep -rlF '"Ja."' "$work/changed-source" | xargs sed -i 's/"Ja\."/"Jawohl."/'
expect fail "when a text changed in the source alone" "no text of the source: [Ja.]" \
  "$list" "$work/changed-source"

# The number is the code's: an option listed with it is no text of the source, though a
# transcript shows that line.
{ cat "$list"; echo "1. Ja."; } > "$work/numbered.txt"
expect fail "on an option listed with its number" "no text of the source: [1. Ja.]" \
  "$work/numbered.txt" "$sources"

# A text of the source that no transcript shows: the failure line of a broken output.
{ cat "$list"; echo "~Ausgabe fehlgeschlagen"; } > "$work/unshown.txt"
expect fail "on a text no transcript shows" "in no transcript: [~Ausgabe fehlgeschlagen]" \
  "$work/unshown.txt" "$sources"

# A source it cannot read is no pass, and neither is a folder without texts.
mkdir -p "$work/unreadable" "$work/empty"
printf 'const char* cut = "no end;\n' > "$work/unreadable/Cut.cpp"
expect fail "on a source it cannot read" "" "$list" "$work/unreadable"
expect fail "on a folder without texts" "no texts in $work/empty" "$list" "$work/empty"

[ "$failures" -eq 0 ]
