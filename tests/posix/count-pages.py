#!/usr/bin/env python3
"""Plays a transcript's answers key by key on a sized pseudo-terminal and counts the page stops.

For each window size and terminal type it prints the number of page prompts, the number of
prompts after which only blank rows came before the game waited again (a prompt under a finished
question, whose key the player would have typed as the first key of an answer), and the number of
prompts at the options of the question asked next: within one option's rows, between two options,
or right before them (after the line that leads to the question, or after a reaction: --show
prints each, to tell which).

    python3 tests/posix/count-pages.py build/test/ulv tests/transcripts/story-long-path.in \
        --sizes 80x24 40x12

A measuring aid for reading, not a test: it waits on quiet output, so a busy machine may need a
longer --quiet.
"""

import argparse
import fcntl
import os
import pty
import re
import select
import struct
import termios
import time

PAUSE_ENDINGS = ("fortzufahren!", "zum verlassen!", "weiterzuspielen!")
# A page prompt is the open last row: "-- weiter ... --" or its shortest form "--", the cursor
# back at its start or still after it; after the key, blanks erase it.
PAGE_PROMPT = re.compile(r"(?:^|\n)(-- weiter[^\r\n]*--|--)\r?$")
ERASED_PROMPT = re.compile(r"^\r? +\r")
OPTION_ROW = re.compile(r"^\d+\. ")


def answers(transcript):
    with open(transcript, encoding="latin-1") as lines:
        return [line.rstrip("\n") for line in lines][1:]


def start(binary, columns, rows, term):
    pid, master = pty.fork()
    if pid == 0:
        environment = {"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"}
        if term is not None:
            environment["TERM"] = term
        os.execve(binary, [binary], environment)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    return pid, master


def sleeping(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            line = stat.read()
    except OSError:
        return True
    return line[line.rfind(")") + 2] in "SZ"


def read_until_waiting(pid, master, quiet):
    """What the game writes until it has been quiet for `quiet` seconds while asleep."""
    got = b""
    last = time.monotonic()
    while True:
        ready, _, _ = select.select([master], [], [], 0.01)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return got, True
            if not chunk:
                return got, True
            got += chunk
            last = time.monotonic()
        elif time.monotonic() - last > quiet and sleeping(pid):
            return got, False


def last_row(text):
    """The last row that holds something: a pause's prompt is followed by its line end."""
    text = text.rstrip("\n")
    return text[text.rfind("\n") + 1 :]


def text_rows(text):
    return [row.split("\r")[-1] for row in text.replace("\r\n", "\n").split("\n")]


def ends_inside_options(rows):
    """True when the last row with text belongs to an option: an option row starts the run of
    text rows that ends it."""
    for row in reversed(rows):
        if row.strip() == "":
            return False
        if OPTION_ROW.match(row):
            return True
    return False


def where_in_a_question(before, after):
    """Where a page stop falls for the question asked next: "within" one option (an option above
    it whose rows go on after it), "between" two options (an option above it, the next one right
    after it), "before" them (the first text after it is an option, the text above it something
    else), or None."""
    after_rows = [row for row in text_rows(after) if row.strip()]
    if not after_rows:
        return None
    before_rows = text_rows(before)
    while before_rows and before_rows[-1].strip() == "":
        before_rows.pop()
    starts_option = OPTION_ROW.match(after_rows[0])
    if ends_inside_options(before_rows):
        return "between" if starts_option else "within"
    return "before" if starts_option else None


def play(binary, transcript, columns, rows, term, quiet, show):
    window = f"{columns}x{rows}"
    pid, master = start(binary, columns, rows, term)
    pending = answers(transcript)
    pages = 0
    under_finished = 0
    stops = {"within": 0, "between": 0, "before": 0}
    prompt_open = False
    shown = ""
    since_answer = ""
    for _ in range(2000):
        got, ended = read_until_waiting(pid, master, quiet)
        text = got.decode("utf-8", "replace")
        if prompt_open:
            after = ERASED_PROMPT.sub("", text)
            if after.strip(" \r\n") == "":
                under_finished += 1
            where = where_in_a_question(since_answer, after)
            if where is not None:
                stops[where] += 1
                if show:
                    print(f"--- {window}, {where} the options: above the stop\n"
                          f"{since_answer[-300:]}\n--- below it\n{after[:300]}")
            since_answer = ""
            text = after
        shown += text
        since_answer += text
        if ended:
            break
        prompt_open = False
        rows = shown.replace("\r\n", "\n")
        row = last_row(rows)
        if PAGE_PROMPT.search(rows[-200:]):
            pages += 1
            prompt_open = True
            os.write(master, b" ")
            since_answer = PAGE_PROMPT.sub("", since_answer)
        elif row.endswith(PAUSE_ENDINGS):
            os.write(master, b"\r")
            since_answer = ""
        elif pending:
            os.write(master, pending.pop(0).encode("latin-1") + b"\r")
            since_answer = ""
        else:
            os.write(master, b"\x04")
    os.close(master)
    os.waitpid(pid, 0)
    return pages, under_finished, stops["within"], stops["between"], stops["before"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("transcript")
    parser.add_argument("--quiet", type=float, default=0.15)
    parser.add_argument("--sizes", nargs="+", default=["80x24", "40x12"], help="COLUMNSxROWS")
    parser.add_argument("--terms", nargs="+", default=["xterm", "dumb"])
    parser.add_argument("--show", action="store_true", help="print the rows around each stop inside a question")
    options = parser.parse_args()
    print("window   TERM   pages  under a finished question  within an option  between options"
          "  before them")
    for size in options.sizes:
        columns, rows = (int(number) for number in size.split("x"))
        for term in options.terms:
            pages, under, within, between, before = play(
                options.binary, options.transcript, columns, rows, term, options.quiet, options.show
            )
            print(f"{size:7}  {term:5}  {pages:5}  {under:25}  {within:16}  {between:15}"
                  f"  {before:11}")


if __name__ == "__main__":
    main()
