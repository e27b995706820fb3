#!/usr/bin/env bash
# CPU used while the browser waits for a key in a real terminal (tmux), over
# SECONDS, beside the busy-poll baseline waiting in the same way.
#   idle_cpu.sh <lanternweaver> <source-dir> <data-folder> <busy_poll> [seconds]
#   prints: <browser % of one core> <baseline % of one core>
set -euo pipefail
data=$(realpath "$3") busy=$(realpath "$4") seconds=${5:-10}
source "$2/tests/e2e/lib/tmux.bash"
cp "$data"/LANWEV.* "$WORK/"

# percent PID: share of one core over the interval, from the scheduler's own clock
percent() {
  local before after
  before=$(cpu_ns "$1")
  sleep "$seconds"
  after=$(cpu_ns "$1")
  awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN {printf "%.4f", ns / (s * 1e7)}'
}

lw_start -- "$LW_BIN"
wait_for 'Use cursor keys to select topic'
settle
browser=$(percent "$(pane_pid)")
lw_start -- "$busy"
sleep 0.2
baseline=$(percent "$(pane_pid)")
echo "$browser $baseline"
