#!/usr/bin/env bash
# The peer of the passage benchmark: one topic looked up with diatheke, as
# two whole processes (Nave's topical entry, then the KJV text of every
# reference it gives), median wall time of several runs.
#   diatheke_peer.sh <topic> [runs]     prints: <median ms> <references> <text lines>
set -euo pipefail
topic=${1^^} runs=${2:-7}
bible=$(diatheke -b system -k modulelist 2>/dev/null | awk -F' : ' '/KJV/ && !b {b = $1} END {print b}')
[ -n "$bible" ] || { echo "no KJV module" >&2; exit 1; }

lookup() {
  local refs
  refs=$(diatheke -b Nave -k "$topic" | grep -o 'osisRef="[^"]*"' |
    sed -E 's/osisRef="([^"]*)"/\1/; s/([A-Za-z0-9]+)\.([0-9]+)\.([0-9]+)/\1 \2:\3/g' | paste -sd';')
  [ -n "$refs" ] || { echo "Nave has no entry $topic" >&2; exit 1; }
  diatheke -b "$bible" -o n -f plain -k "$refs"
  echo "$refs" | tr ';' '\n' | wc -l >&3
}

times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  lines=$(lookup 3>/tmp/lanwev-peer-refs.$$ | wc -l)
  times+=($(( ($(date +%s%N) - start) / 1000 )))
done
refs=$(cat /tmp/lanwev-peer-refs.$$)
rm -f /tmp/lanwev-peer-refs.$$
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
printf '%d.%03d %s %s\n' $((median / 1000)) $((median % 1000)) "$refs" "$lines"
