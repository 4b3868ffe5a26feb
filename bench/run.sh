#!/usr/bin/env bash
# Builds a release tree of its own (build/bench) and prints one table of the game's speed and
# memory figures, each beside its goal and beside the floor measured in the same run (what the
# same work costs at the least on this machine), then the cost of a turn against the ball count.
#   bench/run.sh [--core N] [--repetitions N]     (default: the last core, 5 repetitions)
set -euo pipefail
cd "$(dirname "$0")/.."

core=$(($(nproc) - 1))
repetitions=5
while [ $# -gt 0 ]; do
  case "$1" in
    --core) core=$2; shift 2 ;;
    --repetitions) repetitions=$2; shift 2 ;;
    *) echo "bench/run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

[ -x /usr/bin/time ] && command -v xvfb-run >/dev/null && command -v python3 >/dev/null ||
  tools/install-deps.sh --with-bench-tools
tools/install-deps.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYRAMID_TESTS=OFF >/dev/null
cmake --build "$build" -j 3 >/dev/null

exec python3 bench/report.py --build "$build" --core "$core" --repetitions "$repetitions"
