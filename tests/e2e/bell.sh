#!/usr/bin/env bash
# Bell bytes in the index names do not hold the browser up: an index of 25
# names of 20 bell bytes each (500 in all) draws its first screen well
# within a second, and the keys act at once.
#   bell.sh <lanternweaver> <source-dir>
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib/tmux.bash"
make_fixture
python3 - "$WORK" <<'PY'
import sys
work = sys.argv[1]
names = b"".join(b"\a" * 20 + b"|1|2\r\n" for _ in range(25))
open(work + "/LANWEV.INX", "wb").write(names)
PY

start=$(date +%s%N)
lw_start -- "$LW_BIN"
wait_for 'Use cursor keys to select topic' 2
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -lt 1000 ] || fail "the first screen took $took ms"
start=$(date +%s%N)
t send-keys Enter
wait_for 'Scriptures found' 2
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -lt 1000 ] || fail "Return took $took ms"
echo "PASS"
