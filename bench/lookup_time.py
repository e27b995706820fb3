#!/usr/bin/env python3
"""Whole-process time to look a topic up in Lanternweaver, the figure to set
beside the diatheke peer: start the browser on a pseudo-terminal of 80 x 25,
move to the topic with the most records, press Return, wait until the count
line is drawn, then leave with Q and E. Median of several runs, in ms.

  lookup_time.py <lanternweaver> <data-folder> [runs]
"""
import os
import statistics
import sys
import time

import pty_browser


def longest_topic(folder):
    best, best_n = 1, -1
    with open(os.path.join(folder, "LANWEV.INX"), "rb") as f:
        for i, line in enumerate(f.read().split(b"\r\n"), 1):
            parts = line.split(b"|")
            if len(parts) >= 3:
                try:
                    n = int(parts[2]) - int(parts[1])
                except ValueError:
                    continue
                if n > best_n:
                    best, best_n = i, n
    return best


def one_run(binary, folder, topic):
    start = time.monotonic()
    pid, fd = pty_browser.start([binary], folder, "")
    deadline = start + 20
    seen = pty_browser.read_until(fd, b"press ESC to quit.", deadline)
    os.write(fd, b"\x1bOB" * (topic - 1) + b"\r")
    pty_browser.read_until(fd, b"Scriptures found.", deadline, seen)
    elapsed = time.monotonic() - start
    pty_browser.leave(pid, fd)
    return elapsed * 1000


def main():
    binary, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    topic = longest_topic(folder)
    times = [one_run(binary, folder, topic) for _ in range(runs)]
    print("%.3f" % statistics.median(times))


if __name__ == "__main__":
    main()
