#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour sanitizers, runs every
# test, a short headless driver script, the scenario scripts and the save torture.
#
#   ./test.sh [-j N]     N parallel jobs for the build and the tests (default: the
#                        CMAKE_BUILD_PARALLEL_LEVEL given, or every core)
#
# Each step prints one line as it starts; what the steps print goes to one log file, which the
# summary names. A failing step shows the end of its output and the script exits with its status.
set -euo pipefail
cd "$(dirname "$0")"

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
while [ $# -gt 0 ]; do
  case "$1" in
    -j | --jobs)
      [ $# -ge 2 ] || { echo "test.sh: $1 needs a number (usage: ./test.sh [-j N])" >&2; exit 2; }
      jobs=$2
      shift 2
      ;;
    -j*) jobs=${1#-j}; shift ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
    *) echo "test.sh: unknown argument $1 (usage: ./test.sh [-j N])" >&2; exit 2 ;;
  esac
done
case "$jobs" in
  '' | *[!0-9]* | 0) echo "test.sh: the job count must be a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs

build=build/sanitize
mkdir -p "$build"
log=$(realpath "$build")/test.log
: >"$log"
steps=7
step=0
started=$SECONDS

# Runs one step with its output in the log; on failure, shows its last lines and stops.
run() {
  local title=$1
  shift
  step=$((step + 1))
  printf '[%d/%d] %s ... ' "$step" "$steps" "$title"
  printf '\n==== [%d/%d] %s: %s\n' "$step" "$steps" "$title" "$*" >>"$log"
  local begun=$SECONDS status=0 from
  from=$(($(wc -l <"$log") + 1))
  "$@" >>"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    echo "FAILED (exit $status)"
    echo "---- the end of its output, long lines cut (all of it in $log):"
    tail -n +"$from" "$log" | tail -n 30 | cut -c 1-200
    exit $status
  fi
  echo "ok ($((SECONDS - begun)) s)"
}

smoke() {
  local data
  data=$(mktemp -d)
  "$build/src/pyramid" --headless --seed 1 --data-dir "$data" --script tests/scenarios/smoke.txt
  local status=$?
  rm -rf "$data"
  return $status
}

# No sound card here: a real audio driver would leak at exit under the sanitizer.
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "Testing with $jobs jobs; the details go to $log"
run "Packages" tools/install-deps.sh --with-test-tools --with-torture
run "Configure (sanitizers)" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPYRAMID_SANITIZE=ON
run "Build" cmake --build "$build" -j "$jobs"
step=$((step + 1))
printf '[%d/%d] Unit and driver tests ... ' "$step" "$steps"
printf '\n==== [%d/%d] ctest\n' "$step" "$steps" >>"$log"
tests_status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" >>"$log" 2>&1 || tests_status=$?
# The summary line of ctest ("100% tests passed, 0 tests failed out of N") is what CI reads.
summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
if [ $tests_status -ne 0 ]; then
  echo "FAILED (exit $tests_status)"
  echo "${summary:-ctest printed no summary}"
  sed -n '/The following tests FAILED:/,$p' "$log"
  echo "(their output is in $log)"
  exit $tests_status
fi
echo "ok"
echo "$summary"
run "Headless driver smoke run" smoke
run "Scenario scripts against their recorded replies" tools/scenarios.sh "$build/src/pyramid"
run "Save torture, 30 kills" env TORTURE_BUILD="$build" tools/torture.sh 30
echo "All passed in $((SECONDS - started)) s; the details are in $log"
