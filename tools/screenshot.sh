#!/usr/bin/env bash
# Takes the README's picture again: the browser on the bundled data, in an
# 80 x 25 xterm on a virtual X display (Xvfb), driven through tmux to a
# passage, caught with xwd and turned into a small PNG by ImageMagick.
#   tools/screenshot.sh [BROWSER] [PNG]
# (defaults build/lanternweaver and doc/screenshot.png). Needs xvfb, xterm,
# x11-apps, imagemagick and tmux: apt-get install -y xvfb xterm x11-apps
# imagemagick tmux. KEYS (tmux key names; default: Down to Faith, Return)
# says how the passage is reached.
set -euo pipefail
cd "$(dirname "$0")/.."
browser=$(realpath "${1:-build/lanternweaver}")
png=${2:-doc/screenshot.png}
keys=${KEYS:-}
for tool in Xvfb xterm xwd convert tmux; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is not installed" >&2; exit 1; }
done
[ -x "$browser" ] || { echo "screenshot: no browser at $browser (make build)" >&2; exit 1; }

work=$(mktemp -d)
socket="lanwev-shot-$$"
display=
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -n "${xterm_pid:-}" ] && kill "$xterm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number that no server holds.
for n in $(seq 90 130); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "screenshot: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# The browser in a tmux pane of its own; the xterm shows that pane.
printf 'set -g status off\nset -g default-terminal tmux-256color\n' >"$work/tmux.conf"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s shot -x 80 -y 25 -c "$PWD/data" \
  env LANG=C.UTF-8 LC_ALL=C.UTF-8 LANWEV_DRIVE_B= "$browser"
DISPLAY=$display LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -T lanwev-shot -tn xterm-256color -geometry 80x25+0+0 -fa 'DejaVu Sans Mono' \
  -fs 11 -bg black -fg grey -xrm 'XTerm*internalBorder: 0' -xrm 'XTerm*scrollBar: false' \
  -e tmux -L "$socket" attach -t shot &
xterm_pid=$!

wait_for() {
  for _ in $(seq 1 100); do
    tmux -L "$socket" capture-pane -p -t shot | grep -q -- "$1" && return 0
    sleep 0.1
  done
  echo "screenshot: the screen never showed '$1'" >&2
  exit 1
}
wait_for 'Topic Index'
if [ -z "$keys" ]; then
  faith=$(grep -n -m1 '^Faith|' data/LANWEV.INX | cut -d: -f1)
  keys="$(printf 'Down %.0s' $(seq 2 "${faith:-1}")) Enter"
fi
# shellcheck disable=SC2086
for key in $keys; do tmux -L "$socket" send-keys -t shot "$key"; done
wait_for 'Scriptures found'
sleep 1  # the xterm draws what tmux sent it

mkdir -p "$(dirname "$png")"
DISPLAY=$display xwd -name lanwev-shot -silent >"$work/shot.xwd"
convert "xwd:$work/shot.xwd" -colors 32 "png8:$png"
echo "screenshot: $png ($(du -k "$png" | cut -f1) KB)"
