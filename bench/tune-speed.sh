#!/usr/bin/env bash
# Player-turns per second of a tuning run: on one core (one worker pinned to one processor) and
# on every core (a worker per core). The binary is a Release build's.
#   bench/tune-speed.sh [PYRAMID] [TURNS]    (default: build/release/src/pyramid, 300 turns)
set -euo pipefail
binary=$(realpath "${1:-build/release/src/pyramid}")
turns=${2:-300}
cores=$(nproc)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo '{}' >"$dir/default.json"
speed() { # label players jobs [taskset...]
  local label=$1 players=$2 jobs=$3
  shift 3
  "$@" "$binary" --tune "$dir/default.json" --players "$players" --turns "$turns" --jobs "$jobs" \
    --out "$dir/$label" 2>&1 | tail -2 | sed -n "s/^pyramid: \(.*turns in .*\)$/$label: \1/p"
}
speed "one core" 6 1 taskset -c 0
speed "$cores cores" $((cores * 4)) "$cores"
