#!/usr/bin/env bash
# Spell-checks the German a player reads: the story's narration as every expected transcript
# holds it, less the game's fixed texts, which keep the spellings they have always had (an
# option's text is listed without its number), and the German of the documents given after the
# word list (the web page, its script's messages, the web manifest, the Windows note and
# installer, the German manual as rendered, the AppStream description and the German news). Our
# own names and forum words are in words.txt, together with the names the transcripts' players
# type.
#   check-spelling.sh FIXED_TEXTS TRANSCRIPT_DIR WORD_LIST [DOCUMENT...]
set -u
# hunspell reads and reports words in the locale's encoding; the texts here are UTF-8 whatever
# the caller's locale is.
export LC_ALL=C.UTF-8
fixed=$1
transcripts=$2
words=$3
shift 3
documents=("$@")

# A technical text without the names of commands, variables, errors and keys (capitals, or a
# digit or an option's dash in them, and what follows "Strg-"), which no dictionary holds.
without_names() {
  sed -E -e 's/Strg-[^[:space:]]*/Strg/g' -e 's/[^[:space:]]*[0-9][^[:space:]]*//g' \
    -e 's/(^|[[:space:](„])-[^[:space:]]*//g' -e 's/\<[[:upper:]_][[:upper:]_-]+\>//g'
}

# The words of one document that a player reads, by its kind.
document_text() {
  case $1 in
  *.html)
    # The text between the tags, and what a tag says to people: a label, the description.
    awk 'BEGIN { RS = "<" }
      { tag = $0; text = ""
        if ((end = index($0, ">")) > 0) { tag = substr($0, 1, end - 1); text = substr($0, end + 1) }
        if (match(tag, /aria-label="[^"]*"/)) print substr(tag, RSTART + 12, RLENGTH - 13)
        if (tag ~ /name="description"/ && match(tag, /content="[^"]*"/))
          print substr(tag, RSTART + 9, RLENGTH - 10)
        print text }' "$1"
    ;;
  *.js)
    # The messages: the quoted texts that begin with a capital letter and hold a blank.
    grep -v '^[[:space:]]*//' "$1" | grep -o "'[[:upper:]][^']* [^']*'" | tr -d "'"
    ;;
  *.webmanifest)
    grep -o '"\(name\|short_name\|description\)": "[^"]*"' "$1" | cut -d'"' -f4
    ;;
  *.metainfo.xml*)
    # The text of the elements marked German, less the build's placeholders.
    awk 'BEGIN { RS = "<" }
      { if ((end = index($0, ">")) > 0 && substr($0, 1, end - 1) ~ /xml:lang="de"/)
          print substr($0, end + 1) }' "$1" | sed 's/@[A-Z0-9_]*@//g'
    ;;
  *NSIS.template*)
    # The installer's German strings, without its variables and line breaks.
    grep -o 'LANG_GERMAN} "[^"]*"' "$1" | cut -d'"' -f2 |
      sed -e 's/\$\\[rn]/ /g' -e 's/\$[{(][^})]*[})]/ /g'
    ;;
  *.[1-9])
    # A manual page as a reader sees it: unhyphenated (mandoc never hyphenates), on lines too
    # long to break a word at its hyphen, with its typographic hyphens as the dictionary's.
    mandoc -T utf8 -O width=1000 "$1" | sed -e 's/.\x08//g' -e 's/‐/-/g' | without_names
    ;;
  *.md)
    # A note in Markdown, without its code spans and its list marks.
    sed -e 's/`[^`]*`//g' -e 's/^#* //' -e 's/^- //' "$1" | without_names
    ;;
  *)
    # A plain note, up to its English part, without its headings' underlines and the build's
    # placeholders.
    sed -e '/^In English$/,$d' -e '/^[-=]*$/d' -e 's/@[A-Z0-9_]*@//g' "$1"
    ;;
  esac
}

narration=$(
  for out in "$transcripts"/*.out; do iconv -f CP850 -t UTF-8 "$out"; done |
    sed -E 's/^[0-9]+\. //' |
    grep -vxF -f <(grep -v -e '^#' -e '^~' -e '^$' "$fixed") |
    # The longest pieces go first: one that holds a shorter piece would not be found after it.
    awk -v pieces="$(grep '^~' "$fixed" | cut -c2- | awk '{ print length, $0 }' | sort -rn |
      cut -d' ' -f2-)" '
      BEGIN { n = split(pieces, piece, "\n") }
      { for (i = 1; i <= n; i++) while ((at = index($0, piece[i])) > 0)
          $0 = substr($0, 1, at - 1) " " substr($0, at + length(piece[i]))
        print }' |
    sort -u
)
# A check that cannot run must fail, not pass: without hunspell, its German dictionary or our
# word list nothing is checked, and hunspell reports a missing dictionary only by its status.
cannot_check() {
  echo "cannot spell-check: $*"
  exit 1
}
[ -n "$narration" ] || cannot_check "no narration found in $transcripts"
[ -r "$words" ] || cannot_check "the word list $words is missing"
read_documents=
for document in "${documents[@]}"; do
  text=$(document_text "$document" 2> /dev/null)
  [ -n "$(printf '%s' "$text" | tr -d '[:space:]')" ] || cannot_check "no German found in $document"
  read_documents+=$text$'\n'
done
command -v hunspell > /dev/null || cannot_check "hunspell is not installed"
complaints=$(mktemp)
trap 'rm -f "$complaints"' EXIT
listed=$(printf '%s\n%s' "$narration" "$read_documents" | hunspell -i utf-8 -d de_DE -p "$words" -l 2> "$complaints")
status=$?
[ $status -eq 0 ] || cannot_check "hunspell ended with status $status: $(head -c 300 "$complaints")"
unknown=$(printf '%s\n' "$listed" | grep -v '^$' | sort -u)
if [ -n "$unknown" ]; then
  echo "Unknown words (a typo, or a name that belongs in $words):"
  printf '%s\n' "$unknown"
  exit 1
fi
echo "spell-checked: $(printf '%s\n' "$narration" | wc -l) lines of narration and ${#documents[@]} documents"
