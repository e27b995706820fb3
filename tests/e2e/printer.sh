#!/usr/bin/env bash
# Printers that take nothing, go away or hang: each ends in the printer error
# message, Esc brings the command bar back and the browser goes on. A FIFO
# without a reader, a FIFO whose reader stops reading and an `lp` that never
# ends all wait out the 10 s stall limit, side by side on tmux servers of
# their own. A FIFO whose reader goes is a failure at once; Esc during a wait
# for a reader brings the command bar back at once; what an `lp` leaves in
# its process group is ended with it; SIGTERM during a wait for a reader
# ends the browser with status 143 and the terminal restored; a printer file
# removed between two print-outs is made again.
#   printer.sh <lanternweaver> <source-dir>
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib/tmux.bash"
make_fixture

SOCKETS=()
HOLDERS=()
trap 'kill "${HOLDERS[@]}" 2>/dev/null || true; for s in "${SOCKETS[@]}" "$LW_SOCKET"; do tmux -L "$s" kill-server 2>/dev/null || true; done; rm -rf "$WORK"' EXIT
# start NAME [VAR=value...] -- command...: a browser on a server of its own, kept as $NAME
start() {
  local name=$1
  shift
  LW_SOCKET="none-$$"  # lw_start ends the server before; here none is to end
  lw_start "$@"
  SOCKETS+=("$LW_SOCKET")
  printf -v "$name" '%s' "$LW_SOCKET"
}
on() { LW_SOCKET=$1; }

MESSAGE='^Printer error!  Check status of your printer\.\.\. then press Esc and try again\.'
BAR='^ +New topic +Save to diskfile +Print Scriptures +Quit'
# print_topic_1: Return on the first topic, then P
print_topic_1() {
  wait_for 'Use cursor keys to select topic'
  t send-keys Enter
  wait_for 'Scriptures found'
  t send-keys p
}
# alive_after_message [seconds]: the message shows, Esc brings the bar back
alive_after_message() {
  wait_for "$MESSAGE" "${1:-5}"
  pane_dead && fail "the browser ended"
  t send-keys Escape
  wait_for "$BAR"
}

# Holds a FIFO open for reading with a full one-page pipe, so that nothing
# more goes in; "goes" closes it when $1.go appears, "stops" keeps it.
hold_fifo() {
  mkfifo "$1"
  python3 - "$1" "$2" <<'PY' &
import fcntl, os, sys, time
path, mode = sys.argv[1], sys.argv[2]
reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(reader, 1031, 4096)  # F_SETPIPE_SZ
writer = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
try:
    while True:
        os.write(writer, b"x" * 4096)
except BlockingIOError:
    pass
os.close(writer)
open(path + ".ready", "w").close()
deadline = time.time() + 60
while time.time() < deadline and not (mode == "goes" and os.path.exists(path + ".go")):
    time.sleep(0.05)
os.close(reader)
PY
  HOLDERS+=($!)
  wait_until 5 test -e "$1.ready" || fail "the FIFO holder did not start"
}
# holds_open PID FILE: the process has FILE open
holds_open() {
  local fd
  for fd in /proc/"$1"/fd/*; do [ "$(readlink "$fd")" = "$2" ] && return 0; done
  return 1
}
# waits_on_printer PID: the command bar has gone from row 1 (printing began)
# and the browser sleeps, which it then does only waiting for the printer
waits_on_printer() { ! screen | head -n 1 | grep -qE "$BAR" && sleeping "$1"; }
gone() { ! kill -0 "$1" 2>/dev/null; }

mkdir "$WORK/bin"
printf '#!/bin/sh\necho $$ >"%s/lp.pid"\nexec sleep 60\n' "$WORK" >"$WORK/bin/lp"
chmod +x "$WORK/bin/lp"

echo "== stalls: no reader, a reader that stops reading, an lp that hangs"
mkfifo "$WORK/lonely"
hold_fifo "$WORK/full" stops
start NOREADER LANWEV_PRINTER="$WORK/lonely" -- "$LW_BIN"
start STOPPED LANWEV_PRINTER="$WORK/full" -- "$LW_BIN"
start HANGING PATH="$WORK/bin:$PATH" -- env -u LANWEV_PRINTER "$LW_BIN"
for s in "$NOREADER" "$STOPPED" "$HANGING"; do on "$s"; print_topic_1; done
started=$SECONDS
on "$HANGING"
wait_for 'Press Esc to abort printing\.'
wait_for_file "$WORK/lp.pid" 2 "the fake lp did not run"
for s in "$NOREADER" "$STOPPED" "$HANGING"; do
  on "$s"
  screen | grep -qE "$MESSAGE" && fail "a stalled printer failed before its 10 s"
done
for s in "$NOREADER" "$STOPPED" "$HANGING"; do on "$s"; alive_after_message 15; done
[ $((SECONDS - started)) -ge 9 ] || fail "the stalls ended in $((SECONDS - started)) s, not 10"
wait_until 2 gone "$(cat "$WORK/lp.pid")" || fail "the hanging lp still runs"

echo "== a FIFO whose reader goes"
hold_fifo "$WORK/going" goes
start GOING LANWEV_PRINTER="$WORK/going" -- "$LW_BIN"
print_topic_1
# The reader goes while the browser holds the FIFO open to print.
wait_until 5 holds_open "$(pane_pid)" "$(realpath "$WORK")/going" || fail "the browser did not open the FIFO"
touch "$WORK/going.go"
alive_after_message 3

echo "== a printer file removed between two print-outs"
# printed FILE: until FILE holds a whole print-out (it ends in a form feed)
printed() { wait_until 5 ends_in_form_feed "$1" || fail "no whole print-out in $(basename "$1")"; }
ends_in_form_feed() { [ -s "$1" ] && [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" = 0c ]; }
start FILE LANWEV_PRINTER=printer.out -- "$LW_BIN"
print_topic_1
printed "$WORK/printer.out"
mv "$WORK/printer.out" "$WORK/first.out"
wait_for "$BAR"
t send-keys p
printed "$WORK/printer.out"
cmp -s "$WORK/printer.out" "$WORK/first.out" || fail "the second print-out is not in a new printer.out"
rm "$WORK/printer.out"
wait_for "$BAR"
t send-keys p
printed "$WORK/printer.out"
cmp -s "$WORK/printer.out" "$WORK/first.out" || fail "the third print-out is not in a new printer.out"

echo "== Esc while the printer waits for a reader"
start ESCAPED LANWEV_PRINTER="$WORK/lonely" -- "$LW_BIN"
print_topic_1
wait_until 5 waits_on_printer "$(pane_pid)" || fail "the browser does not wait for the printer"
t send-keys Escape
escaped=$(date +%s%N)
wait_for "$BAR" 1
[ $((($(date +%s%N) - escaped) / 1000000)) -lt 1000 ] || fail "Esc took more than a second"
read_before=$(bytes_read "$(pane_pid)")
t send-keys x                             # a key typed after the Esc is the command bar's again
wait_until 2 took_keys "$(pane_pid)" $((read_before + 1)) || fail "the x typed after Esc was not read"
screen | grep -qE "$BAR" || fail "the command bar went after Esc"
screen | grep -qE "$MESSAGE" && fail "Esc brought the printer error"

echo "== what lp leaves running in its group is ended after it"
mkdir "$WORK/leaving"
printf '#!/bin/sh
(sleep 1000 & echo $! >"%s/left.pid")
cat >/dev/null
' "$WORK" >"$WORK/leaving/lp"
chmod +x "$WORK/leaving/lp"
start LEAVING PATH="$WORK/leaving:$PATH" -- env -u LANWEV_PRINTER "$LW_BIN"
print_topic_1
wait_for "$BAR" 5
wait_for_file "$WORK/left.pid" 1 "the lp script did not start its child"
left=$(cat "$WORK/left.pid")
if ! wait_until 1 ended "$left"; then
  kill "$left"
  fail "the child the lp script left still runs after the print-out"
fi

echo "== SIGTERM while the printer waits for a reader"
tty_wrapper
start WRAPPED LANWEV_PRINTER="$WORK/lonely" -- bash "$WORK/wrap.sh" "$LW_BIN"
print_topic_1
pid=$(browser_pid 0)
wait_until 5 waits_on_printer "$pid" || fail "the browser does not wait for the printer"
kill -TERM "$pid"
wrapped_end 143 SIGTERM
wait_until 1 pane_says '#{cursor_flag}' 1 || fail "the cursor is hidden after SIGTERM"
echo "PASS"
