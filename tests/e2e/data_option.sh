#!/usr/bin/env bash
# --data DIR (-d DIR, --data=DIR) looks in DIR first, in place of the current
# folder; a DIR that is not a folder is refused on standard error with status
# 2 before the screen is taken; the browser's own options are not handed on
# to a companion program, every argument after them is.
#   data_option.sh <lanternweaver> <source-dir>
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
WORK=$(realpath "$WORK")

mkdir "$WORK/given" "$WORK/here"
printf 'Given|1|1\r\n' >"$WORK/given/LANWEV.INX"
printf 'Here|1|1\r\n' >"$WORK/here/LANWEV.INX"
for d in given here; do printf '%-50.50s' 'In the beginning' >"$WORK/$d/LANWEV.DTA"; done
cp "$LW_SRC/tests/fixtures/companions/VORDA.EXE" "$WORK/here/VORDA.EXE"

log_whole() { grep -qE 'echo $' "$WORK/here/companion.log" 2>/dev/null; }

# start ARGUMENT...   the browser in $WORK/here with these arguments
start() {
  rm -f "$WORK/here/companion.log"
  {
    echo '#!/bin/sh'
    printf 'cd %q && exec %q' "$WORK/here" "$LW_BIN"
    [ $# -eq 0 ] || printf ' %q' "$@"
    echo
  } >"$WORK/run.sh"
  chmod +x "$WORK/run.sh"
  lw_start LANG=C.UTF-8 LC_ALL=C.UTF-8 -- "$WORK/run.sh"
  wait_for 'Use cursor keys to select topic'
}

echo "== the spellings of the option"
for spelling in "--data $WORK/given" "-d $WORK/given" "--data=$WORK/given" "-d$WORK/given" \
  "--data ../given/" "-d ../given"; do
  # shellcheck disable=SC2086 # the spelling is split into its words
  start $spelling
  text_is 4 3 7 "Given"
done
start
text_is 4 3 6 "Here"

echo "== a DIR that is not a folder"
touch "$WORK/plain"
while IFS='|' read -r args status message; do
  set +e
  # shellcheck disable=SC2086
  (cd "$WORK/here" && "$LW_BIN" $args </dev/null >"$WORK/out" 2>"$WORK/err")
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "'$args': status $got, expected $status"
  [ "$(cat "$WORK/err")" = "$message" ] || fail "'$args': stderr '$(cat "$WORK/err")'"
  [ ! -s "$WORK/out" ] || fail "'$args': the screen was taken"
done <<CASES
--data $WORK/missing|2|lanternweaver: $WORK/missing: No such file or directory
-d $WORK/plain|2|lanternweaver: $WORK/plain: Not a directory
--data=$WORK/plain/x|2|lanternweaver: $WORK/plain/x: Not a directory
--data|2|lanternweaver: option --data needs a folder
CASES

echo "== -h is --help"
"$LW_BIN" -h >"$WORK/short"
"$LW_BIN" --help >"$WORK/long"
cmp -s "$WORK/short" "$WORK/long" || fail "-h and --help differ"
grep -q -- '-d, --data DIR' "$WORK/short" || fail "--help does not name --data"

echo "== what a companion is handed"
# ARGUMENTS... | EXPECTED...
while IFS='|' read -r args expected; do
  # shellcheck disable=SC2086
  start $args
  t send-keys Escape
  wait_for 'Press  ESC  to return to Lanternweaver Program\.'
  t send-keys L
  # The log is whole once its last line, the terminal modes, is there.
  wait_until 5 log_whole || fail "'$args': no companion ran"
  got=$(sed -n '2,$p' "$WORK/here/companion.log" | head -n -1 | tr '\n' ' ')
  [ "$got" = "$expected" ] || fail "'$args': the companion was handed '$got', expected '$expected'"
done <<CASES
-d $WORK/given --mono two|--mono two 
--data=$WORK/given -- -d x|-d x 
-d $WORK/given -x --data y|-x --data y 
one --data $WORK/given|one --data $WORK/given 
CASES
echo "PASS"
