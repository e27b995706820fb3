#!/usr/bin/env bash
# In an 80 x 25 tmux pane: move the bar with the arrow keys, choose a topic
# with Return, read the first page and the count line, page down twice, and
# go back to the topic list with N.
set -euo pipefail
export LC_ALL=C
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"

# Five topics; "Topic 3" is records 6 to 45, a passage of 41 lines whose
# lines 1, 11, 21 and 31 are references (byte 255 first).
record() { printf '%-50.50s' "$1"; }
reference() { printf '\377%-49.49s' "$1"; }
printf 'Topic 1|1|1\r\nTopic 2|2|2\r\nTopic 3|6|45\r\nTopic 4|3|3\r\nTopic 5|4|5\r\n' \
  >"$WORK/LANWEV.INX"
{
  for r in 1 2 3 4 5; do record "other record $r"; done
  for i in $(seq 1 40); do
    if [ $((i % 10)) = 1 ]; then reference "Jn 3:$i God so loved the world"; else record "line $i"; fi
  done
} >"$WORK/LANWEV.DTA"

blank() { printf "%$1s" ''; }
END_LINE="$(blank 14)< End of Scriptures >$(blank 16)"

lw_start LANG=C.UTF-8 LC_ALL=C.UTF-8 -- "$LW_BIN"
wait_for 'Use cursor keys to select topic then press Return or press ESC to quit\.'
text_is 4 2 22 " Topic 1$(blank 13)"
attr_is 4 2 22 '0/7'

keys Down Down
text_is 6 2 22 " Topic 3$(blank 13)"
attr_is 6 2 22 '0/7'
attr_is 4 2 22 '15/4'
attr_is 5 2 22 '15/4'

keys Enter
wait_for 'Scriptures found\.'
text_is 1 8 76 'New topic      Save to diskfile      Print Scriptures      Quit      '
attr_is 1 8 8 '14/0'
attr_is 1 9 22 '2/0'
text_is 25 1 76 ' 4 Scriptures found.         Use arrow keys to scroll or choose menu option.'
attr_is 25 1 20 '15/0'
attr_is 25 21 76 '14/0'
# Line 1 on row 4: the reference through two characters past its colon in
# accentFg, the rest in textFg; line 20 on row 23.
text_is 4 28 53 'Jn 3:1 God so loved the wo'
attr_is 4 27 34 '14/1'
attr_is 4 35 79 '11/1'
text_is 5 27 79 "$(record 'line 2')   "
attr_is 5 27 79 '11/1'
text_is 23 27 79 "$(record 'line 20')   "
attr_is 6 2 22 '0/7'

# PgDn: 19 or more lines follow line 20, so the next page is lines 21 to 40.
keys PageDown
text_is 4 28 35 'Jn 3:21 '
attr_is 4 27 34 '14/1'
attr_is 4 35 79 '11/1'
text_is 23 27 79 "$(record 'line 40')   "
# Fewer than 19 follow line 40: the last page, lines 22 to 41, the end line on row 23.
keys PageDown
text_is 4 27 79 "$(record 'line 22')   "
text_is 23 27 77 "$END_LINE"
attr_is 23 27 77 '14/1'
text_is 25 1 20 ' 4 Scriptures found.'

# N: row 1 blank, the status line back, the pane blank, the bar on Topic 3.
keys N
wait_for 'Use cursor keys to select topic then press Return or press ESC to quit\.'
text_is 1 1 80 "$(blank 80)"
text_is 25 6 76 'Use cursor keys to select topic then press Return or press ESC to quit.'
for row in 4 13 23; do
  text_is "$row" 26 79 "$(blank 54)"
  bg_is "$row" 26 79 '1'
done
text_is 6 2 22 " Topic 3$(blank 13)"
attr_is 6 2 22 '0/7'

# The list reads keys again: Down moves the bar to Topic 4.
keys Down
attr_is 7 2 22 '0/7'
attr_is 6 2 22 '15/4'
echo "ok"
