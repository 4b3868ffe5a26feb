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
    # tools/cluster-check.sh: hosts as network namespaces, each with its own sshd, driven by GNU
    # parallel, which moves files with rsync.
    --with-cluster) packages+=(iproute2 openssh-server openssh-client parallel rsync util-linux) ;;
    # To look at a tuning report as a picture: chromium --headless --screenshot=FILE FILE.html
    --with-report-viewer) packages+=(chromium) ;;
    # Mesa's GL drivers let the window rows force the GL renderer (llvmpipe) on a machine without a GPU.
    --with-bench-tools) packages+=(time xvfb xauth python3 libgl1-mesa-dri libglx-mesa0) ;;
    # libFuzzer and its sanitizer runtimes come with Debian's clang (tools/fuzz.sh).
    --with-fuzz) packages+=(clang libclang-rt-dev) ;;
    # The save torture reads the store with SQLite's shell and drives the game from Python.
    --with-torture) packages+=(sqlite3 python3) ;;
    # tools/package.sh: the package's dependencies read off the binary, and Debian's own checks.
    --with-package-tools) packages+=(dpkg-dev binutils lintian desktop-file-utils appstream) ;;
    # tools/package-check.sh: a clean Debian root to install the package into.
    --with-clean-root) packages+=(debootstrap) ;;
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

# Another program (an unattended upgrade, a second install) may hold the package manager's lock:
# wait for it, a bounded while (LOCK_WAIT_SECONDS, default 600), saying so, rather than fail.
lock_wait=${LOCK_WAIT_SECONDS:-600}
deadline=$((SECONDS + lock_wait))
apt_run() {
  local log
  log=$(mktemp)
  while true; do
    if DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=5 "$@" 2>"$log"; then
      rm -f "$log"
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to acquire|is another process using it' "$log"; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      cat "$log" >&2
      echo "install-deps.sh: the package manager's lock was still held after ${lock_wait} s; try again later" >&2
      rm -f "$log"
      return 1
    fi
    echo "install-deps.sh: another program holds the package manager's lock; waiting (up to $((deadline - SECONDS)) s more)" >&2
    sleep 5
  done
}

echo "Installing: ${missing[*]}"
apt_run update -qq
apt_run install -y -qq --no-install-recommends "${missing[@]}"
