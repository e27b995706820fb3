#!/usr/bin/env python3
"""Whole-process time to look a topic up in Lanternweaver, the figure to set
beside the diatheke peer: start the browser on a pseudo-terminal of 80 x 25,
move to the topic with the most records, press Return, wait until the count
line is drawn, then leave with Q and E. Median of several runs, in ms.

  lookup_time.py <lanternweaver> <data-folder> [runs]
"""
import os
import pty
import select
import statistics
import struct
import sys
import termios
import fcntl
import time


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


def read_until(fd, needle, seen, deadline):
    while needle not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError(needle)
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                raise TimeoutError(needle)
            if not chunk:
                raise TimeoutError(needle)
            seen += chunk
    return seen


def one_run(binary, folder, topic):
    env = dict(os.environ, TERM="xterm-256color", LANWEV_DRIVE_B="")
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execve(binary, [binary], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    deadline = start + 20
    seen = read_until(fd, b"press ESC to quit.", b"", deadline)
    os.write(fd, b"\x1bOB" * (topic - 1) + b"\r")
    read_until(fd, b"Scriptures found.", seen, deadline)
    elapsed = time.monotonic() - start
    os.write(fd, b"qe")
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed * 1000


def main():
    binary, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    topic = longest_topic(folder)
    times = [one_run(binary, folder, topic) for _ in range(runs)]
    print("%.3f" % statistics.median(times))


if __name__ == "__main__":
    main()
