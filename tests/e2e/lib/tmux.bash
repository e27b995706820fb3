# Shared steps of the end-to-end scripts: a browser in an 80 x 25 tmux pane
# on a server of its own, and checks of the pane's text and colours.
# Source it; it sets LW_BIN (the browser) and LW_SRC (the source tree) from
# the script's arguments and makes WORK, a scratch folder removed at exit.

LW_BIN=$(realpath "$1")
LW_SRC=$(realpath "$2")
LW_LIB=$(dirname "${BASH_SOURCE[0]}")
WORK=$(mktemp -d /tmp/lanwev-e2e.XXXXXX)
LW_SOCKET="lanwev-e2e-$$-$RANDOM"
LW_STARTS=0
printf 'set -g remain-on-exit on\nset -g status off\n' >"$WORK/tmux.conf"
trap 'tmux -L "$LW_SOCKET" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

t() { tmux -L "$LW_SOCKET" "$@"; }

# lw_start [VAR=value...] -- command...   runs the command in a fresh 80 x 25 pane in $WORK
lw_start() {
  local envs=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  # Each pane gets a server of its own; the one before is ended first.
  t kill-server 2>/dev/null || true
  LW_STARTS=$((LW_STARTS + 1))
  LW_SOCKET="lanwev-e2e-$$-$LW_STARTS"
  t -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 -c "$WORK" -e TERM=tmux-256color \
    env TERM=tmux-256color LANWEV_DRIVE_B= "${envs[@]}" "$@"
}

# wait_until SECONDS COMMAND...   runs COMMAND every 0.05 s until it succeeds
# (status 0) or SECONDS have passed (status 1). Every wait of the scripts
# comes here: a state is judged once it is there, never after a fixed sleep.
wait_until() {
  local deadline
  deadline=$(($(now_us) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')))
  shift
  until "$@"; do
    [ "$(now_us)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

pane_pid() { t display-message -p '#{pane_pid}'; }
# pane_says FORMAT EXPECTED   tmux expands FORMAT (display-message) to
# EXPECTED; what it gave is kept in LW_GOT
pane_says() {
  LW_GOT=$(t display-message -p "$1")
  [ "$LW_GOT" = "$2" ]
}
# ended PID   the process has ended (a zombie no one has reaped yet has too)
ended() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || true)
  [ -z "$state" ] || [ "$state" = Z ]
}
# sleeping PID   the process waits (for a key, a printer, a terminal that takes no output)
sleeping() { [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = S ]; }
# bytes_read PID   all the bytes the process has read so far (its keys among them)
bytes_read() { awk '/^rchar:/ {print $2}' "/proc/$1/io"; }
# took_keys PID BYTES   the process has read BYTES in all and waits again, as
# it does once it has dealt with them
took_keys() { [ "$(bytes_read "$1")" -ge "$2" ] && sleeping "$1"; }
pane_dead() { [ "$(t display-message -p '#{pane_dead}')" = 1 ]; }
dead_status() { t display-message -p '#{pane_dead_status}'; }

# browser_pid [seconds]   the browser run by the pane's program, looked for
# every 0.02 s for up to 2 s (0: looked for once)
browser_pid() {
  wait_until "${1:-2}" browser_found || fail "the browser is not running in the pane"
  echo "$LW_PID"
}
browser_found() { LW_PID=$(pgrep -P "$(pane_pid)" -x lanternweaver); }

# The pane as text (25 lines, without the blanks that end them, which tmux
# versions keep or drop differently), and as a dump with colours for cells.py.
screen() { t capture-pane -p -N | sed 's/ *$//'; }
dump() { t capture-pane -p -N -e >"$WORK/screen.dump"; echo "$WORK/screen.dump"; }

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  screen >&2 || true
  exit 1
}

# wait_for_file FILE SECONDS WHAT   until FILE is there and not empty; fails
# with the message WHAT after SECONDS
wait_for_file() { wait_until "$2" test -s "$1" || fail "$3"; }

# wait_for REGEX [seconds]   until a line of the pane matches
wait_for() { wait_until "${2:-5}" screen_matches "$1" || fail "timed out waiting for /$1/"; }
screen_matches() { screen | grep -qE -- "$1"; }

# pane_shows CAPTURE   the pane is exactly that capture (capture-pane -p -N -e)
pane_shows() { [ "$(t capture-pane -p -N -e)" = "$1" ]; }

# keys KEY...   tmux key names; then wait until the pane stops changing
keys() {
  t send-keys "$@"
  settle
}

# settle   until the pane has not changed for 0.05 s (2 s at most)
settle() {
  LW_LAST=""
  wait_until 2 pane_settled || true
}
pane_settled() {
  local now
  now=$(t capture-pane -p -N -e)
  [ "$now" = "$LW_LAST" ] && return 0
  LW_LAST=$now
  return 1
}

# The checks below wait up to 2 s for the pane to show what they expect.
# cells_are KIND ROW FIRST LAST EXPECTED   (KIND text, attr or bg); what the
# pane showed is kept in LW_GOT
cells_are() {
  LW_GOT=$(python3 "$LW_LIB/cells.py" "$(dump)" "$1" "$2" "$3" "$4")
  [ "$LW_GOT" = "$5" ]
}

# text_is ROW FIRST LAST EXPECTED
text_is() {
  wait_until 2 cells_are text "$@" || fail "row $1 columns $2-$3: expected '$4', got '$LW_GOT'"
}

# attr_is ROW FIRST LAST "fg/bg"   every cell of the columns in those PC colours
attr_is() {
  wait_until 2 cells_are attr "$@" ||
    fail "row $1 columns $2-$3: expected colours $4, got $LW_GOT"
}

# bg_is ROW FIRST LAST BG   every cell of the columns on that background
bg_is() {
  wait_until 2 cells_are bg "$@" || fail "row $1 columns $2-$3: expected background $4, got $LW_GOT"
}

# expect KIND ROW FIRST LAST EXPECTED   (KIND text, attr or bg) gathers a check;
# verify [what] checks all gathered ones against one capture of the pane,
# capturing again for up to 2 s while the pane is still being drawn.
LW_CHECKS=""
expect() { LW_CHECKS+="$1"$'\t'"$2"$'\t'"$3"$'\t'"$4"$'\t'"$5"$'\n'; }
verify() {
  local held=0
  wait_until 2 checks_hold || held=1
  LW_CHECKS=""
  [ "$held" = 0 ] || fail "${1:-screen}:"$'\n'"$LW_MISSES"
}
checks_hold() { LW_MISSES=$(printf '%s' "$LW_CHECKS" | python3 "$LW_LIB/cells.py" "$(dump)" check); }

# tty_wrapper   writes $WORK/wrap.sh; in a pane, `bash "$WORK/wrap.sh" COMMAND...`
# runs the command between two `stty -g` (kept in $WORK/stty.before and
# $WORK/stty.after) and keeps its exit status in $WORK/status, then stays so
# the pane can be read.
tty_wrapper() {
  cat >"$WORK/wrap.sh" <<EOS
stty -g >"$WORK/stty.before"
"\$@"
echo \$? >"$WORK/status"
stty -g >"$WORK/stty.after"
exec sleep 600
EOS
}

# wrapped_end STATUS WHAT   within 1 s the command of wrap.sh has ended with
# STATUS and the tty settings are those from before it
wrapped_end() {
  wait_for_file "$WORK/stty.after" 1 "$2: the browser still runs 1 s later"
  [ "$(cat "$WORK/status" 2>/dev/null)" = "$1" ] ||
    fail "$2: exit status $(cat "$WORK/status" 2>/dev/null), expected $1"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$2: tty modes not restored"
}

# cpu_ns PID   time the process has run on a CPU, in nanoseconds
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }

# Writes a data set into $WORK: 45 topics "Topic 01" to "Topic 45"; topic 3
# has 44 records (a passage of 45 lines) of which every fourth is a
# reference line "<marker>Jn 3:N text...", the others plain text lines
# "line N of topic 3"; the other topics have two records each.
make_fixture() {
  python3 - "$WORK" <<'PY'
import sys
work = sys.argv[1]
def rec(t): return t.encode("latin-1")[:50].ljust(50, b" ")
data = b""
index = b""
for t in range(1, 46):
    first = len(data) // 50 + 1
    n = 44 if t == 3 else 2
    for i in range(1, n + 1):
        if i % 4 == 1:
            data += rec("\xffJn %d:%d God so loved the world" % (t, i))
        else:
            data += rec("line %d of topic %d" % (i, t))
    index += b"Topic %02d|%d|%d\r\n" % (t, first, first + n - 1)
open(work + "/LANWEV.INX", "wb").write(index)
open(work + "/LANWEV.DTA", "wb").write(data)
PY
}
