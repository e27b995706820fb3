#!/usr/bin/env bash
# Ctrl-L brings the screen back exactly as it was (cells, colours and the
# cursor) after another program has written over it, in every place the
# browser waits: the topic list, the passage, the exit menu, the path and
# save prompts, the error message, and a print-out that waits on its
# printer. The key does nothing else there.
#   repaint.sh <lanternweaver> <source-dir>
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
make_fixture
mkdir "$WORK/empty"
mkfifo "$WORK/lonely"

# where the cursor shows, or "hidden"
cursor() { t display-message -p '#{?cursor_flag,#{cursor_x} #{cursor_y},hidden}'; }

# waits_on_printer: row 1 is blank, as printing leaves it, and the browser
# sleeps, which it then does only waiting for the printer
waits_on_printer() { [ -z "$(screen | head -n 1 | tr -d ' ')" ] && sleeping "$(pane_pid)"; }

# scribble: what a `wall` message or a background job might leave: colours,
# the line-drawing set, a scrolling region, text over the screen
scribble() {
  printf '\033[41;33m\033(0lqqk\033[3;10r\033[12;20HBroadcast message from root\033[1;1H\033[K' \
    >"$(t display-message -p '#{pane_tty}')"
  settle
}

# repaints WHAT: Ctrl-L after scribble gives back the screen and cursor of now
repaints() {
  settle
  local before cursor_before
  before=$(t capture-pane -p -N -e)
  cursor_before=$(cursor)
  scribble
  wait_until 2 pane_differs "$before" || fail "$1: the scribble did not show"
  t send-keys C-l
  wait_until 5 pane_shows "$before" || {
    t capture-pane -p -N -e >"$WORK/after.dump"
    diff <(echo "$before") "$WORK/after.dump" >&2 || true
    fail "$1: Ctrl-L did not bring the screen back"
  }
  wait_until 2 cursor_is "$cursor_before" || fail "$1: cursor $(cursor), was $cursor_before"
}
pane_differs() { ! pane_shows "$1"; }
cursor_is() { [ "$(cursor)" = "$1" ]; }

lw_start LANWEV_PRINTER="$WORK/lonely" -- "$LW_BIN"
wait_for 'Use cursor keys to select topic'
keys Down
repaints "the topic list"
keys Down                                 # Ctrl-L was no key: the bar moves on from row 5
text_is 6 3 10 'Topic 03'
keys Enter
wait_for 'Scriptures found'
keys NPage
repaints "the passage"
keys s
wait_for 'Enter path and filename:'
keys o u t
repaints "the save prompt"
keys Escape Enter                         # nothing typed: back to the command bar
wait_for 'New topic'
keys p                                    # the FIFO has no reader: the first header waits
wait_until 5 waits_on_printer || fail "row 1 while the printer waits: $(screen | head -n 1)"
repaints "a print-out that waits for its printer"
keys Escape
wait_for 'New topic'
keys Escape Escape
wait_for 'Press  ESC  to return'
repaints "the exit menu"
keys Escape
wait_for 'Use cursor keys to select topic'

lw_start -- bash -c "cd '$WORK/empty' && exec '$LW_BIN'"
wait_for 'Input drive/path for LANWEV data files:'
keys n o w h e r e
repaints "the path prompt"
keys Enter
wait_for 'File device error\.\.\. check, press Esc and try again!'
repaints "the error message"
keys Escape
wait_for 'Input drive/path for LANWEV data files: *$'
echo "PASS"
