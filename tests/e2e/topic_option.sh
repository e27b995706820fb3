#!/usr/bin/env bash
# --topic NAME (-t NAME, --topic=NAME) shows a topic at once, found in the
# first folder, the bundled set on drive B: or the series of volumes beside
# it (through its catalogue); N then goes back to the list with the bar on
# it. A name that finds none or several is reported on standard error, with
# names to choose from, and status 2 before the screen is taken.
#   topic_option.sh <lanternweaver> <source-dir>
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
WORK=$(realpath "$WORK")

# A bundled set on drive B: and a series of two volumes in its VOLUMES.
python3 - "$WORK" <<'PY'
import os, sys
work = sys.argv[1]
def write_set(folder, names):
    os.makedirs(folder, exist_ok=True)
    index, data = b"", b""
    for name in names:
        first = len(data) // 50 + 1
        data += ("\xffJn 3:16 the passage of %s" % name).encode("latin-1").ljust(50)
        data += ("the rest of %s" % name).encode("latin-1").ljust(50)
        index += b"%s|%d|%d\r\n" % (name.encode(), first, first + 1)
    open(folder + "/LANWEV.INX", "wb").write(index)
    open(folder + "/LANWEV.DTA", "wb").write(data)
write_set(work + "/here", ["Here"])
write_set(work + "/bundled", ["Faith", "Hope"])
volumes = {"01-Abba-Faith_22": ["Abba"] + ["Faith %d" % k for k in range(1, 23)],
           "02-Gehazi-Sin_2": ["Gehazi", "Sin", "Sin 1", "Sin 2"]}
keys = {"Abba": "ABBA", "Gehazi": "GEHAZI", "Sin": "SIN"}
catalogue = b""
for folder, names in volumes.items():
    write_set(work + "/bundled/volumes/" + folder, names)
    for name in names:
        key = keys.get(name) or ("FAITH" if name.startswith("Faith") else "SIN")
        part = name.split()[-1] if name[-1].isdigit() else "1"
        if name == "Sin 1":
            part = "1"  # a second entry of the key SIN
        catalogue += b"%s|%s|%s|%s\r\n" % (name.encode(), key.encode(), folder.encode(), part.encode())
open(work + "/bundled/volumes/LANWEV.CAT", "wb").write(catalogue)
PY

# start ARGUMENT...   the browser in $WORK/here, drive B: the bundled set
start() {
  {
    echo '#!/bin/sh'
    printf 'cd %q && exec %q' "$WORK/here" "$LW_BIN"
    printf ' %q' "$@"
    echo
  } >"$WORK/run.sh"
  chmod +x "$WORK/run.sh"
  lw_start LANG=C.UTF-8 LC_ALL=C.UTF-8 "LANWEV_DRIVE_B=$WORK/bundled" -- "$WORK/run.sh"
  wait_for 'Scriptures found'
}

# shows ROW NAME   the bar on that row holds NAME and the pane its passage
shows() {
  text_is "$1" 2 22 "$(printf ' %-20s' "$2")"
  text_is 4 27 $((26 + 24 + ${#2})) " Jn 3:16 the passage of $2"
}

echo "== a topic from each set, by name, key or start, in any case"
while IFS='|' read -r args row name; do
  eval "start $args"  # the arguments as a shell would split them
  shows "$row" "$name"
done <<CASES
-t HERE|4|Here
--topic hope|5|Hope
--topic=faith|4|Faith
-t gehazi|4|Gehazi
-t 'faith 22'|23|Faith 22
-t ABB|4|Abba
CASES

echo "== N goes back to the list with the bar on the topic"
start -t 'faith 22'
shows 23 "Faith 22"
text_is 4 2 22 "$(printf ' %-20s' "Faith 3")"
keys n
wait_for 'Use cursor keys to select topic'
text_is 23 2 22 "$(printf ' %-20s' "Faith 22")"
text_is 4 27 40 "              "
keys Enter
wait_for 'Scriptures found'
shows 23 "Faith 22"

echo "== names that find none or several"
while IFS='|' read -r args message; do
  set +e
  # shellcheck disable=SC2086 # the arguments are split into their words
  (cd "$WORK/here" && LANWEV_DRIVE_B="$WORK/bundled" "$LW_BIN" $args </dev/null >"$WORK/out" 2>"$WORK/err")
  got=$?
  set -e
  [ "$got" = 2 ] || fail "'$args': status $got, expected 2"
  expected=$(printf '%b' "$message")
  [ "$(cat "$WORK/err")" = "$expected" ] || fail "'$args': stderr '$(cat "$WORK/err")'"
  [ ! -s "$WORK/out" ] || fail "'$args': the screen was taken"
done <<'CASES'
-t gehazy|lanternweaver: no topic "gehazy"; topics that begin like it:\n  Gehazi
-t zion|lanternweaver: no topic "zion"
-t sin|lanternweaver: "sin" names 2 topics; give one of them:\n  Sin\n  Sin 1
-t s|lanternweaver: "s" begins 3 topics; give more of the name:\n  Sin\n  Sin 1\n  Sin 2
-t fa|lanternweaver: "fa" begins 23 topics; give more of the name:\n  Faith\n  Faith 1\n  Faith 2\n  Faith 3\n  Faith 4\n  Faith 5\n  Faith 6\n  Faith 7\n  Faith 8\n  Faith 9\n  (and 13 more)
--topic|lanternweaver: option --topic needs a name
CASES
set +e
(cd "$WORK/here" && "$LW_BIN" -t '' </dev/null >"$WORK/out" 2>"$WORK/err")
got=$?
set -e
[ "$got" = 2 ] && [ ! -s "$WORK/out" ] || fail "an empty name: status $got"
grep -q 'no topic has that name' "$WORK/err" || fail "an empty name: stderr '$(cat "$WORK/err")'"

echo "== --help names the option"
"$LW_BIN" --help | grep -q -- '-t, --topic NAME' || fail "--help does not name --topic"
echo "PASS"
