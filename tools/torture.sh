#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play, again and again, on one data folder,
# and checks after each kill what it left (tools/torture.py says what is checked).
#   tools/torture.sh [TRIALS [SEED]]     (default 1000 trials, seed 1)
# Uses the sanitizer build; each trial is repeatable from the seed.
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-1000}
seed=${2:-1}
case "$trials$seed" in *[!0-9]*) echo "usage: tools/torture.sh [TRIALS [SEED]]" >&2; exit 2 ;; esac

command -v sqlite3 >/dev/null && command -v python3 >/dev/null || tools/install-deps.sh --with-torture
build=${TORTURE_BUILD:-build/sanitize}
if [ -z "${TORTURE_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPYRAMID_SANITIZE=ON >/dev/null
  cmake --build "$build" --target pyramid -j 3 >/dev/null
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
# The folder lives in memory where the machine has a tmpfs: the kills test SQLite's journal, and
# fsync to a real disk would only slow each trial down.
[ -z "${TORTURE_DIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TORTURE_DIR=/dev/shm
exec python3 tools/torture.py "$trials" --seed "$seed" --binary "$build/src/pyramid"
