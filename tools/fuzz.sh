#!/usr/bin/env bash
# Runs one libFuzzer target on its corpus for a while, on one core.
#   tools/fuzz.sh                      lists the targets, one a line
#   tools/fuzz.sh TARGET SECONDS       fuzzes TARGET for SECONDS; exits 1 on a crash
# The build (clang, address and undefined-behaviour sanitizers) is build/fuzz. The seeds in
# fuzz/corpus/TARGET/ are read, never written: the inputs a run finds go to
# build/fuzz/corpus/TARGET/ (copy the ones worth keeping into the seeds), and a crashing input to
# build/fuzz/crashes/TARGET/, named in the output. Extra arguments after SECONDS go to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

targets() { for source in fuzz/targets/*.cpp; do basename "$source" .cpp; done; }

if [ $# -eq 0 ]; then
  targets
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh [TARGET SECONDS [LIBFUZZER_FLAGS...]]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
if [ ! -f "fuzz/targets/$target.cpp" ]; then
  echo "fuzz.sh: no target \"$target\"; the targets are:" >&2
  targets >&2
  exit 2
fi
case "$seconds" in '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;; esac

tools/install-deps.sh --with-fuzz
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPYRAMID_FUZZ=ON -DPYRAMID_TESTS=OFF -DPYRAMID_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz-$target" -j "${FUZZ_BUILD_JOBS:-3}"

seeds=fuzz/corpus/$target
corpus=$build/corpus/$target
crashes=$build/crashes/$target
mkdir -p "$seeds" "$corpus" "$crashes"
flags=(-max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1)
[ -f "fuzz/dict/$target.dict" ] && flags+=(-dict="fuzz/dict/$target.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Scratch stores and screenshots live in memory where the machine has a tmpfs: fsync is free.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
"$build/fuzz/fuzz-$target" "${flags[@]}" "$@" "$corpus" "$seeds"
echo "fuzz.sh: $target: $(find "$corpus" -type f | wc -l) inputs in $corpus"
