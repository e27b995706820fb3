#!/usr/bin/env python3
"""Writes the coverage rows of README.md from the bundled sets' own files, as the BundledSets
test counts them: the index's topics, the data file's reference lines and records, and the
topic list's report of the sections shown. `make data` runs it after rebuilding the sets."""
import pathlib
import re
import sys

top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")


def figures(folder):
    index = (folder / "LANWEV.INX").read_bytes()
    data = (folder / "LANWEV.DTA").read_bytes()
    topics = sum(1 for line in index.split(b"\r\n") if line.strip())
    scriptures = sum(1 for r in range(0, len(data), 50) if b"\xff" in data[r:r + 50])
    report = re.search(r"([0-9]+ of [0-9]+) sections shown", (folder / "topics.txt").read_text())
    return f"{topics} | {scriptures} | {len(data) // 50} | {report.group(1)}"


readme = top / "README.md"
text = readme.read_text()
for label, folder in (("`data/`", top / "data"), ("`data/web/`", top / "data" / "web")):
    text = re.sub(r"(\(" + re.escape(label) + r"\) \| )[^\n]*( \|\n)",
                  lambda m: m.group(1) + figures(folder) + m.group(2), text, count=1)
readme.write_text(text)
