#!/usr/bin/env bash
# Runs every benchmark program of a build folder; window-mode benchmarks need a display,
# so without one they run under a virtual X server.
set -euo pipefail
dir=${1:?build folder}
shift || true
filter=${1:-}
# Takes the folder and the filter as arguments: under xvfb-run it runs in a fresh shell.
run() {
  local dir=$1 filter=$2 b
  for b in "$dir"/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    if [ -n "$filter" ]; then "$b" --benchmark_filter="$filter"; else "$b"; fi
  done
}
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c "$(declare -f run); run \"\$@\"" run "$dir" "$filter"
else
  run "$dir" "$filter"
fi
