#!/usr/bin/env python3
"""The Windows game in a real console, which wine gives it on a pseudo-terminal.

The console starts in code page 866 (a Russian system), whose bytes 0x80-0xFF are not the
game's, and shows everything in UTF-8 on the terminal. So the game's letters come out right only
if the game switched the console to code page 850, a typed name comes back right only if the
input code page is 850 too, and `chcp` after the game tells whether it gave 866 back. On the way
the pauses must wait for a key although input is still pending in the stream (the name's line end,
and at the end of the beta the last answer's), and an arrow key (two codes from `_getch`) at the
first pause must be one key press, leaving nothing behind for the last pause or the answers.
That run has a window too large for pages. A second one, on a window of 40 columns and 20 rows,
checks that the game wraps at blanks to the console's width and stops for a page before a question
that would not fit below the text since the last answer, but never under a question that is
already complete, so that the first key typed answers it, and never while answers typed ahead
wait. A third, on a window of 20 columns, checks that a page stop there gets the short prompt,
whole. A last one pastes a whole way through the game at the page prompt that stops the menu on
a window of 40 columns and 12 rows: the paste turns the page and plays to the end.

    check-console.py GAME.exe WORK_DIR RUNNER...
"""
import os
import pty
import re
import fcntl
import select
import struct
import subprocess
import sys
import termios
import time
import tty

STEP_SECONDS = 60  # only a failing step waits this long
QUIET_LOOK_SECONDS = 0.1  # between two looks at the processes: how often, not how long
TERMINAL_CONTROL = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][0-9A-Za-z]|\r")


def session_threads(leader):
    """Every living thread of the processes in `leader`'s session: its state and how often it
    has given up the processor, which a thread that has not run since keeps."""
    def fields(stat_path):
        with open(stat_path) as stat:
            text = stat.read()
        return text[text.rindex(")") + 2:].split()

    def switches(status_path):
        with open(status_path) as status:
            return sum(int(line.split(":")[1]) for line in status if "ctxt_switches" in line)

    try:
        session = fields(f"/proc/{leader}/stat")[3]
    except OSError:
        return {}
    threads = {}
    for process in filter(str.isdigit, os.listdir("/proc")):
        try:
            if fields(f"/proc/{process}/stat")[3] != session:
                continue
            for thread in os.listdir(f"/proc/{process}/task"):
                task = f"/proc/{process}/task/{thread}"
                state = fields(f"{task}/stat")[0]
                if state not in ("Z", "X"):
                    threads[int(thread)] = (state, switches(f"{task}/status"))
        except (OSError, IndexError):  # a process that ended while it was looked at
            continue
    return threads


def fail(message, seen):
    print(message, file=sys.stderr)
    print("--- the terminal showed:\n" + seen, file=sys.stderr)
    sys.exit(1)


PAGE_PROMPT = "-- weiter mit beliebiger Taste --"
SHORT_PAGE_PROMPT = "-- weiter --"


class Console:
    def __init__(self, command, environment, columns, rows):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # Keys reach wine's console as typed, whenever it takes over the terminal.
            tty.setraw(0)
            os.environ.update(environment)
            os.execvp(command[0], command)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.raw = b""
        self.closed = False

    def shown(self):
        return TERMINAL_CONTROL.sub("", self.raw.decode("utf-8", "replace"))

    def read_some(self, seconds):
        ready, _, _ = select.select([self.fd], [], [], seconds)
        if not ready:
            return
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the other side of the terminal has gone
            data = b""
        self.raw += data
        self.closed = not data

    def wait_for(self, text, what):
        deadline = time.monotonic() + STEP_SECONDS
        while text not in self.shown():
            if self.closed or time.monotonic() > deadline:
                fail(f"{what}: '{text}' never appeared", self.shown())
            self.read_some(0.1)

    def waits_without(self, seen, what):
        """True when `seen` is still false of what the terminal shows once the game waits."""
        self.wait_until_waiting(what)
        return not seen(self.shown())

    def wait_until_waiting(self, what):
        """Waits until the game waits for the player, or has ended.

        Wine runs the game, its console and cmd as processes of the terminal's session. They
        wait for the player when every thread of them sleeps, none has run between two looks
        and nothing more has come to the terminal: none of them waits for a time to pass, so
        only a key wakes them then. A busy machine makes that come later, not wrong.
        """
        deadline = time.monotonic() + STEP_SECONDS
        while not self.closed:
            before, shown = session_threads(self.pid), len(self.raw)
            self.read_some(QUIET_LOOK_SECONDS)
            if before and before == session_threads(self.pid) and len(self.raw) == shown and \
                    all(state == "S" for state, _ in before.values()):
                return
            if time.monotonic() > deadline:
                fail(f"{what}: the game never waited for the player", self.shown())

    def type(self, keys):
        os.write(self.fd, keys)

    def wait_for_end(self):
        deadline = time.monotonic() + STEP_SECONDS
        while not self.closed and time.monotonic() < deadline:
            self.read_some(0.1)
        os.waitpid(self.pid, 0)


def russian_locale(work_dir):
    """A UTF-8 locale whose Windows console code page is 866, made here: none may be installed."""
    locales = os.path.join(work_dir, "locales")
    os.makedirs(locales, exist_ok=True)
    if os.path.isdir(os.path.join(locales, "ru_RU.UTF-8")):
        return {"LOCPATH": locales, "LC_ALL": "ru_RU.UTF-8"}
    subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(locales, "ru_RU.UTF-8")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return {"LOCPATH": locales, "LC_ALL": "ru_RU.UTF-8"}


def code_pages(shown):
    return re.findall(r":\s*(\d+)\s*$", shown, re.MULTILINE)


def check_code_pages_and_pauses(game_for_windows, runner, locale):
    console = Console(runner + ["cmd", "/c", f"chcp & {game_for_windows} & chcp"], locale,
                      columns=200, rows=200)

    console.wait_for("ULV - THE GAME", "the title")
    before = code_pages(console.shown())
    if before != ["866"]:
        fail(f"the console should start in code page 866, chcp said {before}", console.shown())
    console.wait_for("* MENÜ          *", "the menu in code page 850")
    console.wait_for("auszuwählen.", "the menu's hint in code page 850")

    console.type(b"s\r")
    console.wait_for("Wie lautet dein Name?", "the name prompt")
    console.type("Jörg\r".encode())
    console.wait_for("Willkommen, Jörg!", "the name typed in code page 850 and written back")
    console.wait_for("Drücke ENTER, um fortzufahren!", "the pause after the name")
    if not console.waits_without(lambda shown: "* Prolog" in shown, "the pause after the name"):
        fail("the pause after the name did not wait for a key", console.shown())

    console.type(b"\x1b[A")  # the up arrow
    console.wait_for("2. Geh hinunter zum Essen.", "the first question after the arrow key")
    # The shortest way to the end of the beta, typed ahead on one line.
    console.type(b"2 3 1 5 2 4 2\r")
    console.wait_for("* Kapitel 3", "the end of the beta")
    if not console.waits_without(lambda shown: len(code_pages(shown)) > 1, "the final wait"):
        fail("the final wait did not wait for a key", console.shown())
    console.type(b"x")
    console.wait_for_end()

    shown = console.shown()
    if shown.count("2. Geh hinunter zum Essen.") != 1:
        fail("the answers were not taken at once: the arrow key left something behind", shown)
    after = code_pages(shown)[1:]
    if after != ["866"]:
        fail(f"the game should give the console code page 866 back, chcp said {after}", shown)
    print("code pages 850 while playing and 866 around it; both pauses waited")


def answer_turning_pages(console, keys, until, what, prompt=PAGE_PROMPT):
    """Types `keys`, then a blank at every page prompt until `until` appears after them."""
    start = len(console.shown())
    pages = console.shown().count(prompt)
    console.type(keys)
    deadline = time.monotonic() + STEP_SECONDS
    while until not in console.shown()[start:]:
        if console.closed or time.monotonic() > deadline:
            fail(f"{what}: '{until}' never appeared", console.shown())
        if console.shown().count(prompt) > pages:
            pages += 1
            console.type(b" ")
        console.read_some(0.1)


def check_no_page_under_a_finished_question(game_for_windows, runner, locale):
    # On this window the arrival question ends a page's last text row, its blank rows below.
    columns, rows = 81, 24
    console = Console(runner + ["cmd", "/c", game_for_windows], locale, columns, rows)
    console.wait_for("auszuwählen.", "the menu's hint")
    answer_turning_pages(console, b"s\r", "Wie lautet dein Name?", "the name prompt")
    answer_turning_pages(console, b"Anna\r", "fortzufahren!", "the pause after the name")
    answer_turning_pages(console, b"\r", "2. Geh hinunter zum Essen.", "the first question")
    answer_turning_pages(console, b"2\r", "3. Danke, aber kein Interesse.", "the park's question")
    answer_turning_pages(console, b"3\r", "2. Leiste Widerstand", "the arrival's question")
    pages = console.shown().count(PAGE_PROMPT)
    if not console.waits_without(lambda shown: shown.count(PAGE_PROMPT) > pages,
                                 "the arrival question"):
        fail("a page stopped under the finished arrival question", console.shown())
    # Had a page stopped there, the 1 would turn it and the Enter answer nothing.
    answer_turning_pages(console, b"1\r", "5. Ich schätze", "the master's question after the 1")
    console.type(b"\x1a\r")  # Ctrl-Z and Enter: the end of the input
    console.wait_for_end()
    print("no page under the finished arrival question; its first key answered it")


def check_short_prompt_on_a_narrow_window(game_for_windows, runner, locale):
    columns, rows = 20, 12
    console = Console(runner + ["cmd", "/c", game_for_windows], locale, columns, rows)
    # The title and the menu are taller than the window.
    console.wait_for(SHORT_PAGE_PROMPT, f"the short page prompt on {columns} columns")
    shown = console.shown()
    if "-- weiter mit" in shown:
        fail(f"a prompt cut to fit {columns} columns", shown)
    answer_turning_pages(console, b" ", "auszuwählen.", "the menu's hint", SHORT_PAGE_PROMPT)
    console.type(b"\x1a\r")  # Ctrl-Z and Enter: the end of the input
    console.wait_for_end()
    print(f"the short prompt '{SHORT_PAGE_PROMPT}' on {columns} columns")


def check_wrap_and_pages(game_for_windows, runner, locale):
    columns, rows = 40, 20
    console = Console(runner + ["cmd", "/c", game_for_windows], locale, columns, rows)
    # The console's last column is left free: the hint breaks at the last blank within 39.
    console.wait_for("Drücke den entsprechenden\nAnfangsbuchstaben, um einen Menüpunkt\n"
                     "auszuwählen.", "the menu's hint wrapped at blanks")
    console.type(b"s\r")
    console.wait_for("Wie lautet dein Name?", "the name prompt")
    console.type(b"Anna\r")
    console.wait_for("Drücke ENTER, um fortzufahren!", "the pause after the name")
    # Enter only once the pause waits: one typed the moment its line shows is a line typed
    # ahead, which the pause lets through and under which no page stops.
    if not console.waits_without(lambda shown: "* Prolog" in shown, "the pause after the name"):
        fail("the pause after the name did not wait for a key", console.shown())
    console.type(b"\r")
    console.wait_for(PAGE_PROMPT, "a page stop in the prologue, which is taller than the window")
    shown_at_page = console.shown()
    console.type(b" ")
    console.wait_for("2. Geh hinunter zum Essen.", "the first question after the page")
    if console.shown().count(PAGE_PROMPT) != 1:
        fail("more than one page before the first question", console.shown())
    page = shown_at_page[shown_at_page.rindex("fortzufahren!") + len("fortzufahren!\n"):]
    # The page stops before the question that would not fit below the prologue's rows: the
    # mother's call that leads to it and its options stand together on the next page.
    question = console.shown()[len(shown_at_page):]
    question = question[question.find("'Komm runter") :]
    question = question[: question.find("2. Geh hinunter zum Essen.")]
    if "'Komm runter zum Essen, Anna!'" not in question or "1. Ignorier" not in question:
        fail("the first question did not start the page after the stop", console.shown())
    page_rows, question_rows = page.count("\n"), question.count("\n") + 1
    if page_rows > rows - 1 or page_rows + question_rows <= rows - 1:
        fail(f"a page of {page_rows} rows stopped before a question of {question_rows}",
             console.shown())
    # The shortest way to the end of the beta typed ahead on one line, with a word at its end
    # that nobody reads: something stays typed ahead until the very end.
    console.type(b"2 3 1 5 2 4 2 x\r")
    console.wait_for("* Kapitel 3", "the end of the beta")
    console.type(b"q")
    console.wait_for_end()
    shown = console.shown()
    if shown.count(PAGE_PROMPT) != 1:
        fail("a page stopped although the answers were typed ahead", shown)
    # The prompt is erased and its row written over; the console draws that its own way.
    too_wide = [row for row in shown.replace(PAGE_PROMPT, "").split("\n") if len(row) > columns - 1]
    if too_wide:
        fail(f"rows wider than the window: {too_wide}", shown)
    print(f"wrapped to {columns - 1} columns; one page, stopped before the question that would "
          "not fit below, none while typed ahead")


def check_paste_at_the_first_page_prompt(game_for_windows, runner, locale):
    columns, rows = 40, 12
    console = Console(runner + ["cmd", "/c", game_for_windows], locale, columns, rows)
    # The title and the menu are taller than the window: a page stops before anything is typed.
    console.wait_for(PAGE_PROMPT, "a page stop in the menu")
    console.type(b"s\rAnna\r2 3 1 5 2 4 2 x\r")
    console.wait_for("* Kapitel 3", "the end of the beta after the paste")
    console.type(b"q")
    console.wait_for_end()
    shown = console.shown()
    if shown.count("* [s]Start") != 1 or "Willkommen, Anna!" not in shown:
        fail("the paste's first key only turned the page", shown)
    print("a paste at the first page prompt turned the page and played to the end")


def main():
    game, work_dir, runner = sys.argv[1], sys.argv[2], sys.argv[3:]
    game_for_windows = "Z:" + os.path.abspath(game).replace("/", "\\")
    locale = russian_locale(work_dir)
    check_code_pages_and_pauses(game_for_windows, runner, locale)
    check_wrap_and_pages(game_for_windows, runner, locale)
    check_no_page_under_a_finished_question(game_for_windows, runner, locale)
    check_short_prompt_on_a_narrow_window(game_for_windows, runner, locale)
    check_paste_at_the_first_page_prompt(game_for_windows, runner, locale)


if __name__ == "__main__":
    main()
