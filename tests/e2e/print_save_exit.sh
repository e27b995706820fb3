#!/usr/bin/env bash
# In an 80 x 25 tmux pane: a failing printer is reported; then a topic is
# printed to a file printer, appended to a text file that ends in an
# end-of-file mark, and the browser left through "Exit to DOS". The printed
# and saved bytes are built here from the layout rules; the exit status must
# be 0 with the farewell box left on screen.
set -euo pipefail
export LC_ALL=C
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"

wait_for_bytes() {  # FILE EXPECTED-FILE [seconds]
  wait_until "${3:-10}" same_bytes "$1" "$2" && return
  echo "---- expected ----" >&2
  od -c "$2" | tail -n 20 >&2
  echo "---- got ----" >&2
  { [ -f "$1" ] && od -c "$1" | tail -n 20; } >&2 || echo "(no file)" >&2
  fail "$(basename "$1") does not hold the expected bytes"
}
same_bytes() { [ -f "$1" ] && cmp -s "$1" "$2"; }

# Data: "Faith" is records 1 to 3, two of them references (byte 255 first).
record() { printf '%-50.50s' "$1"; }
reference() { printf '\377%-49.49s' "$1"; }
R1='Heb 11:1 Now faith is the substance'
P2='of things hoped for, the evidence of things'
R3='Rom 10:17 So then faith cometh by hearing'
printf 'Faith|1|3\r\nHope|4|4\r\n' >"$WORK/LANWEV.INX"
{
  reference "$R1"
  record "$P2"
  reference "$R3"
  record 'Hope maketh not ashamed'
} >"$WORK/LANWEV.DTA"

# The print-out: header, empty line, each line indented by 14 with its marker
# blanked and an empty line before each reference, then a form feed.
{
  printf '%9sTopic:  Faith\r\n' ''
  printf '\r\n'
  printf '\r\n%14s %-49.49s   \r\n' '' "$R1"
  printf '%14s%-50.50s   \r\n' '' "$P2"
  printf '\r\n%14s %-49.49s   \r\n' '' "$R3"
  printf '\f'
} >"$WORK/expected.prn"

# The save goes over the end-of-file mark of the existing file.
printf 'Kept from before\r\n\032' >"$WORK/notes.txt"
{
  printf 'Kept from before\r\n'
  printf 'Faith\r\n'
  printf ' %-49.49s   \r\n' "$R1"
  printf '%-50.50s   \r\n' "$P2"
  printf ' %-49.49s   \r\n' "$R3"
} >"$WORK/expected.sav"

# The shell notes the browser's exit status; the pane then stays as it was left.
printf '#!/bin/sh\n%q\necho $? >%q\nexec sleep 60\n' "$LW_BIN" "$WORK/rc" >"$WORK/run.sh"
chmod +x "$WORK/run.sh"

# A printer that fails: the printer error message, Esc back to the command
# bar, and a failing save then reports a file/device error.
lw_start LANG=C.UTF-8 LC_ALL=C.UTF-8 LANWEV_PRINTER=/dev/full -- "$WORK/run.sh"
wait_for 'Use cursor keys to select topic'
t send-keys Enter
wait_for 'Scriptures found'
t send-keys p
wait_for '^Printer error!  Check status of your printer\.\.\. then press Esc and try again\.'
attr_is 1 1 77 '2/0'
t send-keys Escape
wait_for '^ +New topic +Save to diskfile +Print Scriptures +Quit'
t send-keys s
wait_for 'Enter path and filename:'
t send-keys -l missing/out.txt
t send-keys Enter
wait_for '^File device error\.\.\. check, press Esc and try again!'
[ ! -e "$WORK/rc" ] || fail "the browser ended after the printer failed"

lw_start LANG=C.UTF-8 LC_ALL=C.UTF-8 LANWEV_PRINTER="$WORK/printer.out" -- "$WORK/run.sh"

wait_for 'Use cursor keys to select topic'
t send-keys Enter
wait_for 'Scriptures found'
t send-keys p
wait_for_bytes "$WORK/printer.out" "$WORK/expected.prn"
wait_for 'New topic +Save to diskfile +Print Scriptures +Quit'

t send-keys s
wait_for 'Enter path and filename:'
t send-keys -l notes.txt
t send-keys Enter
wait_for_bytes "$WORK/notes.txt" "$WORK/expected.sav"
wait_for 'New topic +Save to diskfile +Print Scriptures +Quit'
text_is 25 1 20 ' 2 Scriptures found.'

t send-keys Escape
wait_for 'Use cursor keys to select topic'
t send-keys Escape
wait_for 'Press  ESC  to return to Lanternweaver Program\.'
t send-keys e

wait_for_file "$WORK/rc" 10 "the browser did not end"
[ "$(cat "$WORK/rc")" = 0 ] || fail "exit status $(cat "$WORK/rc"), expected 0"

# The farewell box stays on the terminal, and the cursor waits on row 24.
rule=$(printf '═%.0s' $(seq 10 70))
text_is 9 9 71 "╔${rule}╗"
text_is 15 9 71 "╚${rule}╝"
attr_is 9 9 71 '15/0'
text_is 11 17 56 'Thank you for using   M E R I D A L U X!'
attr_is 11 17 56 '12/0'
text_is 13 9 9 '║'
text_is 13 71 71 '║'
text_is 13 12 24 'Lanternweaver'
attr_is 13 12 24 '14/0'
wait_until 2 pane_says '#{cursor_y} #{cursor_x}' '23 0' ||
  fail "cursor at $LW_GOT (0-based), expected row 24 column 1"

# Nothing more reached the printer or the file.
cmp -s "$WORK/printer.out" "$WORK/expected.prn" || fail "printer output changed after printing"
cmp -s "$WORK/notes.txt" "$WORK/expected.sav" || fail "saved file changed after saving"
echo "ok"
