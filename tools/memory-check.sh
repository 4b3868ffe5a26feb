#!/usr/bin/env bash
# Plays a short and a long endless-mode autoplay on a release build and compares their peak
# resident memory: a long run must not hold more than 10 % over a short one.
#   tools/memory-check.sh [SHORT_TURNS LONG_TURNS]    (default 500 3000)
set -euo pipefail
cd "$(dirname "$0")/.."
short=${1:-500}
long=${2:-3000}
limit=1.10

[ -x /usr/bin/time ] || tools/install-deps.sh --with-memory-tools
tools/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYRAMID_TESTS=OFF -DPYRAMID_BENCH=OFF >/dev/null
cmake --build "$build" --target pyramid >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"use_level_based_gameplay": false}' >"$work/endless.json"
export SDL_AUDIODRIVER=dummy

# Peak resident set size in KB of one fresh run of that many turns.
peak_kb() {
  local turns=$1
  if ! /usr/bin/time -v -o "$work/time-$turns.txt" "$build/src/pyramid" --headless --seed 1 \
      --data-dir "$work/data-$turns" --remote-config "$work/endless.json" \
      --autoplay "$turns" >"$work/summary-$turns.json" 2>"$work/log-$turns.txt"; then
    echo "memory-check: the $turns-turn autoplay failed:" >&2
    cat "$work/summary-$turns.json" >&2
    exit 1
  fi
  awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$turns.txt"
}

short_kb=$(peak_kb "$short")
long_kb=$(peak_kb "$long")
ratio=$(awk -v a="$long_kb" -v b="$short_kb" 'BEGIN {printf "%.3f", a / b}')
echo "peak RSS, $short turns: $short_kb KB"
echo "peak RSS, $long turns: $long_kb KB"
echo "ratio: $ratio (limit $limit)"
awk -v r="$ratio" -v l="$limit" 'BEGIN {exit !(r <= l)}' || {
  echo "memory-check: the long run holds more than 10 % over the short one" >&2
  exit 1
}
