#!/usr/bin/env bash
# In an 80 x 25 tmux pane: L, r and H on the exit menu start the stand-in
# companion programs of tests/fixtures/companions, found case-blind in the
# current folder. Each must run in place of the browser (the shell sees the
# companion's exit status), on a restored terminal, with the browser's own
# arguments after its name. A companion that cannot be run, found so before
# or only by the exec (a script without "#!"), or a script its user cannot
# read, is reported by the file/device error handler instead, and the browser
# goes on as before.
set -euo pipefail
export LC_ALL=C
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
WORK=$(realpath "$WORK")

printf 'Faith|1|1\r\n' >"$WORK/LANWEV.INX"
printf '%-50.50s' 'Now faith is the substance of things hoped for' >"$WORK/LANWEV.DTA"
# Names in other cases than the menu asks for.
cp "$LW_SRC/tests/fixtures/companions/VORDA.EXE" "$WORK/VORDA.EXE"
cp "$LW_SRC/tests/fixtures/companions/LANWEV.EXE" "$WORK/lanwev.exe"
cp "$LW_SRC/tests/fixtures/companions/KESMA.EXE" "$WORK/Kesma.Exe"

# start ARGUMENT...   the browser with these arguments, at its exit menu; the
# shell notes the exit status of what ran in the pane.
start() {
  rm -f "$WORK/rc" "$WORK/companion.log" "$WORK/modes"
  {
    echo '#!/bin/sh'
    printf '%q' "$LW_BIN"
    [ $# -eq 0 ] || printf ' %q' "$@"
    printf '\necho $? >%q\n' "$WORK/rc"
    # The terminal's modes once the program in the pane has ended.
    printf 'stty -a | tr " ;" "\\n\\n" | grep -x -e icanon -e -icanon -e echo -e -echo | tr "\\n" " " >%q\n' \
      "$WORK/modes"
    printf 'exec sleep 60\n'
  } >"$WORK/run.sh"
  chmod +x "$WORK/run.sh"
  lw_start LANG=C.UTF-8 LC_ALL=C.UTF-8 -- "$WORK/run.sh"
  wait_for 'Use cursor keys to select topic'
  t send-keys Escape
  wait_for 'Press  ESC  to return to Lanternweaver Program\.'
}

# check_launch KEY FILE ARGUMENT...   KEY starts FILE, handing it the arguments
check_launch() {
  local key=$1 file=$2
  shift 2
  start "$@"
  t send-keys "$key"
  wait_for_file "$WORK/rc" 10 "key $key: the pane's program did not end"
  [ "$(cat "$WORK/rc")" = 3 ] || fail "key $key: status $(cat "$WORK/rc"), expected the companion's 3"
  [ -f "$WORK/companion.log" ] || fail "key $key: no companion ran"
  # The file started, the arguments one a line, the terminal modes.
  {
    realpath "$(head -n 1 "$WORK/companion.log")"
    tail -n +2 "$WORK/companion.log"
  } >"$WORK/got.log"
  {
    echo "$WORK/$file"
    for a in "$@"; do echo "$a"; done
    echo 'icanon echo '
  } >"$WORK/expected.log"
  cmp -s "$WORK/got.log" "$WORK/expected.log" || {
    echo "---- expected ----" >&2
    cat "$WORK/expected.log" >&2
    echo "---- got ----" >&2
    cat "$WORK/companion.log" >&2
    fail "key $key: the companion was not started as expected"
  }
}

check_launch L VORDA.EXE
check_launch r lanwev.exe --mono 'two words'
check_launch H Kesma.Exe -x

# Not executable: the file/device error handler reports it; Esc restarts.
chmod 644 "$WORK/VORDA.EXE"
start
t send-keys l
wait_for '^File device error\.\.\. check, press Esc and try again!'
[ ! -e "$WORK/companion.log" ] || fail "a companion ran"
t send-keys Escape
wait_for 'Use cursor keys to select topic'
if screen | grep -q 'Press  ESC  to return'; then fail "the exit menu is still shown"; fi
[ ! -e "$WORK/rc" ] || fail "the browser ended"

# A script without "#!" is no program: the exec fails, the browser takes the
# terminal back and reports it; after Esc another companion starts as ever,
# and a signal still ends the browser with the terminal restored.
printf 'echo "not a program"\n' >"$WORK/VORDA.EXE"
chmod 755 "$WORK/VORDA.EXE"
start
t send-keys l
wait_for '^File device error\.\.\. check, press Esc and try again!'
wait_for 'Topic Index'  # the rest of the screen is the browser's again
[ ! -e "$WORK/rc" ] || fail "the browser ended when the exec failed"
t send-keys Escape
wait_for 'Use cursor keys to select topic'
t send-keys Escape
wait_for 'Press  ESC  to return to Lanternweaver Program\.'
t send-keys H
wait_for_file "$WORK/rc" 10 "KESMA.EXE did not run after the failed exec"
[ "$(cat "$WORK/rc")" = 3 ] || fail "status $(cat "$WORK/rc") after the failed exec, expected 3"
[ "$(tail -n 1 "$WORK/companion.log")" = 'icanon echo ' ] || fail "KESMA.EXE got a raw terminal"

start
t send-keys l
wait_for '^File device error\.\.\. check, press Esc and try again!'
t send-keys Escape
wait_for 'Use cursor keys to select topic'
pid=$(browser_pid 0)
kill -TERM "$pid"
wait_for_file "$WORK/modes" 10 "SIGTERM did not end the browser after the failed exec"
[ "$(cat "$WORK/rc")" = 143 ] || fail "status $(cat "$WORK/rc") after SIGTERM"
[ "$(cat "$WORK/modes")" = 'icanon echo ' ] || fail "SIGTERM after the failed exec left the terminal raw"
# A script that its user may run but not read (mode 0711, another's): its
# interpreter could not open it, so the launch fails before the browser ends.
# A compiled program of that mode runs as ever.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  chmod 755 "$WORK"
  cp "$LW_SRC/tests/fixtures/companions/VORDA.EXE" "$WORK/VORDA.EXE"
  cp "$(type -P true)" "$WORK/Kesma.Exe"
  chmod 711 "$WORK/VORDA.EXE" "$WORK/Kesma.Exe"
  as_nobody() {
    local real=$LW_BIN
    LW_BIN=setpriv
    start --reuid=65534 --regid=65534 --clear-groups "$real"
    LW_BIN=$real
  }
  as_nobody
  t send-keys l
  wait_for '^File device error\.\.\. check, press Esc and try again!'
  [ ! -e "$WORK/rc" ] || fail "the browser ended for a script it cannot read"
  t send-keys Escape
  wait_for 'Use cursor keys to select topic'
  as_nobody
  t send-keys h
  wait_for_file "$WORK/rc" 10 "a compiled companion of mode 0711 did not run"
  [ "$(cat "$WORK/rc")" = 0 ] || fail "the compiled companion of mode 0711: status $(cat "$WORK/rc")"
else
  echo "skipped: companions another user cannot read (needs root and setpriv)"
fi
echo "ok"
