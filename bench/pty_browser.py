"""The browser on a pseudo-terminal of 80 x 25, for the whole-process timings
of bench/: start it, wait for what it draws, and leave it with Q and E."""
import fcntl
import os
import pty
import select
import struct
import termios
import time


def start(argv, folder, drive_b):
    """Starts argv in folder with drive B: standing for drive_b; returns (pid, fd)."""
    env = dict(os.environ, TERM="xterm-256color", LANWEV_DRIVE_B=drive_b)
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execve(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_until(fd, needle, deadline, seen=b""):
    """What the browser has sent, read until it holds needle; TimeoutError past deadline."""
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


def leave(pid, fd):
    """Q, then E in the exit menu; waits for the browser to end."""
    os.write(fd, b"qe")
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
