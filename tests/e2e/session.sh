#!/usr/bin/env bash
# A whole session in a real 80 x 25 terminal, once per colour scheme and
# locale: every navigation key of the topic list, a passage shown with its
# references highlighted and scrolled with every scroll key, back to the
# topics, the exit menu and the end. Colours are read from the pane.
#   session.sh <lanternweaver> <source-dir>
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
make_fixture

# name, environment, colours (colour or monochrome), top-left corner of a pane
cases=(
  "colour|LC_ALL=C.UTF-8|colour|╒"
  "mono|LC_ALL=C.UTF-8 NO_COLOR=1|mono|╒"
  "colour-C|LC_ALL=C|colour|┌"
  "mono-POSIX|LC_ALL=POSIX NO_COLOR=1|mono|┌"
)

# The cell colours each scheme shows, as cells.py names them. Without colour
# the bright foregrounds show in bold and the light background in reverse.
colours() {
  if [ "$1" = colour ]; then
    bar=0/7 barBg=7 name=15/4 accent=14/1 text=11/1 listFrame=7/4 paneFrame=7/1 titleBar=4/0
    white=15/0 yellow=14/0 green=2/0 listBg=4 paneBg=1
  else
    bar=r:d/d barBg=r:d name=d+/d accent=d+/d text=d/d listFrame=d/d paneFrame=d/d titleBar=d/d
    white=d+/d yellow=d+/d green=d/d listBg=d paneBg=d
  fi
}

# bar_on ROW NAME: the highlight bar (black on light grey) holds the name there
bar_on() {
  expect text "$1" 2 22 "$(printf ' %-20s' "$2")"
  expect attr "$1" 2 22 "$bar"
  expect bg "$1" 2 22 "$barBg"
}
# name_on ROW NAME: a plain list row, white on listBg
name_on() {
  expect text "$1" 3 22 "$(printf '%-20s' "$2")"
  expect attr "$1" 3 $((2 + ${#2})) "$name"
  expect bg "$1" 2 22 "$listBg"
}
# line_on ROW N: passage line N of topic 3 on that pane row, in its colours
# (columns 78 and 79, outside the scroll region, only ever hold blanks)
line_on() {
  local row=$1 n=$2
  if [ "$n" -eq 45 ]; then
    expect text "$row" 26 79 "$(printf '%15s< End of Scriptures >%18s' '' '')"
    expect attr "$row" 27 77 "$accent"
  elif [ $((n % 4)) -eq 1 ]; then
    expect text "$row" 26 79 "$(printf '  %-52s' "Jn 3:$n God so loved the world")"
    expect attr "$row" 27 34 "$accent"
    expect attr "$row" 35 77 "$text"
  else
    expect text "$row" 26 79 "$(printf ' %-53s' "line $n of topic 3")"
    expect attr "$row" 27 77 "$text"
  fi
  expect bg "$row" 26 79 "$paneBg"
}
# page FIRST: pane rows 4 to 23 show lines FIRST, FIRST+1, ... (blank after 45)
page() {
  local row n
  for row in $(seq 4 23); do
    n=$(($1 + row - 4))
    if [ "$n" -le 45 ]; then line_on "$row" "$n"; else expect text "$row" 26 79 "$(printf '%54s' '')"; fi
  done
  verify "passage from line $1"
}

for case in "${cases[@]}"; do
  IFS='|' read -r scheme envs palette corner <<<"$case"
  colours "$palette"
  echo "== $scheme"
  # shellcheck disable=SC2086
  rm -f "$WORK/status"
  lw_start $envs -- bash -c '"$0"; echo $? >"$1"; exec sleep 600' "$LW_BIN" "$WORK/status"
  wait_for 'Use cursor keys to select topic'
  settle

  # The frames, titles and first screen.
  expect text 3 1 14 "${corner}[Topic Index]"
  expect text 3 25 37 "${corner}[Scriptures]"
  expect attr 3 1 14 "$listFrame"
  expect attr 3 25 37 "$paneFrame"
  expect attr 2 1 79 "$titleBar"
  bar_on 4 "Topic 01"
  name_on 5 "Topic 02"
  name_on 23 "Topic 20"
  verify "start-up"

  # Every navigation key of the topic list.
  keys Down Down
  bar_on 6 "Topic 03"; name_on 4 "Topic 01"; name_on 5 "Topic 02"; verify "Down Down"
  keys End
  bar_on 23 "Topic 45"; name_on 4 "Topic 26"; verify "End"
  keys Down
  bar_on 23 "Topic 45"; name_on 22 "Topic 44"; verify "Down on the last topic"
  keys Home
  bar_on 4 "Topic 01"; name_on 23 "Topic 20"; verify "Home"
  keys Up
  bar_on 4 "Topic 01"; verify "Up on the first topic"
  keys NPage
  bar_on 4 "Topic 21"; name_on 23 "Topic 40"; verify "PgDn"
  keys Up                                  # scrolls the list down one line
  bar_on 4 "Topic 20"; name_on 5 "Topic 21"; name_on 23 "Topic 39"; verify "Up on row 4"
  keys NPage NPage                         # the last page holds
  bar_on 4 "Topic 26"; name_on 23 "Topic 45"; verify "PgDn PgDn"
  keys PPage
  bar_on 4 "Topic 06"; name_on 23 "Topic 25"; verify "PgUp"
  keys PPage
  bar_on 4 "Topic 01"; verify "PgUp on the first page"
  keys End Up Down Down                    # Down on row 23 at the last topic holds
  bar_on 23 "Topic 45"; name_on 22 "Topic 44"; verify "End Up Down Down"
  keys Home Down Down

  # The passage of topic 3: 44 records, 11 of them reference lines.
  keys Enter
  wait_for 'Scriptures found'
  bar_on 6 "Topic 03"
  expect text 25 1 77 " 11 Scriptures found.         Use arrow keys to scroll or choose menu option."
  expect attr 25 1 21 "$white"
  expect attr 25 31 77 "$yellow"
  expect text 1 8 76 "New topic      Save to diskfile      Print Scriptures      Quit      "
  expect attr 1 8 8 "$yellow"; expect attr 1 9 16 "$green"; expect attr 1 67 67 "$yellow"; expect attr 1 68 70 "$green"
  page 1

  # The scroll keys, as in the worked example for a passage of 45 lines.
  keys Down Down Down Down Down Down
  page 7
  keys NPage;  page 27
  keys Down;   page 27
  keys Up;     page 26
  keys NPage;  page 26
  keys PPage;  page 6
  keys PPage;  page 1
  keys NPage;  page 21
  keys NPage;  page 26
  keys Home;   page 1
  keys End;    page 26
  keys x Left; page 26                    # ignored keys change nothing

  # Back to the topic list: the pane is cleared, the bar where it was.
  keys n
  wait_for 'Use cursor keys to select topic'
  bar_on 6 "Topic 03"
  for row in 4 13 23; do expect text $row 26 79 "$(printf '%54s' '')"; expect bg $row 26 79 "$paneBg"; done
  expect text 1 1 80 "$(printf '%80s' '')"
  verify "N on the command bar"

  # Q on the command bar goes back and on to the exit menu; Esc returns.
  keys Enter
  wait_for 'Scriptures found'
  keys q
  wait_for 'Press  ESC  to return'
  expect text 1 8 48 "Lumenquest      Rootframe      Harrowdeck"
  expect attr 1 8 8 "$yellow"; expect attr 1 9 17 "$green"
  bar_on 6 "Topic 03"
  expect text 13 26 79 "$(printf '%54s' '')"
  verify "exit menu"
  keys Escape
  wait_for 'Use cursor keys to select topic'
  bar_on 6 "Topic 03"; verify "Esc in the exit menu"

  keys Escape
  wait_for 'Press  ESC  to return'
  keys e
  wait_for_file "$WORK/status" 5 "E in the exit menu did not end the program"
  [ "$(cat "$WORK/status")" = 0 ] || fail "exit status $(cat "$WORK/status"), expected 0"
done
echo "PASS"
