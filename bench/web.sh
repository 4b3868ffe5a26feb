#!/usr/bin/env bash
# The page's figures (bench/web.py): builds the page and the desktop game's release build, serves
# the site on 127.0.0.1 and measures in headless Chromium beside the desktop window.
#   bench/web.sh [--repetitions N]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --with-web-check --with-bench-tools
./play.sh --web --no-serve >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYRAMID_TESTS=OFF -DPYRAMID_BENCH=OFF >/dev/null
cmake --build build/release --target pyramid >/dev/null

server_log=$(mktemp)
/usr/bin/python3 tools/web-serve.py build/web/site --port 0 --quiet >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$server_log"' EXIT
for _ in $(seq 100); do grep -q "^Serving" "$server_log" && break; sleep 0.1; done
url=$(sed -n 's/^Serving .* at \(http[^ ]*\)$/\1/p' "$server_log")
/usr/bin/python3 bench/web.py --url "$url" --site build/web/site --game build/release/src/pyramid "$@"
