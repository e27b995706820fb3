#!/usr/bin/env python3
"""Reads a `tmux capture-pane -e -p` dump into cells and answers questions
about them, in PC colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red,
5 magenta, 6 brown, 7 light grey, 8 to 15 their bright forms; "d" for the
terminal's default, "d+" for the default in bold). A bold foreground below 8
counts as its bright form; reverse video shows as a leading "r:".

  cells.py DUMP text ROW FIRST LAST     the characters of columns FIRST..LAST
  cells.py DUMP attr ROW FIRST LAST     each distinct "fg/bg" of the text's own cells
                                        there (blanks show no foreground, and a
                                        terminal may erase them without bold)
  cells.py DUMP bg ROW FIRST LAST       each distinct background of those columns
                                        ("r:" before it where reversed)
  cells.py DUMP grid                    every row as text and as colours
  cells.py DUMP check                   checks from standard input, one a line:
                                        KIND<tab>ROW<tab>FIRST<tab>LAST<tab>EXPECTED
                                        (KIND text, attr or bg); prints each miss
"""
import re
import sys

ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]
# Line drawing through the terminal's alternate character set (between SO
# and SI), as the box characters it draws.
ACS = {"l": "┌", "k": "┐", "m": "└", "j": "┘", "q": "─", "x": "│", "t": "├", "u": "┤",
       "v": "┴", "w": "┬", "n": "┼", "a": "▒", "0": "█", "~": "·"}
SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def parse(dump):
    rows = []
    # capture-pane sends only changes, so a line starts in the colours the
    # line before it ended in.
    fg = bg = None
    bold = reverse = acs = False
    for line in dump.split("\n")[:25]:
        cells = []
        pos = 0
        while pos < len(line):
            if line[pos] in "\x0e\x0f":
                acs = line[pos] == "\x0e"
                pos += 1
                continue
            m = SGR.match(line, pos)
            if m:
                params = [int(p) if p else 0 for p in re.split("[;:]", m.group(1))] or [0]
                i = 0
                while i < len(params):
                    p = params[i]
                    if p == 0:
                        fg = bg = None
                        bold = reverse = False
                    elif p == 1:
                        bold = True
                    elif p == 22:
                        bold = False
                    elif p == 7:
                        reverse = True
                    elif p == 27:
                        reverse = False
                    elif 30 <= p <= 37:
                        fg = ANSI_TO_PC[p - 30]
                    elif 90 <= p <= 97:
                        fg = ANSI_TO_PC[p - 90] + 8
                    elif 40 <= p <= 47:
                        bg = ANSI_TO_PC[p - 40]
                    elif 100 <= p <= 107:
                        bg = ANSI_TO_PC[p - 100] + 8
                    elif p == 39:
                        fg = None
                    elif p == 49:
                        bg = None
                    elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                        n = params[i + 2]
                        colour = ANSI_TO_PC[n % 8] + (8 if 8 <= n < 16 else 0) if n < 16 else n
                        if p == 38:
                            fg = colour
                        else:
                            bg = colour
                        i += 2
                    i += 1
                pos = m.end()
                continue
            f = fg
            if bold and f is not None and f < 8:
                f += 8
            elif bold and f is None:
                f = "d+"
            ch = ACS.get(line[pos], line[pos]) if acs else line[pos]
            cells.append((ch, f, bg, reverse))
            pos += 1
        cells += [(" ", None, None, False)] * (80 - len(cells))
        rows.append(cells)
    rows += [[(" ", None, None, False)] * 80] * (25 - len(rows))
    return rows


def name(c):
    return "d" if c is None else str(c)


def attr(c):
    return ("r:" if c[3] else "") + name(c[1]) + "/" + name(c[2])


def answer(grid, what, row, first, last):
    cells = grid[row - 1][first - 1:last]
    if what == "text":
        return "".join(c[0] for c in cells)
    if what == "attr":
        cells = [c for c in cells if c[0] != " "]
        if not cells:
            return "(only blanks)"
    seen = []
    for c in cells:
        a = ("r:" if c[3] else "") + name(c[2]) if what == "bg" else attr(c)
        if a not in seen:
            seen.append(a)
    return " ".join(seen)


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        grid = parse(f.read())
    what = sys.argv[2]
    if what == "grid":
        for row in grid:
            print("".join(c[0] for c in row))
            print(" ".join(attr(c) for c in row))
    elif what == "check":
        misses = 0
        for line in sys.stdin.read().split("\n"):
            if not line:
                continue
            kind, row, first, last, expected = line.split("\t")
            got = answer(grid, kind, int(row), int(first), int(last))
            if got != expected:
                misses += 1
                print("row %s columns %s-%s: expected %s '%s', got '%s'" % (row, first, last, kind, expected, got))
        sys.exit(1 if misses else 0)
    else:
        print(answer(grid, what, *(int(a) for a in sys.argv[3:6])))


if __name__ == "__main__":
    main()
