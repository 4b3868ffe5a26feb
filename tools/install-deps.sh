#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev fonts-dejavu-core
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev libglm-dev
  libfmt-dev libspdlog-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libssl-dev openssl
)
for option in "$@"; do
  case "$option" in
    --with-test-tools) packages+=(xvfb xauth xdotool sox parallel) ;;
    --with-memory-tools) packages+=(time) ;;
    # To look at a tuning report as a picture: chromium --headless --screenshot=FILE FILE.html
    --with-report-viewer) packages+=(chromium) ;;
    --with-bench-tools) packages+=(time xvfb xauth python3) ;;
    # libFuzzer and its sanitizer runtimes come with Debian's clang (tools/fuzz.sh).
    --with-fuzz) packages+=(clang libclang-rt-dev) ;;
    # The save torture reads the store with SQLite's shell and drives the game from Python.
    --with-torture) packages+=(sqlite3 python3) ;;
    # The page: emscripten, the source packages' unpacker, tclsh for SQLite's amalgamation, and
    # pyftsubset to cut the fonts to the glyphs the game draws.
    --with-web) packages+=(emscripten binaryen clang-14 lld-14 nodejs dpkg-dev tcl fonttools python3) ;;
    # The browser check drives headless Chromium over the DevTools protocol.
    --with-web-check) packages+=(chromium python3-websocket python3) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
