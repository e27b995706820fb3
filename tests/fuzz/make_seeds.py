#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def record(text):
    return text.encode("latin-1")[:50].ljust(50, b" ")


def reference(text):
    return record("\xff" + text)


# Index: key count, keys, then the index bytes.
DOWN, UP, PGDN, PGUP, HOME, END = range(6)
index_seeds = {
    "plain": b"Faith|120|131\r\nHope|1|4\r\nLove|5|9\r\n",
    "quoted": b'"Faith, hope"|1|2\r\n  Grace |3|4  \r\n"multi\r\nline"|5|6,Peace|7|8\r\n',
    "numbers": b"A|&H10|&O17\r\nB|&7|1.5E1\r\nC|12.5|13.5\r\nD|1 2|99999\r\nE|-40000|2D2\r\n",
    "line_ends": b"LF only|1|2\nstill one|3|4\n\r\nCR|5|6\r\x1aafter eof|1|1\r\n",
    "blanks_at_end": b"One|1|1\r\n\r\n   \r\nTwo|2|2\r\n   ",
    "long_names": b"A name of thirty characters..|1|1\r\nExactly twenty chars|2|2\r\n|3|3\r\n",
}
keys = bytes([DOWN, DOWN, END, PGUP, UP, PGDN, HOME])
for name, body in index_seeds.items():
    write("index", name, bytes([len(keys)]) + keys + body)
many = b"".join(b"Topic %d|%d|%d\r\n" % (i, i, i + 2) for i in range(1, 231))
write("index", "many_topics", bytes([6, END, DOWN, PGUP, PGUP, UP, PGDN]) + many)
write("index", "few_topics", bytes([4, END, PGDN, DOWN, UP]) + b"a|1|1\r\nb|2|2\r\nc|3|3\r\n")

# Passage: topic count, ranges, key count, keys, then the data file.
RETURN, KDOWN, KUP, KPGDN, KPGUP, KHOME, KEND, N, ESC, Q, LEFT, X = range(12)


def passage(ranges, keys, data):
    head = bytes([len(ranges) - 1])
    for first, last in ranges:
        head += struct.pack("<hh", first, last)
    return head + bytes([len(keys)]) + bytes(keys) + data


data = b"".join(
    reference("Gen 1:%d In the beginning" % i) + record("text goes on here") + record("and ends < here")
    for i in range(1, 80)
)
write("passage", "long", passage([(1, 199), (5, 5)], [RETURN, KDOWN, KPGDN, KPGDN, KUP, KEND, KPGUP, KHOME], data))
write("passage", "worked_45", passage([(1, 44)], [RETURN] + [KDOWN] * 6 + [KPGDN, KDOWN, KUP, KPGDN, KPGUP, KPGUP, KPGDN, KPGDN, KEND, KHOME], data))
write("passage", "short_then_new", passage([(9, 8), (1, 12)], [RETURN, N, KDOWN, RETURN, KPGUP, ESC, Q, ESC, RETURN], data))
write("passage", "past_end", passage([(18, 25), (21, 40)], [RETURN, N, KDOWN, RETURN, KEND], data[:1000] + b"tail"))
write("passage", "bad_record", passage([(0, 0), (2, 3)], [RETURN, ESC, KDOWN, RETURN, KDOWN], data[:500]))
write("passage", "edge_32767", passage([(32700, 32767)], [RETURN, KEND, KHOME], data[:200]))

# Line editor: row, column, prompt length, prompt, keys.
prompt = b"Input drive/path for LANWEV data files: "
write("line_editor", "path", bytes([0, 0, len(prompt)]) + prompt + b"C:\\TOPICS\\\r")
write("line_editor", "edits", bytes([24, 70, 5]) + b"Name:" + b"abc\x08\x08d\x1bxyz\xf0\x4b\xf0\x48q\r")
write("line_editor", "long", bytes([10, 1, 0]) + b"x" * 300 + b"\x08" * 3 + b"\r")

# Key decoder: a mode byte (bit 0 UTF-8, bit 1 typing mode), then bytes.
write("key_decoder", "raw_utf8", b"\x01" + b"ab\r\n\x1b[A\x1bOB\x1b[5~\x1b[1;5C\x1b\xfe\x1bx\x1b[<0;3;4M\xc3\xa9\xe2\x95\x90\xff\x00\x7f")
write("key_decoder", "raw_latin", b"\x00" + b"q\x1b[6~\xe9\x1b\x1b\xfe\x1bO\xfe\x1b[21~\x1b[99;9Z")
write("key_decoder", "typed_utf8", b"\x03" + bytes(range(0x80, 0x80 + 26)) + b"Hello[O")
write("key_decoder", "typed_latin", b"\x02" + bytes([0x82, 0x20, 0x2f, 0x96, 0x97, 0x3b, 0x82, 0x82]))
