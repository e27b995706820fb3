#!/usr/bin/env bash
# Shrinking the terminal below 80 x 25 while a passage is shown gives a
# message asking for a larger window, wrapped to fit it; keys typed meanwhile
# are dropped, Ctrl-C still ends the program; growing it back brings the
# whole screen back as it was, and the browser goes on from where it stood.
#   resize.sh <lanternweaver> <source-dir>
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
make_fixture

lw_start LC_ALL=C.UTF-8 -- "$LW_BIN"
wait_for 'Use cursor keys to select topic'
keys Down Down Enter
wait_for 'Scriptures found'
keys NPage Down Down
before=$(t capture-pane -p -N -e)

# screen_becomes CAPTURE WHAT: wait until the pane shows exactly the capture
screen_becomes() { wait_until 5 pane_shows "$1" || fail "$2: the screen is not as it was"; }

for size in "79 25" "80 24" "40 10"; do
  read -r cols rows <<<"$size"
  t resize-window -x "$cols" -y "$rows"
  wait_for '80 *(x|by|×) *25'
  screen | grep -q 'Scriptures found' && fail "${cols}x$rows still shows the passage screen"
  t resize-window -x 80 -y 25
  screen_becomes "$before" "back at 80x25 from ${cols}x$rows"
done

# Where the window is too narrow for the message, it is wrapped at blanks,
# and cut where a word or the rows run out.
small_screen_is() {  # COLUMNS ROWS EXPECTED-LINES
  t resize-window -x "$1" -y "$2"
  wait_until 2 message_is "$3" || fail "${1}x$2: the message is not as expected"
}
message_is() { [ "$(screen | sed 's/ *$//' | sed '/^$/d')" = "$1" ]; }
small_screen_is 20 6 $'Please make the\nwindow at least 80 x\n25.'
small_screen_is 12 2 $'Please make\nthe window'
small_screen_is 5 3 $'Pleas\nmake\nthe'

# Keys typed while the window is too small are dropped.
t resize-window -x 60 -y 20
wait_for '80 *(x|by|×) *25'
# They are dropped once read: the five bytes of Up, Escape and q.
read_before=$(bytes_read "$(pane_pid)")
t send-keys Up Escape q
wait_until 5 took_keys "$(pane_pid)" $((read_before + 5)) || fail "the keys typed at 60x20 were not read"
t resize-window -x 80 -y 25
screen_becomes "$before" "keys typed at 60x20 acted"
keys Up
text_is 4 27 45 "line 22 of topic 3 "

# Ctrl-C still ends the program while the window is too small (the status
# is kept by a shell: tmux does not always have it for a pane).
lw_start -- bash -c '"$1"; echo $? >status; exec sleep 60' - "$LW_BIN"
wait_for 'Use cursor keys to select topic'
t resize-window -x 60 -y 20
wait_for '80 *(x|by|×) *25'
t send-keys C-c
wait_for_file "$WORK/status" 5 "Ctrl-C did not end the program in a small window"
[ "$(cat "$WORK/status")" = 130 ] || fail "no exit status 130 after Ctrl-C in a small window"
echo "PASS"
