#!/usr/bin/env bash
# Records what a fresh turn sounds like in a window run: a virtual display, SDL's disk audio driver
# writing the mix to a file (32-bit float mono, 48 kHz), and a press of play where a player would
# press it (the play button's pixel comes from a headless run of the same seed).
#
#   tools/record-turn.sh BINARY OUT.raw [SECONDS [BALLS]]   (needs: tools/install-deps.sh --with-test-tools)
#   tools/sound-check.py OUT.raw --start first --length 10
#   sox -t raw -r 48000 -e float -b 32 -c 1 OUT.raw -n spectrogram -o spectrogram.png
#
# The game's data folder is a fresh one, removed afterwards; SECONDS (default 16) is how long the
# window stays open. With BALLS, the volley has that many balls (the ball-count level is set
# before the game starts, the rating dialog and the leaderboard tutorial marked as seen).
set -euo pipefail
binary=$(realpath "$1")
out=$(realpath -m "$2")
seconds=${3:-16}
balls=${4:-}
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.probe"' EXIT

mkdir -p "$data.probe"
if [ -n "$balls" ]; then
  for folder in "$data" "$data.probe"; do
    printf 'set-pref BallCountLevel int %d\nset-pref AppRaterShown bool true\nset-pref IsLeaderboardTutorialShown bool true\nquit\n' "$balls" |
      "$binary" --headless --seed 1 --data-dir "$folder" --script - >/dev/null 2>&1
  done
fi
button=$(printf 'until idle\nstate\n' |
  "$binary" --headless --seed 1 --data-dir "$data.probe" --script - 2>/dev/null |
  python3 -c '
import json, sys
for line in sys.stdin:
    reply = json.loads(line)
    for button in reply.get("buttons", []):
        if button["operation"] == "StartGame":
            print(int(button["x"]), int(button["y"]))
')
[ -n "$button" ] || { echo "record-turn.sh: no play button in a headless run" >&2; exit 1; }

rm -f "$out"
export binary out seconds data button
xvfb-run -a bash -c '
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" "$binary" --seed 1 --data-dir "$data" \
    --quit-after "$seconds" 2>/dev/null &
  game=$!
  window=$(xdotool search --sync --pid $game | head -1)
  sleep 5  # the loading scene passes, the pyramid builds and the play button comes up
  xdotool mousemove --window "$window" $button mousedown 1
  sleep 0.08
  xdotool mouseup 1
  wait $game
'
echo "recorded $out (play pressed at pixel $button, about 5 s in)"
