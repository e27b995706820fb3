#!/usr/bin/env bash
# LANWEV.INX or LANWEV.DTA as something other than a regular file (a FIFO,
# /dev/zero, /dev/tty, a folder, a link that leads nowhere): within a second
# the browser shows the error message (and after Esc the prompt, drive B:
# being off) or the prompt itself; it never hangs, and SIGTERM ends it with
# the terminal restored. A 1 TiB sparse index is refused as quickly.
#   non_regular_files.sh <lanternweaver> <source-dir>
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
WORK=$(realpath "$WORK")

MESSAGE='File device error... check, press Esc and try again!'
PROMPT='Input drive/path for LANWEV data files:'

tty_wrapper

# row1_within_a_second TEXT WHAT   row 1 begins with TEXT within 1 s from now
row1_within_a_second() { wait_until 1 row1_holds "$1" || fail "$2: no '$1' on row 1 within a second"; }
row1_holds() { screen | head -n 1 | grep -qF -- "$1"; }

# non_regular KIND PATH   makes PATH a file of that kind
non_regular() {
  rm -f "$2"
  case $1 in
  fifo) mkfifo "$2" ;;
  zero) ln -s /dev/zero "$2" ;;
  tty) ln -s /dev/tty "$2" ;;
  folder) mkdir "$2" ;;
  dangling) ln -s "$WORK/nowhere/target" "$2" ;;
  esac
}

n=0
# FILE KIND FIRST-ROW-1
while read -r file kind first; do
  n=$((n + 1))
  what="$file as $kind"
  echo "== $what"
  dir="$WORK/case$n"
  mkdir "$dir"
  printf 'Faith|1|1\r\n' >"$dir/LANWEV.INX"
  printf '%-50.50s' 'Now faith is the substance of things hoped for' >"$dir/LANWEV.DTA"
  non_regular "$kind" "$dir/$file"
  rm -f "$WORK/status" "$WORK/stty.after"

  lw_start -- bash "$WORK/wrap.sh" env -C "$dir" "$LW_BIN"
  pid=$(browser_pid)
  if [ "$first" = message ]; then
    row1_within_a_second "$MESSAGE" "$what"
    t send-keys Escape
  fi
  row1_within_a_second "$PROMPT" "$what, then the prompt"
  [ ! -e "$WORK/nowhere" ] || fail "$what: the link's target was made"

  kill -TERM "$pid"
  wrapped_end 143 "$what, SIGTERM"
  wait_until 1 pane_says '#{alternate_on}#{cursor_flag}#{keypad_cursor_flag}' 010 ||
    fail "$what: screen modes (alternate, cursor, keypad) $LW_GOT"
done <<'CASES'
LANWEV.INX fifo message
LANWEV.INX zero message
LANWEV.INX tty message
LANWEV.INX folder prompt
LANWEV.INX dangling prompt
LANWEV.DTA fifo message
LANWEV.DTA zero message
LANWEV.DTA tty message
LANWEV.DTA folder message
LANWEV.DTA dangling message
CASES

echo "== a 1 TiB sparse LANWEV.INX"
dir="$WORK/huge"
mkdir "$dir"
truncate -s 1T "$dir/LANWEV.INX"
printf '%-50.50s' 'Now faith is the substance of things hoped for' >"$dir/LANWEV.DTA"
rm -f "$WORK/status" "$WORK/stty.after"
lw_start -- bash "$WORK/wrap.sh" env -C "$dir" "$LW_BIN"
pid=$(browser_pid)
row1_within_a_second "$MESSAGE" "a 1 TiB index"
t send-keys Escape
row1_within_a_second "$PROMPT" "a 1 TiB index, then the prompt"
kill -TERM "$pid"
wrapped_end 143 "a 1 TiB index, SIGTERM"
echo "PASS"
