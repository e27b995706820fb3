#!/usr/bin/env bash
# Waiting never spins the CPU; SIGTERM, SIGHUP and a terminal that goes
# away end the program within a second with the terminal restored, also
# after Ctrl-S, while the terminal takes no output, and when two come at
# once (the first wins, the causes are written); Ctrl-Z and fg suspend the
# program and bring its screen back whole.
#   signals.sh <lanternweaver> <source-dir>
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
make_fixture

# The browser under a shell that keeps the tty modes from before and after it
# and its exit status, then stays so the pane can be read.
tty_wrapper

# idle_cpu PID: fail when the process runs more than 50 ms in 1 s (5 %)
idle_cpu() {
  local before after
  before=$(cpu_ns "$1")
  sleep 1
  after=$(cpu_ns "$1")
  [ $((after - before)) -lt 50000000 ] ||
    fail "$2: the waiting browser used $(((after - before) / 1000000)) ms of CPU in 1 s"
}

# gone_within_a_second PID WHAT
gone_within_a_second() { wait_until 1 ended "$1" || fail "the browser still runs 1 s after $2"; }

echo "== no spin while waiting"
lw_start -- bash "$WORK/wrap.sh" "$LW_BIN"
wait_for 'Use cursor keys to select topic'
pid=$(browser_pid)
idle_cpu "$pid" "topic list"
keys Enter; wait_for 'Scriptures found'
idle_cpu "$pid" "command bar"
keys Escape Escape; wait_for 'Press  ESC  to return'
idle_cpu "$pid" "exit menu"
mkdir "$WORK/empty"
lw_start -- bash -c "cd '$WORK/empty' && exec '$LW_BIN'"
wait_for 'Input drive/path for LANWEV data files:'
idle_cpu "$(pane_pid)" "path prompt"

for sig in TERM HUP; do
  echo "== SIG$sig"
  rm -f "$WORK/status"
  lw_start -- bash "$WORK/wrap.sh" "$LW_BIN"
  wait_for 'Use cursor keys to select topic'
  pid=$(browser_pid)
  keys Enter; wait_for 'Scriptures found'
  kill -s "$sig" "$pid"
  gone_within_a_second "$pid" "SIG$sig"
  wrapped_end $((128 + $(kill -l "$sig"))) "SIG$sig"
  wait_until 1 pane_says '#{alternate_on}#{cursor_flag}#{keypad_cursor_flag}' 010 ||
    fail "screen modes after SIG$sig (alternate, cursor, keypad): $LW_GOT"
  rm -f "$WORK/stty.after"
done

echo "== Ctrl-S is no stop: keys still move the screen, and SIGTERM ends it"
rm -f "$WORK/status" "$WORK/stty.after"
lw_start -- bash "$WORK/wrap.sh" "$LW_BIN"
wait_for 'Use cursor keys to select topic'
pid=$(browser_pid)
t send-keys C-s
keys Down Down Enter
wait_for 'Scriptures found' 2
kill -TERM "$pid"
gone_within_a_second "$pid" "SIGTERM after Ctrl-S"
wrapped_end 143 "SIGTERM after Ctrl-S"
stty -F "$(t display-message -p '#{pane_tty}')" -a | tr ' ' '\n' | grep -qx ixon ||
  fail "output flow control is not back after the browser"

echo "== SIGTERM while the terminal takes no output"
rm -f "$WORK/status" "$WORK/stty.after"
lw_start -- bash "$WORK/wrap.sh" "$LW_BIN"
wait_for 'Use cursor keys to select topic'
pid=$(browser_pid)
tty=$(t display-message -p '#{pane_tty}')
flow() { python3 -c 'import os, sys, termios; termios.tcflow(os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY), getattr(termios, sys.argv[2]))' "$tty" "$1"; }
flow TCOOFF
read_before=$(bytes_read "$pid")
t send-keys Enter                         # the passage cannot be sent: the update waits
wait_until 5 took_keys "$pid" $((read_before + 1)) || fail "Return was not read while output was off"
kill -TERM "$pid"
gone_within_a_second "$pid" "SIGTERM during a write that waits"
flow TCOON
wrapped_end 143 "SIGTERM during a write that waits"

echo "== SIGTERM and SIGHUP at once: the first ends it, the causes are written"
for gap in 0 0.2; do
  rm -f "$WORK/status" "$WORK/stty.after" "$WORK/stderr"
  lw_start LANWEV_PRINTER="$WORK/no-such-folder/lpt1" -- \
    bash "$WORK/wrap.sh" bash -c 'exec "$0" 2>"$1"' "$LW_BIN" "$WORK/stderr"
  wait_for 'Use cursor keys to select topic'
  pid=$(browser_pid)
  keys Enter; wait_for 'Scriptures found'
  keys p; wait_for '^Printer error!'
  keys Escape; wait_for 'New topic'
  kill -TERM "$pid"
  sleep "$gap"
  kill -HUP "$pid" 2>/dev/null || true
  gone_within_a_second "$pid" "SIGTERM and SIGHUP"
  # Back to back both may be held when the browser looks, and the system
  # hands them over in its own order; a moment apart, SIGTERM is the first.
  if [ "$gap" = 0 ]; then
    case "$(cat "$WORK/status" 2>/dev/null)" in 143 | 129) ;; *) fail "SIGTERM and SIGHUP: status $(cat "$WORK/status")" ;; esac
    wrapped_end "$(cat "$WORK/status")" "SIGTERM and SIGHUP"
  else
    wrapped_end 143 "SIGTERM, then SIGHUP"
  fi
  grep -qx "lanternweaver: $WORK/no-such-folder/lpt1: No such file or directory" "$WORK/stderr" ||
    fail "SIGTERM and SIGHUP: the causes are not written: $(cat "$WORK/stderr")"
  wait_until 1 pane_says '#{alternate_on}#{cursor_flag}#{keypad_cursor_flag}' 010 ||
    fail "screen modes after SIGTERM and SIGHUP: $LW_GOT"
done

echo "== the terminal goes away"
lw_start -- "$LW_BIN"
wait_for 'Use cursor keys to select topic'
pid=$(pane_pid)
t kill-server
gone_within_a_second "$pid" "its terminal closed"

echo "== Ctrl-Z and fg"
lw_start -- bash --norc --noprofile -i
t send-keys "PS1='$ '; cd '$WORK' && '$LW_BIN'" Enter
wait_for 'Use cursor keys to select topic'
keys Down Down Enter
wait_for 'Scriptures found'
keys NPage
before=$(t capture-pane -p -N -e)
t send-keys C-z
wait_for 'Stopped'
[ "$(t display-message -p '#{alternate_on}#{cursor_flag}')" = 01 ] || fail "the terminal is not restored while suspended"
t send-keys "stty -a | grep -o -- '-\?icanon'" Enter
wait_for '^icanon'
t send-keys "fg" Enter
wait_until 5 pane_shows "$before" || fail "the screen did not come back whole after fg"
keys Up                                   # and the browser reads keys again
text_is 4 27 45 "line 20 of topic 3 "
keys Escape Escape e
wait_for '^\$ *$'
t send-keys 'echo status=$?' Enter           # the status fg returned: the browser's
wait_for '^status=0'
echo "PASS"
