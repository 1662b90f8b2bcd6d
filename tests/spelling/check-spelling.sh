#!/usr/bin/env bash
# Spell-checks the story's narration as the player reads it: every expected transcript, less the
# game's fixed texts, which keep the spellings they have always had. Our own names and forum
# words are in words.txt, together with the names the transcripts' players type.
#   check-spelling.sh FIXED_TEXTS TRANSCRIPT_DIR WORD_LIST
set -u
# hunspell reads and reports words in the locale's encoding; the texts here are UTF-8 whatever
# the caller's locale is.
export LC_ALL=C.UTF-8
fixed=$1
transcripts=$2
words=$3

narration=$(
  for out in "$transcripts"/*.out; do iconv -f CP850 -t UTF-8 "$out"; done |
    grep -vxF -f <(grep -v -e '^#' -e '^~' -e '^$' "$fixed") |
    awk -v pieces="$(grep '^~' "$fixed" | cut -c2-)" '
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
command -v hunspell > /dev/null || cannot_check "hunspell is not installed"
complaints=$(mktemp)
trap 'rm -f "$complaints"' EXIT
listed=$(printf '%s\n' "$narration" | hunspell -i utf-8 -d de_DE -p "$words" -l 2> "$complaints")
status=$?
[ $status -eq 0 ] || cannot_check "hunspell ended with status $status: $(head -c 300 "$complaints")"
unknown=$(printf '%s\n' "$listed" | grep -v '^$' | sort -u)
if [ -n "$unknown" ]; then
  echo "Unknown words (a typo, or a name that belongs in $words):"
  printf '%s\n' "$unknown"
  exit 1
fi
echo "narration spell-checked: $(printf '%s\n' "$narration" | wc -l) lines"
