#!/usr/bin/env bash
# The spelling check must fail whenever it cannot check, not only on a typo: without hunspell,
# without its German dictionary, when hunspell ends with an error, and without our word list.
# A typo in a document it reads besides the transcripts fails it too, and so does a document with
# no German in it.
#   check-checker.sh CHECKER FIXED_TEXTS TRANSCRIPT_DIR WORD_LIST WORK_DIR [DOCUMENT...]
set -u

checker=$1
fixed=$2
transcripts=$3
words=$4
work=$5
shift 5
documents=("$@")
rm -rf "$work"
mkdir -p "$work"

failures=0
# expect OUTCOME WHY CHECKER_ARGS... : runs the check as told and compares its outcome.
expect() {
  local outcome=$1 why=$2 status
  shift 2
  "$@" > "$work/check.log" 2>&1
  status=$?
  if { [ "$outcome" = pass ] && [ $status -ne 0 ]; } || { [ "$outcome" = fail ] && [ $status -eq 0 ]; }; then
    echo "the spelling check should $outcome $why:"
    cat "$work/check.log"
    failures=$((failures + 1))
  fi
}

run_checker() { bash "$checker" "$fixed" "$transcripts" "$words" "${documents[@]}"; }

expect pass "on the game's own transcripts and documents" run_checker

# A typo in each document, where a player reads it.
for document in "${documents[@]}"; do
  name=$(basename "$document")
  mkdir -p "$work/typo-in-$name"
  case $name in
  *.html) typo='<p>Das Spiel wird gelanden.</p>' ;;
  *.js) typo="  const message = 'Das Spiel ist leidr zu Ende.';" ;;
  *.webmanifest) typo='  "description": "Ein Textabenteur",' ;;
  *.metainfo.xml*) typo='  <p xml:lang="de">Das Spiel passt sienen Text an.</p>' ;;
  NSIS.template*) typo='LangString ULV_TYPO ${LANG_GERMAN} "Das Spiel passt sienen Text an."' ;;
  *) typo='Das Spiel passt sienen Text an.' ;;
  esac
  # In the note, before its English part, where the German ends.
  awk -v typo="$typo" 'NR == 3 { print typo } { print }' "$document" > "$work/typo-in-$name/$name"
  others=()
  for other in "${documents[@]}"; do
    if [ "$other" = "$document" ]; then
      others+=("$work/typo-in-$name/$name")
    else
      others+=("$other")
    fi
  done
  expect fail "on a typo in $name" bash "$checker" "$fixed" "$transcripts" "$words" "${others[@]}"
done

# A document with nothing to read.
: > "$work/empty.html"
expect fail "on a document without German" bash "$checker" "$fixed" "$transcripts" "$words" \
  "$work/empty.html"
expect fail "on a document that is not there" bash "$checker" "$fixed" "$transcripts" "$words" \
  "$work/no-such-page.html"

# A typo in the narration.
mkdir -p "$work/typo"
cp "$transcripts"/*.out "$work/typo/"
printf 'Du gehst wieter in den Wlad.\n' >> "$(ls "$work/typo"/*.out | head -n 1)"
expect fail "on a typo" bash "$checker" "$fixed" "$work/typo" "$words"

# Every tool the check uses is there, only hunspell is not.
mkdir -p "$work/no-hunspell"
for tool in iconv grep awk sort cut wc head mktemp rm sed tr; do
  ln -s "$(command -v "$tool")" "$work/no-hunspell/$tool"
done
expect fail "without hunspell" env PATH="$work/no-hunspell" "$BASH" "$checker" "$fixed" \
  "$transcripts" "$words" "${documents[@]}"

# The real hunspell, asked for a German dictionary that is not there.
real_hunspell=$(command -v hunspell)
mkdir -p "$work/no-dictionary"
cat > "$work/no-dictionary/hunspell" <<SCRIPT
#!/usr/bin/env bash
exec "$real_hunspell" "\${@/#de_DE/$work/no-dictionary/de_DE}"
SCRIPT
chmod +x "$work/no-dictionary/hunspell"
expect fail "without the German dictionary" env PATH="$work/no-dictionary:$PATH" \
  bash "$checker" "$fixed" "$transcripts" "$words"

# A hunspell that reads its input and lists nothing, but ends with an error.
mkdir -p "$work/failing"
printf '#!/usr/bin/env bash\ncat > /dev/null\nexit 2\n' > "$work/failing/hunspell"
chmod +x "$work/failing/hunspell"
expect fail "when hunspell ends with an error" env PATH="$work/failing:$PATH" \
  bash "$checker" "$fixed" "$transcripts" "$words"

expect fail "without the word list" bash "$checker" "$fixed" "$transcripts" "$work/no-such-list"
expect fail "without transcripts" bash "$checker" "$fixed" "$work/no-such-dir" "$words"

[ $failures -eq 0 ]
