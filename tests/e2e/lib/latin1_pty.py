#!/usr/bin/env python3
"""Runs a command on a pseudo-terminal of its own, the size of this one,
and passes its output on read as ISO-8859-1 and written as UTF-8, the way
luit does; so a UTF-8 terminal (a tmux pane) shows what a Latin-1 terminal
would. Keys go through as they are. Ends with the command's exit status.

  latin1_pty.py COMMAND [ARG...]
"""
import fcntl
import os
import select
import sys
import termios
import tty


def main():
    size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, size)
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.login_tty(slave)
        os.execvp(sys.argv[1], sys.argv[1:])
    os.close(slave)
    tty.setraw(0)
    while True:
        ready, _, _ = select.select([0, master], [], [])
        if 0 in ready:
            keys = os.read(0, 1024)
            if not keys:
                break
            os.write(master, keys)
        if master in ready:
            try:
                shown = os.read(master, 4096)
            except OSError:  # the command has ended and closed the terminal
                shown = b""
            if not shown:
                break
            os.write(1, shown.decode("latin-1").encode("utf-8"))
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
