#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour sanitizers, runs every
# test and a short headless driver script.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --with-test-tools --with-torture

build=build/sanitize
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPYRAMID_SANITIZE=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# No sound card here: a real audio driver would leak at exit under the sanitizer.
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

echo "Headless driver smoke run:"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/src/pyramid" --headless --seed 1 --data-dir "$data" --script tests/scenarios/smoke.txt

echo "Scenario scripts against their recorded replies:"
tools/scenarios.sh "$build/src/pyramid"

echo "Save torture, 30 kills:"
TORTURE_BUILD="$build" tools/torture.sh 30
