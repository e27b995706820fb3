#!/usr/bin/env bash
# The start-up screen in an 80 x 25 tmux pane: the title bar on row 2, the
# status line on row 25 and the highlight bar's colours; then the refusals
# that come before anything is drawn (input not a terminal, TERM=dumb).
set -euo pipefail
export LC_ALL=C
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"

if [ -f "$LW_SRC/data/LANWEV.INX" ] && [ -f "$LW_SRC/data/LANWEV.DTA" ]; then
  cp "$LW_SRC/data/LANWEV.INX" "$LW_SRC/data/LANWEV.DTA" "$WORK/"
else
  make_fixture
fi
STATUS='Use cursor keys to select topic then press Return or press ESC to quit.'

for locale in C.UTF-8 C; do
  lw_start LANG=$locale LC_ALL=$locale -- "$LW_BIN"
  wait_for "$STATUS"
  screen | sed -n 2p | grep -q ' LANTERNWEAVER ' || fail "$locale: no title bar on row 2"
  [ "$(screen | sed -n 25p | sed "s/ *$//")" = "     $STATUS" ] || fail "$locale: row 25 is not the status line"
  attr_is 4 2 22 '0/7'  # black on light grey
  attr_is 5 3 3 '15/4'  # a name, white on red
done

# Without colours the bar is reverse video.
lw_start LANG=C.UTF-8 NO_COLOR=1 -- "$LW_BIN"
wait_for "$STATUS"
t capture-pane -p -N -e | sed -n 4p | grep -q $'\e\\[7m' || fail "NO_COLOR: the bar is not reverse video"

# Standard input not a terminal: one line on standard error, status 1.
status=0
(cd "$WORK" && "$LW_BIN" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
[ "$status" = 1 ] || fail "input not a terminal: status $status"
[ "$(wc -l <"$WORK/err")" = 1 ] && grep -q '^lanternweaver: .*not a terminal' "$WORK/err" ||
  fail "input not a terminal: message '$(cat "$WORK/err")'"
[ ! -s "$WORK/out" ] || fail "input not a terminal: something was written to standard output"

# A terminal that cannot address the cursor: the message, status 1, nothing drawn.
lw_start TERM=dumb -- sh -c '"$0" 2>"$1"; echo $? >"$2"' "$LW_BIN" "$WORK/dumb.err" "$WORK/dumb.status"
wait_for_file "$WORK/dumb.status" 5 "TERM=dumb: the browser did not end"
[ "$(cat "$WORK/dumb.status" 2>/dev/null)" = 1 ] || fail "TERM=dumb: status $(cat "$WORK/dumb.status" 2>/dev/null)"
grep -q '^lanternweaver: .*cannot address the cursor' "$WORK/dumb.err" || fail "TERM=dumb: no message"
[ -z "$(screen | grep -v '^Pane is dead' | tr -d ' \n')" ] || fail "TERM=dumb: something was drawn"
echo "start_up: ok"
