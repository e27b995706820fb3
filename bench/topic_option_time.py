#!/usr/bin/env python3
"""Whole-process time of `lanternweaver --topic NAME` to the drawn passage,
beside a plain start to the first screen on the bundled set: each started
on a pseudo-terminal of 80 x 25 with drive B: standing for a folder that
holds the bundled set and the series (in volumes/). Medians of several
runs, in ms.

  topic_option_time.py <lanternweaver> <drive-b-folder> <name> [runs]
  prints: <plain start ms> <--topic ms>
"""
import os
import statistics
import sys
import time

import pty_browser


def one_run(argv, drive_b, needle):
    start = time.monotonic()
    pid, fd = pty_browser.start(argv, "/", drive_b)
    pty_browser.read_until(fd, needle, start + 20)
    elapsed = time.monotonic() - start
    pty_browser.leave(pid, fd)
    return elapsed * 1000


def main():
    binary, drive_b, name = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 9
    # One of each in turn, so that a change in the machine's load falls on both.
    plain, topic = [], []
    for _ in range(runs):
        plain.append(one_run([binary], drive_b, b"press ESC to quit."))
        topic.append(one_run([binary, "--topic", name], drive_b, b"Scriptures found."))
    print("%.3f %.3f" % (statistics.median(plain), statistics.median(topic)))


if __name__ == "__main__":
    main()
