#!/usr/bin/env bash
# Runs every benchmark and prints one table. Figures are measured, never
# asserted.   run_all.sh [build-dir]   (make bench builds and runs it)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
bin=$build/lanternweaver
out=$(mktemp -d /tmp/lanwev-bench.XXXXXX)
trap 'rm -rf "$out"' EXIT

row() { printf '| %-48s | %14s | %14s | %9s |\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.3g", a / b; else print "-"}'; }

# The data set of every figure: data/ when it is there, else 200 generated topics.
mkdir "$out/data" "$out/b"
source_note=$("$build/bench/startup_bench" --write-data "$out/data")

# In process: start-up to the first screen, Return to the longest passage.
"$build/bench/startup_bench" --benchmark_format=json --benchmark_min_time=0.5 >"$out/startup.json" 2>/dev/null
{ read -r startup_us passage_us passage199_us; read -r label; } < <(python3 - "$out/startup.json" <<'PY'
import json, sys
b = {x["name"]: x for x in json.load(open(sys.argv[1]))["benchmarks"]}
s, p, g = (b[n] for n in ("BM_StartUpToFirstScreen", "BM_ReturnToDrawnPassage/0", "BM_ReturnToDrawnPassage/1"))
print("%.1f %.1f %.1f" % (s["real_time"], p["real_time"], g["real_time"]))
print(p.get("label", ""))
PY
)
topic=$(sed -nE 's/.*"(.*)".*/\1/p' <<<"$label")

# Whole process: the browser started on a pseudo-terminal, to the passage drawn.
lookup_ms=$(python3 "$src/bench/lookup_time.py" "$bin" "$out/data" 7)

# The peer: the same topic with diatheke, where it and the modules are installed.
peer_ms="" peer_note="diatheke or its modules not installed"
modules=$(command -v diatheke >/dev/null && diatheke -b system -k modulelist 2>/dev/null || true)
if grep -q '^Nave ' <<<"$modules" && grep -q 'KJV' <<<"$modules"; then
  if read -r peer_ms refs lines < <("$src/bench/diatheke_peer.sh" "$topic" 7 2>/dev/null); then
    peer_note="diatheke, Nave's \"${topic^^}\" ($refs references) + KJV text"
  elif read -r peer_ms refs lines < <("$src/bench/diatheke_peer.sh" FAITH 7 2>/dev/null); then
    peer_note="diatheke, Nave's \"FAITH\" ($refs references; \"$topic\" is no Nave topic) + KJV text"
  fi
fi

# In a real terminal: idle CPU beside the busy poll, and a whole session's peak memory.
read -r idle_pct busy_pct < <("$src/bench/idle_cpu.sh" "$bin" "$src" "$out/data" "$build/bench/busy_poll" 10)
peak_kib=$("$src/bench/peak_memory.sh" "$bin" "$src" "$out/data")

# The volumes of Nave's for the King James text: the time and peak memory of
# writing them, and --topic of the last topic of the last volume beside a
# plain start, where lanwev-data can read the modules.
volumes_s="" volumes_kib="" plain_ms="" topic_ms=""
if /usr/bin/time -f '%e %M' -o "$out/volumes.time" "$build/lanwev-data" volumes "$out/b/volumes" \
     --bible engKJV2006eb >/dev/null 2>&1; then
  read -r volumes_s volumes_kib <"$out/volumes.time"
  cp "$out/data"/LANWEV.* "$out/b/"
  last=$(tail -n 1 "$out/b/volumes/LANWEV.CAT" | cut -d'|' -f1)
  read -r plain_ms topic_ms < <(python3 "$src/bench/topic_option_time.py" "$bin" "$out/b" "$last" 15)
fi

echo
echo "Lanternweaver benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m)"
echo "Data: $source_note; passage: $label"
echo
row "Measure" "Lanternweaver" "Baseline" "Ratio"
row "------------------------------------------------" "--------------" "--------------" "---------"
row "Start-up to first screen (in process)" "${startup_us} us" "" ""
row "Return to drawn passage (in process)" "${passage_us} us" "" ""
row "Return to drawn 199-record passage (generated)" "${passage199_us} us" "" ""
row "Topic looked up, whole process vs diatheke" "${lookup_ms} ms" "${peer_ms:--} ms" "$(ratio "$lookup_ms" "${peer_ms:-0}")"
row "Idle CPU, 10 s waiting for a key vs busy poll" "${idle_pct} %" "${busy_pct} %" "$(ratio "$idle_pct" "$busy_pct")"
row "Peak resident memory, whole session" "$(awk -v k="$peak_kib" 'BEGIN {printf "%.2f MiB", k / 1024}')" "8 MiB target" "$(ratio "$peak_kib" 8192)"
if [ -n "$volumes_s" ]; then
  row "Volumes of Nave's written, King James: time" "${volumes_s} s" "" ""
  row "Volumes of Nave's written: peak memory" "$(awk -v k="$volumes_kib" 'BEGIN {printf "%.0f MiB", k / 1024}')" "" ""
  row "--topic of a volume's topic vs a plain start" "${topic_ms} ms" "${plain_ms} ms" "$(ratio "$topic_ms" "$plain_ms")"
fi
bytes_bench=$(find "$build/bench" -maxdepth 1 -type f -executable -name '*bytes*' | head -n 1)
if [ -n "$bytes_bench" ]; then
  echo
  echo "Bytes sent to the terminal ($(basename "$bytes_bench")):"
  "$bytes_bench"
fi
echo
echo "Peer: $peer_note"
