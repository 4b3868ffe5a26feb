#!/usr/bin/env bash
# The browser check of the page: builds it (./play.sh --web --no-serve), serves the site folder on
# 127.0.0.1 and drives it in headless Chromium over the DevTools protocol (tools/web-check.py):
# the first screen against tests/web/first-screen.png, who draws the page and why (the console's
# word, left to itself and with either renderer forced) and the first screen drawn through WebGL
# against the same picture but for edges a pixel away, a touch on PLAY that plays a turn, a reload
# that keeps the coins and the board, a second tab refused, the scenario scripts through the page's
# driver against their native replies, the settings card's session file replayed natively to the
# page's prefs, and no error in the console; and the unit tests that need no process, thread or
# file-system fault, under node. Prints "N passed, N failed"; exits 1 on any failure.
#
#   tools/web-check.sh                     check
#   tools/web-check.sh --record-reference  write tests/web/first-screen.png anew (a deliberate change)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --with-web --with-web-check
./play.sh --web --no-serve
cmake --build --preset web --target pyramid_node_tests >/dev/null

server_log=$(mktemp)
/usr/bin/python3 tools/web-serve.py build/web/site --host 127.0.0.1 --port 0 --quiet >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$server_log"' EXIT
for _ in $(seq 100); do
  grep -q "^Serving" "$server_log" && break
  sleep 0.1
done
url=$(sed -n 's/^Serving .* at \(http[^ ]*\)$/\1/p' "$server_log")
[ -n "$url" ] || { echo "web-check: the server did not start:" >&2; cat "$server_log" >&2; exit 1; }
echo "Checking the page at $url"
/usr/bin/python3 tools/web-check.py --url "$url" --node-tests build/web/src/pyramid_node_tests.js "$@"
