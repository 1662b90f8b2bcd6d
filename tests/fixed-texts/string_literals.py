#!/usr/bin/env python3
"""Prints the text of every string literal in the C++ files given, one line of text a line.

Adjacent literals are one text, as the compiler joins them, whatever stands between them that
the compiler skips: line breaks, blanks, comments. Escapes are decoded and the bytes read as
UTF-8; a text with line ends in it gives one line for each. Character literals, digit
separators, raw strings and preprocessor directives are told apart from strings, so neither a
quote in a character nor an #include's name is taken for a text.
    string_literals.py FILE...
"""

import re
import sys

SIMPLE_ESCAPES = {"n": 10, "t": 9, "r": 13, "a": 7, "b": 8, "f": 12, "v": 11, "0": 0,
                  "\\": 92, "'": 39, '"': 34, "?": 63}
ENCODING_PREFIXES = ("u8", "u", "U", "L")
RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^ ()\\\t\v\f\n]{0,16})\(')
IDENTIFIER_CHARACTER = re.compile(r"[A-Za-z0-9_]")


def decode_escapes(body):
    """The bytes of a literal's body between its quotes."""
    out = bytearray()
    at = 0
    while at < len(body):
        char = body[at]
        if char != "\\":
            out += char.encode("utf-8")
            at += 1
            continue
        kind = body[at + 1]
        if kind == "x":
            digits = re.match(r"[0-9A-Fa-f]+", body[at + 2:]).group(0)
            out.append(int(digits, 16) & 0xFF)
            at += 2 + len(digits)
        elif kind in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[at + 1:]).group(0)
            out.append(int(digits, 8) & 0xFF)
            at += 1 + len(digits)
        elif kind in "uU":
            width = 4 if kind == "u" else 8
            out += chr(int(body[at + 2:at + 2 + width], 16)).encode("utf-8")
            at += 2 + width
        else:
            out.append(SIMPLE_ESCAPES[kind])
            at += 2
    return bytes(out)


def word_before(source, at):
    """The identifier or number that ends right before `at`."""
    start = at
    while start > 0 and IDENTIFIER_CHARACTER.match(source[start - 1]):
        start -= 1
    return source[start:at]


def end_of_quoted(source, at, quote):
    """Where the quoted literal that opens at `at` ends, just after its closing quote."""
    at += 1
    while source[at] != quote:
        at += 2 if source[at] == "\\" else 1
    return at + 1


def skip_suffix(source, at):
    while at < len(source) and IDENTIFIER_CHARACTER.match(source[at]):
        at += 1
    return at


def texts_of(source):
    """Every text the file's string literals make, adjacent literals joined."""
    texts = []
    pieces = None  # the pieces of the text being joined, while only blanks follow it
    at = 0
    at_line_start = True
    while at < len(source):
        char = source[at]
        if char in " \t\r\f\v":
            at += 1
            continue
        if char == "\n":
            at_line_start = True
            at += 1
            continue
        if source.startswith("//", at):
            at = source.find("\n", at)
            at = len(source) if at < 0 else at
            continue
        if source.startswith("/*", at):
            at = source.index("*/", at + 2) + 2
            continue
        if char == "#" and at_line_start:
            # A directive runs to the end of its line, and on over escaped line ends.
            while at < len(source) and source[at] != "\n":
                at += 2 if source[at] == "\\" else 1
            continue
        at_line_start = False
        raw = RAW_STRING.match(source, at)
        if raw and (at == 0 or not IDENTIFIER_CHARACTER.match(source[at - 1])):
            closing = ")" + raw.group(1) + '"'
            end = source.index(closing, raw.end())
            body = source[raw.end():end].encode("utf-8")
            at = skip_suffix(source, end + len(closing))
            pieces = (pieces or []) + [body]
            continue
        if char == '"':
            word = word_before(source, at)
            end = end_of_quoted(source, at, '"')
            if word == "operator":  # a literal operator's name, no text
                at = skip_suffix(source, end)
                continue
            if word and word not in ENCODING_PREFIXES:
                raise ValueError(f"a quote right after '{word}'")
            pieces = (pieces or []) + [decode_escapes(source[at + 1:end - 1])]
            at = skip_suffix(source, end)
            continue
        if pieces is not None:
            texts.append(b"".join(pieces))
            pieces = None
        if char == "'":
            word = word_before(source, at)
            # A quote inside a number is a digit separator, as in 1'000.
            if word[:1].isdigit():
                at += 1
            else:
                at = end_of_quoted(source, at, "'")
            continue
        at += 1
    if pieces is not None:
        texts.append(b"".join(pieces))
    return texts


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as file:
            source = file.read()
        try:
            texts = texts_of(source)
        except (ValueError, IndexError, AttributeError, KeyError) as error:
            sys.exit(f"{path}: cannot read its literals: {error!r}")
        for text in texts:
            for line in text.decode("utf-8", errors="replace").split("\n"):
                print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
