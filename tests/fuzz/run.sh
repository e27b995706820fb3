#!/usr/bin/env bash
# Runs each fuzz target: first over its kept regression inputs, then for a
# bounded time from its seed corpus. Fails on any crash, hang, leak or
# sanitizer report.
#   run.sh <build-dir> <seconds> <target>...
set -euo pipefail
build=$(cd "$1" && pwd) seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for target in "$@"; do
  name=${target#fuzz_}
  work="$build/work/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  if [ -d "$here/regressions/$name" ] && [ -n "$(ls -A "$here/regressions/$name")" ]; then
    echo "== $target: regression inputs"
    "$build/$target" -runs=1 "$here/regressions/$name"/* >"$build/$name.regressions.log" 2>&1 || {
      cat "$build/$name.regressions.log"; status=1; continue; }
  fi
  echo "== $target: ${seconds}s"
  if "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$work" "$here/corpus/$name" >"$build/$name.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$name.log" | tail -2
  else
    tail -n 60 "$build/$name.log"
    echo "$target failed; the input is in $artifacts/" >&2
    status=1
  fi
done
exit $status
