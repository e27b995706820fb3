#!/usr/bin/env bash
# In an 80 x 25 tmux pane, with the browser's standard error sent to a file:
# row 1 keeps its messages, and the causes of the run's failures follow on
# standard error once the browser has ended, one line each, whether it ends
# by E, by a companion program or by a signal. A run without failures leaves
# nothing there.
set -euo pipefail
export LC_ALL=C
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
WORK=$(realpath "$WORK")

printf 'Faith|1|1\r\n' >"$WORK/LANWEV.INX"
printf '\377%-49.49s' 'Heb 11:1 Now faith is the substance' >"$WORK/LANWEV.DTA"
mkdir "$WORK/bin"  # a PATH without lp

# start   the browser at its topic list, on a PATH without lp and with no
# LANWEV_PRINTER; its standard error goes to err.txt
start() {
  rm -f "$WORK/rc" "$WORK/err.txt" "$WORK/companion.log"
  printf '#!/bin/sh\nunset LANWEV_PRINTER\nPATH=%q %q 2>%q\necho $? >%q\nexec sleep 60\n' \
    "$WORK/bin" "$LW_BIN" "$WORK/err.txt" "$WORK/rc" >"$WORK/run.sh"
  chmod +x "$WORK/run.sh"
  lw_start -- "$WORK/run.sh"
  wait_for 'Use cursor keys to select topic'
}

wait_for_end() { wait_for_file "$WORK/rc" 10 "the browser did not end"; }
top_left_is() { [ "$(screen | sed -n 1p)" = "$1" ]; }

# Fails unless err.txt holds exactly the lines given, as extended regular expressions.
err_lines_are() {
  local got expected=$#
  got=$(wc -l <"$WORK/err.txt")
  [ "$got" -eq "$expected" ] || {
    cat "$WORK/err.txt" >&2
    fail "standard error holds $got lines, expected $expected"
  }
  local n=0
  for pattern in "$@"; do
    n=$((n + 1))
    sed -n "${n}p" "$WORK/err.txt" | grep -qE -- "^$pattern\$" || {
      cat "$WORK/err.txt" >&2
      fail "line $n of standard error does not match /$pattern/"
    }
  done
}

# fail_save NAME   S, the name, Return: the file/device error, then Esc
fail_save() {
  keys Enter
  keys s
  t send-keys -l "$1"
  t send-keys Enter
  wait_for '^File device error\.\.\. check, press Esc and try again!'
  keys Escape
  wait_for 'Use cursor keys to select topic'
}

SAVE_LINE="lanternweaver: $WORK/missing/t\\.txt: No such file or directory"
LP_LINE='lanternweaver: lp: command not found'

# A clean run: a save that works, then E. Nothing on standard error.
start
keys Enter
keys s
t send-keys -l 'good.txt'
t send-keys Enter
keys Escape Escape e
wait_for_end
[ "$(cat "$WORK/rc")" = 0 ] || fail "status $(cat "$WORK/rc") after E"
[ -s "$WORK/good.txt" ] || fail "the clean run's save wrote nothing"
err_lines_are

# A save into a missing folder and a print through a missing lp, then E.
start
fail_save "$WORK/missing/t.txt"
keys Enter
keys p
wait_for '^Printer error!  Check status of your printer\.\.\. then press Esc and try again\.'
keys Escape
# Row 1 is back to the command bar; nothing was written while the screen showed.
wait_for '^ +New topic +Save to diskfile'
[ ! -s "$WORK/err.txt" ] || fail "standard error was written while the browser ran"
keys Escape Escape e
wait_for_end
err_lines_are "$SAVE_LINE" "$LP_LINE"

# Seven failures: only the last five are told, oldest first.
start
for i in 1 2 3 4 5 6 7; do fail_save "$WORK/missing/$i"; done
keys Escape e
wait_for_end
err_lines_are \
  "lanternweaver: $WORK/missing/3: No such file or directory" \
  "lanternweaver: $WORK/missing/4: No such file or directory" \
  "lanternweaver: $WORK/missing/5: No such file or directory" \
  "lanternweaver: $WORK/missing/6: No such file or directory" \
  "lanternweaver: $WORK/missing/7: No such file or directory"

# Ended by a signal: the causes follow the restored terminal.
start
fail_save "$WORK/missing/t.txt"
pid=$(browser_pid 0)
kill -TERM "$pid"
wait_for_end
[ "$(cat "$WORK/rc")" = $((128 + 15)) ] || fail "status $(cat "$WORK/rc") after SIGTERM"
err_lines_are "$SAVE_LINE"

# Ended by a companion: the causes are written before it starts, and the
# companion starts at the top left of a cleared screen.
cat >"$WORK/VORDA.EXE" <<'SH'
#!/bin/sh
echo "companion running"
exit 3
SH
chmod +x "$WORK/VORDA.EXE"
start
fail_save "$WORK/missing/t.txt"
keys Escape l
wait_for_end
[ "$(cat "$WORK/rc")" = 3 ] || fail "status $(cat "$WORK/rc"), expected the companion's 3"
err_lines_are "$SAVE_LINE"
wait_until 2 top_left_is "companion running" || fail "the companion's output is not at the top left"
if screen | grep -q 'LANTERNWEAVER'; then fail "the browser's screen was not cleared"; fi
# A terminal type holding an escape sequence is refused with the sequence
# shown escaped, never sent raw.
rm -f "$WORK/rc" "$WORK/err.txt"
printf '#!/bin/sh\nTERM="$(printf "\\033[31mred\\007")" %q 2>%q\necho $? >%q\nexec sleep 60\n' \
  "$LW_BIN" "$WORK/err.txt" "$WORK/rc" >"$WORK/run.sh"
lw_start -- "$WORK/run.sh"
wait_for_end
[ "$(cat "$WORK/rc")" = 1 ] || fail "status $(cat "$WORK/rc") for a bad TERM"
err_lines_are 'lanternweaver: unknown terminal type TERM=\\x1b\[31mred\\x07'
echo "ok"
