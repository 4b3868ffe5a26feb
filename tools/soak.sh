#!/usr/bin/env bash
# Plays a long headless autoplay in each play mode (level, endless, endless with free rows) under
# the address and undefined-behaviour sanitizers, and samples the process's memory every 500 turns.
#   tools/soak.sh [TURNS]      (default 10000; the modes run side by side, one core each)
# Fails on a sanitizer report (leaks included, at exit), on a bot that gets stuck, and on memory
# growth beyond noise: the peak resident size at the end may be at most 10 % above the peak at the
# warm-up sample (1 000 turns, or the first sample of a shorter run). By then the board, its
# caches and the sanitizer's quarantine of freed memory are at their working size; what is left
# is the game's own growth (more balls per volley as upgrades rise), which stays within a few per
# cent, while a container that keeps one entry per turn passes 10 % long before 10 000 turns.
set -euo pipefail
cd "$(dirname "$0")/.."
turns=${1:-10000}
case "$turns" in '' | *[!0-9]*) echo "usage: tools/soak.sh [TURNS]" >&2; exit 2 ;; esac
limit=1.10
warmup=1000

tools/install-deps.sh
# The sanitizers of ./test.sh's build, optimised (asserts kept): unoptimised, 10 000 turns would
# take hours.
build=${SOAK_BUILD:-build/sanitize-optimized}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DPYRAMID_SANITIZE=ON -DPYRAMID_TESTS=OFF -DPYRAMID_BENCH=OFF >/dev/null
cmake --build "$build" --target pyramid -j 3 >/dev/null
binary=$build/src/pyramid

# The saves go to memory where the machine has a tmpfs: a soak measures the game, not fsync.
scratch=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
work=$(mktemp -d "$scratch/pyramid-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy

declare -A remote=(
  [level]='{"use_level_based_gameplay": true}'
  [endless]='{"use_level_based_gameplay": false}'
  [endless-free-rows]='{"use_level_based_gameplay": false, "use_free_rows": true}'
)
modes=(level endless endless-free-rows)

# One mode: the game's log goes through a pipe read here, so each progress line of the bot is
# answered at once with the process's memory, read from /proc while it still runs.
soak_mode() {
  local mode=$1 dir=$work/$1
  mkdir -p "$dir/data"
  echo "${remote[$mode]}" >"$dir/remote.json"
  mkfifo "$dir/log"
  "$binary" --headless --seed 1 --data-dir "$dir/data" --remote-config "$dir/remote.json" \
    --autoplay "$turns" >"$dir/summary.json" 2>"$dir/log" &
  local pid=$! started=$SECONDS
  local line played rss hwm
  while IFS= read -r line; do
    case "$line" in
      *"Autoplay: "*" turns played"*)
        played=${line#*Autoplay: }
        played=${played%% of*}
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        echo "$played $rss $hwm $((SECONDS - started))" >>"$dir/samples"
        printf '%-18s %6s turns  rss %8s KB  peak %8s KB  %5s s\n' "$mode" "$played" "$rss" "$hwm" \
          "$((SECONDS - started))"
        ;;
      *Sanitizer* | *"runtime error"* | *"ERROR:"* | *"    #"[0-9]*)
        echo "$line" >>"$dir/sanitizer"
        ;;
    esac
  done < <(grep --line-buffered -E 'Autoplay: |Sanitizer|runtime error|ERROR:|^    #[0-9]' "$dir/log")
  local status=0
  wait "$pid" || status=$?
  echo "$status" >"$dir/status"
}

for mode in "${modes[@]}"; do soak_mode "$mode" & done
wait

failed=0
echo
echo "mode               turns  exit  warm-up peak KB  final peak KB  ratio"
for mode in "${modes[@]}"; do
  dir=$work/$mode
  status=$(cat "$dir/status")
  [ -s "$dir/samples" ] || echo "0 0 0" >"$dir/samples"
  reference=$(awk -v w="$warmup" 'NR == 1 {r = $3} $1 == w {r = $3} END {print r}' "$dir/samples")
  final=$(awk 'END {print $3}' "$dir/samples")
  ratio=$(awk -v a="$final" -v b="$reference" 'BEGIN {printf "%.3f", (b > 0 ? a / b : 0)}')
  printf '%-18s %6s  %4s  %15s  %13s  %s\n' "$mode" "$turns" "$status" "$reference" "$final" "$ratio"
  if [ "$status" -ne 0 ] || ! grep -q '"ok":true' "$dir/summary.json"; then
    echo "soak: $mode: the autoplay failed (exit $status):" >&2
    cat "$dir/summary.json" >&2
    failed=1
  fi
  if [ -s "$dir/sanitizer" ]; then
    echo "soak: $mode: sanitizer report:" >&2
    head -60 "$dir/sanitizer" >&2
    failed=1
  fi
  if ! awk -v r="$ratio" -v l="$limit" 'BEGIN {exit !(r <= l)}'; then
    echo "soak: $mode: the peak grew by more than 10 % after the warm-up" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "soak: passed ($turns turns per mode, limit $limit)"
exit "$failed"
