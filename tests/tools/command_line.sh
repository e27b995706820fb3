#!/usr/bin/env bash
# lanwev-data on hostile input, one case a row: escape bytes in names and
# arguments come out escaped, never raw; check refuses a file past the
# browser's bounds (a 1 TiB sparse file under a 3 GB address-space limit)
# with status 2 instead of aborting; build onto a full disk fails and leaves
# the pair that was there whole; an empty topic list is an error.
#   command_line.sh <lanwev-data>
set -euo pipefail
LWD=$(realpath "$1")
WORK=$(mktemp -d /tmp/lanwev-data-cli.XXXXXX)
MOUNTED=""
trap '[ -z "$MOUNTED" ] || umount "$MOUNTED"; rm -rf "$WORK"' EXIT
cd "$WORK"
ESC=$'\033'
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A small good pair, and one whose topic name is a clipboard-writing escape.
pair() {
  mkdir -p "$1"
  printf '%s|1|1\r\n' "$2" >"$1/LANWEV.INX"
  printf '%-50s' $'\xffJn 3:16 For God so loved the world' >"$1/LANWEV.DTA"
}
pair good 'Faith'
pair named "${ESC}]52;c;aGVsbG8gd29ybGQ=$(printf '\a')"
mkdir huge-dta huge-inx long-entry
cp good/LANWEV.INX huge-dta/ && truncate -s 1T huge-dta/LANWEV.DTA
truncate -s 1T huge-inx/LANWEV.INX && cp good/LANWEV.DTA huge-inx/
{ printf 'Faith|1|1,'; head -c 5000 /dev/zero | tr '\0' x; printf '\r\n'; } >long-entry/LANWEV.INX
cp good/LANWEV.DTA long-entry/
printf 'Faith|Heb 11:1-3\n' >topics.txt
printf '# only a comment\n\n' >empty.txt

# The address-space limit, unless the tool cannot start within it (a build
# with AddressSanitizer, whose shadow memory alone is larger).
LIMIT=3000000
if ! bash -c 'ulimit -v "$1" && "$2" --version; exit $?' _ "$LIMIT" "$LWD" >/dev/null 2>&1; then
  LIMIT=unlimited
  echo "note: no address-space limit, the tool does not start within one"
fi

can_build=yes
"$LWD" build topics.txt built >/dev/null 2>&1 || can_build=""

# name | command (run by bash -c, under ulimit -v $LIMIT) | status | what
# its output (standard output and error) must hold, a fixed string
while IFS='|' read -r name command status wanted; do
  [ -n "$name" ] || continue
  case $name in build*) [ -n "$can_build" ] || { echo "skip $name: no build here"; continue; } ;; esac
  before=$failures
  set +e
  (ulimit -v "$LIMIT"; LWD="$LWD" ESC="$ESC" bash -c "$command") >out 2>&1
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "$name: status $got, expected $status; $(cat out)"
  grep -qF -- "$wanted" out || fail "$name: no '$wanted' in: $(cat out)"
  if grep -q "$ESC" out; then fail "$name: a raw escape byte in the output"; fi
  [ "$failures" != "$before" ] || echo "ok $name"
done <<'CASES'
an escape in a topic name|"$LWD" check named|1|topic "\x1b]52;c;aGVsbG8gd29ybGQ=\x07" has 24 characters
an escape in the folder|"$LWD" check "x${ESC}[2Jy"|2|x\x1b[2Jy/LANWEV.INX: cannot be read
an escape in an option|"$LWD" check --"${ESC}[2J"|2|\x1b[2J
build: an escape in --bible|"$LWD" build topics.txt out --bible "${ESC}[2J"|1|"\x1b[2J"
build: an escape in the list's name|"$LWD" build "t${ESC}[2J.txt" out|1|t\x1b[2J.txt: cannot be read
a 1 TiB sparse LANWEV.DTA|"$LWD" check huge-dta|2|huge-dta/LANWEV.DTA: cannot be checked: more than 1638350 bytes
a 1 TiB sparse LANWEV.INX|"$LWD" check huge-inx|2|huge-inx/LANWEV.INX: cannot be checked: more than 1048576 bytes
an entry past 4096 bytes|"$LWD" check long-entry|2|long-entry/LANWEV.INX: cannot be checked: entry 2 is longer than 4096 bytes
the good pair|"$LWD" check good|0|good: 1 topics, 1 records, 0 problems
build: an empty topic list|"$LWD" build empty.txt empty-out|1|empty.txt: no topics; a topic list names at least one
CASES
[ ! -e empty-out ] || fail "build: an empty topic list: empty-out was made"

# A full disk: the new pair cannot be written, and the old one stays whole.
if [ -z "$can_build" ]; then
  echo "skip build onto a full disk: no build here"
elif [ "$(id -u)" = 0 ] && mkdir full && mount -t tmpfs -o size=256k tmpfs full 2>/dev/null; then
  MOUNTED="$WORK/full"
  cp good/LANWEV.INX good/LANWEV.DTA full/
  dd if=/dev/zero of=full/filler bs=4k 2>/dev/null || true
  set +e
  "$LWD" build topics.txt full >out 2>err
  got=$?
  set -e
  [ "$got" = 1 ] || fail "build onto a full disk: status $got; $(cat err)"
  grep -qF 'cannot be written: No space left on device' err || fail "build onto a full disk: $(cat err)"
  cmp -s full/LANWEV.INX good/LANWEV.INX && cmp -s full/LANWEV.DTA good/LANWEV.DTA ||
    fail "build onto a full disk: the old pair changed"
  [ "$(ls -A full | sort | tr '\n' ' ')" = "LANWEV.DTA LANWEV.INX filler " ] ||
    fail "build onto a full disk: left behind: $(ls -A full)"
  [ "$failures" != 0 ] || echo "ok build onto a full disk"
else
  echo "skip build onto a full disk: no tmpfs can be mounted here"
fi

[ "$failures" = 0 ] || exit 1
echo "PASS"
