#!/usr/bin/env bash
# Shrinking the terminal below 80 x 25 while a passage is shown gives a
# message asking for a larger window; growing it back brings the whole
# screen back as it was, and the browser goes on from where it stood.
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
screen_becomes() {
  for _ in $(seq 1 100); do
    [ "$(t capture-pane -p -N -e)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "$2: the screen is not as it was"
}

for size in "79 25" "80 24" "40 10"; do
  read -r cols rows <<<"$size"
  t resize-window -x "$cols" -y "$rows"
  wait_for '80 *(x|by|×) *25'
  screen | grep -q 'Scriptures found' && fail "${cols}x$rows still shows the passage screen"
  t resize-window -x 80 -y 25
  screen_becomes "$before" "back at 80x25 from ${cols}x$rows"
done

# A key read while the window is too small acts once it is large again.
t resize-window -x 60 -y 20
wait_for '80 *(x|by|×) *25'
t send-keys Up
sleep 0.3
t resize-window -x 80 -y 25
wait_for 'Scriptures found'
settle
text_is 4 27 45 "line 22 of topic 3 "
echo "PASS"
