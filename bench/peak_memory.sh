#!/usr/bin/env bash
# Peak resident memory of a whole session in a real terminal (tmux): start-up,
# moves through the topics, the longest passage scrolled, printed to a file
# and saved, back to the topics, the exit menu and the end.
#   peak_memory.sh <lanternweaver> <source-dir> <data-folder>     prints: <KiB>
set -euo pipefail
data=$(realpath "$3")
source "$2/tests/e2e/lib/tmux.bash"
cp "$data"/LANWEV.* "$WORK/"

lw_start LANWEV_PRINTER="$WORK/printer.out" -- /usr/bin/time -v -o "$WORK/time.txt" "$LW_BIN"
wait_for 'Use cursor keys to select topic'
keys Down Down End Home NPage PPage Down Down Enter
wait_for 'Scriptures found'
keys NPage Down Down End Up Home p
keys s
t send-keys "SAVED.TXT" Enter
settle
keys n q e
for _ in $(seq 1 100); do [ -s "$WORK/time.txt" ] && break; sleep 0.05; done
awk -F': ' '/Maximum resident set size/ {print $2}' "$WORK/time.txt"
