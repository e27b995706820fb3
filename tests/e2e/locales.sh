#!/usr/bin/env bash
# Code page 437 text on terminals without UTF-8, in an 80 x 25 tmux pane: the
# start screen and a passage with accented letters and signs. Under LANG=C
# each glyph shows as its nearest plain character, under an ISO-8859-1 locale
# as Latin-1's own character where it has one (tmux shows UTF-8, so the
# browser's Latin-1 output goes through lib/latin1_pty.py). Frame lines come
# from the terminal's line set either way, and every glyph takes one cell.
set -euo pipefail
export LC_ALL=C
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"

# Four topics; topic 1 is a reference line and a plain line.
python3 - "$WORK" <<'PY'
import sys
work = sys.argv[1]
def rec(b): return b[:50].ljust(50, b" ")
names = [b"Caf\x82 No\x89l", b"Chald\x91ans", b"\x10 Stra\xe1e \x11", b"\xe4\xe3 \xab"]
data = rec(b"\xffJn 1:1 na\x8bve caf\x82 \x10 \x91on") + rec(b"\x9c5 \xf8 \xf1 \xe6 \x92")
index = b"".join(b"%s|%d|%d\r\n" % (n, 1, 2) for n in names)
open(work + "/LANWEV.INX", "wb").write(index)
open(work + "/LANWEV.DTA", "wb").write(data)
PY

latin1=en_US.ISO-8859-1
latin1_env=(LC_ALL=$latin1 LANG=$latin1)
if [ "$(LC_ALL=$latin1 locale charmap 2>/dev/null)" != ISO-8859-1 ]; then
  # Made here when the system lacks it (localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1).
  mkdir "$WORK/locale"
  if localedef -i en_US -f ISO-8859-1 "$WORK/locale/$latin1" >/dev/null 2>&1; then
    latin1_env+=(LOCPATH="$WORK/locale")
  else
    latin1=""
    echo "locales: no ISO-8859-1 locale and no localedef to make one; LANG=C only"
  fi
fi

# pad WIDTH TEXT   (in characters, not bytes)
pad() { python3 -c 'import sys; print(sys.argv[2].ljust(int(sys.argv[1])), end="")' "$1" "$2"; }
RULE=$(printf '─%.0s' $(seq 1 31))

# check LABEL NAME1 NAME2 NAME3 NAME4 LINE1 LINE2   with the browser started
check() {
  local label=$1
  wait_for 'Use cursor keys to select topic'
  expect text 2 1 79 "$RULE> LANTERNWEAVER <$RULE"
  expect text 3 1 1 '┌'
  local row=4
  for name in "$2" "$3" "$4" "$5"; do
    expect text $row 1 25 "│ $(pad 20 "$name")│ │"
    row=$((row + 1))
  done
  expect text 4 80 80 '│'
  verify "$label: start screen"
  keys Enter
  wait_for 'Scriptures found'
  expect text 4 27 80 " $(pad 52 "$6")│"
  expect text 5 27 80 "$(pad 53 "$7")│"
  verify "$label: passage"
  ! screen | grep -qF '?' || fail "$label: a glyph shows as '?'"
}

lw_start LANG=C LC_ALL=C -- "$LW_BIN"
check "LANG=C" "Cafe Noel" "Chaldaans" "> Strase <" "Sp /" \
  "Jn 1:1 naive cafe > aon" "L5 o + u A"

if [ -n "$latin1" ]; then
  lw_start "${latin1_env[@]}" -- python3 "$(realpath "$LW_LIB")/latin1_pty.py" "$LW_BIN"
  check "$latin1" "Café Noël" "Chaldæans" "> Straße <" "Sp ½" \
    "Jn 1:1 naïve café > æon" "£5 ° ± µ Æ"
fi
echo "locales: ok"
