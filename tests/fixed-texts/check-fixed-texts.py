#!/usr/bin/env python3
"""Fails when a fixed text of the list is not a text of the game's source, so that the list
cannot drift from what the game says, or appears in no expected transcript, so that no branch of
the story goes untried.
    check-fixed-texts.py FIXED_TEXTS TRANSCRIPT_DIR SOURCE_DIR
A plain entry is a whole text of the source and a whole line of a transcript, where an option may
stand after its number; an entry starting with ~ is a piece of a longer text (the rest is a
number, the version or the name), found inside a text of the source and a line of a transcript.
"""

import pathlib
import re
import sys

# The source tree stays as checked out: no compiled module beside the script.
sys.dont_write_bytecode = True
from string_literals import texts_of  # noqa: E402

SOURCE_SUFFIXES = (".cpp", ".hpp", ".in")
OPTION_NUMBER = re.compile(r"^[0-9]+\. ")


def source_lines(folder):
    lines = []
    for path in sorted(folder.rglob("*")):
        if path.is_file() and path.suffix in SOURCE_SUFFIXES:
            for text in texts_of(path.read_text(encoding="utf-8")):
                lines += text.decode("utf-8", errors="replace").split("\n")
    return lines


# Every line as shown, and every option's line once more without its number.
def shown_lines(folder):
    lines = []
    for path in sorted(folder.glob("*.out")):
        lines += path.read_bytes().decode("cp850").split("\n")
    return lines + [OPTION_NUMBER.sub("", line) for line in lines if OPTION_NUMBER.match(line)]


def holds(lines, entry):
    if entry.startswith("~"):
        return any(entry[1:] in line for line in lines)
    return entry in lines


def main(list_path, transcripts, sources):
    try:
        texts = source_lines(pathlib.Path(sources))
    except (ValueError, IndexError, AttributeError, KeyError, UnicodeError) as error:
        sys.exit(f"cannot read the texts of {sources}: {error!r}")
    if not texts:
        sys.exit(f"no texts in {sources}")
    shown = shown_lines(pathlib.Path(transcripts))
    if not shown:
        sys.exit(f"no transcripts in {transcripts}")
    entries = pathlib.Path(list_path).read_text(encoding="utf-8").split("\n")
    missing = 0
    for entry in entries:
        if entry == "" or entry.startswith("#"):
            continue
        for lines, where in ((texts, "no text of the source"), (shown, "in no transcript")):
            if not holds(lines, entry):
                print(f"{where}: [{entry}]")
                missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
