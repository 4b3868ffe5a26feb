#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game. Extra arguments go to the game.
#
#   ./play.sh --web [--no-serve] [--port N] [--host ADDR]
#     builds the page instead (the web libraries once, into a cache outside the clone), leaves the
#     site in build/web/site and serves it on 127.0.0.1:8000 (or ADDR:N) until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--web" ]; then
  shift
  serve=1 host=127.0.0.1 port=8000
  while [ $# -gt 0 ]; do
    case "$1" in
      --no-serve) serve=0 ;;
      --port) port=${2:?--port needs a number}; shift ;;
      --host) host=${2:?--host needs an address}; shift ;;
      *) echo "play.sh --web: unknown option $1" >&2; exit 2 ;;
    esac
    shift
  done
  tools/install-deps.sh --with-web
  PYRAMID_WEB_LIBS=$(tools/web-libs.sh | tail -1)
  export PYRAMID_WEB_LIBS
  cmake --preset web >/dev/null
  cmake --build --preset web
  site=$PWD/build/web/site
  echo "The site folder: $site"
  [ "$serve" = 1 ] || exit 0
  if [ "$host" = 0.0.0.0 ]; then
    # Every IPv4 address of this machine (the server listens on those): a phone on the same
    # network opens one of them.
    for address in $(hostname -I 2>/dev/null || echo 127.0.0.1); do
      case "$address" in *:*) ;; *) echo "Open http://$address:$port/" ;; esac
    done
    echo "(Ctrl-C stops the server)"
  else
    echo "Open http://$host:$port/ (Ctrl-C stops the server)"
  fi
  exec /usr/bin/python3 tools/web-serve.py "$site" --host "$host" --port "$port"
fi

tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYRAMID_TESTS=OFF -DPYRAMID_BENCH=OFF >/dev/null
cmake --build build/release --target pyramid
exec build/release/src/pyramid "$@"
