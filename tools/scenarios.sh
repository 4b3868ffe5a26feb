#!/usr/bin/env bash
# Plays every scenario folder under tests/scenarios/ and compares the driver's replies with the
# recorded ones: a change that should not alter behaviour must leave them byte-identical.
# Each folder holds run1.txt, run2.txt ... (driver scripts played in order on one fresh data
# folder, as later launches of the same installation) and expected.jsonl (their replies).
#
#   tools/scenarios.sh BINARY            compare; exits 1 on any difference
#   tools/scenarios.sh BINARY --record   write expected.jsonl anew (after a deliberate change)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$1
record=${2:-}

failed=0
for folder in tests/scenarios/*/; do
  name=$(basename "$folder")
  data=$(mktemp -d)
  actual=$(mktemp)
  for script in "$folder"run*.txt; do
    "$binary" --headless --seed 1 --data-dir "$data" --script "$script" 2>/dev/null >>"$actual"
  done
  if [ "$record" = "--record" ]; then
    cp "$actual" "$folder/expected.jsonl"
    echo "recorded $name ($(wc -l <"$actual") replies)"
  elif cmp -s "$actual" "$folder/expected.jsonl"; then
    echo "scenario $name: identical ($(wc -l <"$actual") replies)"
  else
    echo "scenario $name: the replies differ from $folder/expected.jsonl:"
    diff <(tr ',' '\n' <"$folder/expected.jsonl") <(tr ',' '\n' <"$actual") | head -20 || true
    failed=1
  fi
  rm -rf "$data" "$actual"
done
exit $failed
