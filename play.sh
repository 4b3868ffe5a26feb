#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYRAMID_TESTS=OFF -DPYRAMID_BENCH=OFF >/dev/null
cmake --build build/release --target pyramid
exec build/release/src/pyramid "$@"
