#!/usr/bin/env bash
# Fails when a fixed text of the game appears in no expected transcript, so that no branch of
# the story goes untried and no fixed text drifts from its wording.
#   fixed-texts-covered.sh FIXED_TEXTS TRANSCRIPT_DIR
set -u
list=$1
transcripts=$2
all=$(mktemp)
trap 'rm -f "$all"' EXIT
for out in "$transcripts"/*.out; do
  iconv -f CP850 -t UTF-8 "$out" >> "$all"
done

missing=0
while IFS= read -r text; do
  case $text in
    '#'* | '') continue ;;
    '~'*) grep -qF -- "${text#\~}" "$all" ;;
    *) grep -qxF -- "$text" "$all" ;;
  esac || { echo "in no transcript: [$text]"; missing=$((missing + 1)); }
done < "$list"
[ "$missing" -eq 0 ]
