#!/usr/bin/env bash
# Records a window session under Xvfb with real clicks (whole turns, a level completed and the
# next one begun, an upgrade bought), replays it headless twice and checks that both replays end
# with the same state and prefs, equal to the store the window left, and that a replay stopped at
# a step draws the picture the window drew at that step. About a minute and a half.
#
#   tools/window-replay-check.sh [BINARY [STEP]]   default build/release/src/pyramid, step 900
#
# Needs tools/install-deps.sh --with-test-tools (Xvfb and xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/release/src/pyramid}")
step=${2:-900}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Forty turns in: the next two or three complete the first level.
"$binary" --headless --seed 11 --data-dir window --autoplay 40 >/dev/null 2>&1

# The buttons sit where the driver's `state` says at 540 x 960, which is the window's size.
cat >session.sh <<'SESSION'
set -u
"$1" --data-dir window --record session.replay --screenshot window.png --at-step "$2" \
  --quit-after 80 2>window.log &
pid=$!
for _ in $(seq 100); do
  id=$(xdotool search --name '^Pyramid$' 2>/dev/null | head -1) && [ -n "$id" ] && break
  sleep 0.1
done
click() { xdotool mousemove --window "$id" "$1" "$2" click 1; sleep "$3"; }
sleep 3
click 270 725 9   # play
click 270 875 1   # ball damage, if the coins are there
click 440 875 1   # income, likewise
for _ in 1 2 3 4; do click 270 725 9; done   # play on until the level is completed
click 270 610 3   # next level
click 270 725 9   # play
click 100 875 1   # ball count
click 270 875 1   # ball damage
click 270 725 9   # play
wait "$pid"
SESSION
xvfb-run -a -s "-screen 0 1024x1200x24" bash session.sh "$binary" "$step"
grep "frames and" window.log || true
echo "replay file: $(wc -l <session.replay) lines, $(wc -c <session.replay) bytes"

"$binary" --replay session.replay >first.txt 2>/dev/null
"$binary" --replay session.replay >second.txt 2>/dev/null
printf 'prefs\n' | "$binary" --headless --data-dir window --script - 2>/dev/null >saved.txt
"$binary" --replay session.replay --until-step "$step" --screenshot replay.png >/dev/null 2>&1

failed=0
cmp -s first.txt second.txt && echo "two replays: identical state and prefs" ||
  { echo "two replays differ"; failed=1; }
sed -n 2p first.txt | cmp -s - saved.txt && echo "replayed prefs: the store the window left" ||
  { echo "replayed prefs differ from the window's store"; failed=1; }
cmp -s window.png replay.png && echo "step $step: the replay draws the window's picture" ||
  { echo "step $step: the pictures differ"; failed=1; }
python3 -c '
import json, sys
state = json.loads(open("first.txt").readline())
prefs = json.loads(open("saved.txt").read())["prefs"]
value = lambda key: prefs[key]["value"] if key in prefs else None
print("end: step", state["frame"], "scene", state["scene"], "coins", state["coins"],
      "launches", value("LaunchCount"), "upgrades", [value(k) for k in
      ("BallCountLevel", "BallDamageLevel", "IncomeLevel")])
' || true
exit $failed
