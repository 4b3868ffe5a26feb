#!/usr/bin/env bash
# Installs the Debian package as a player would, into a clean Debian root made for the test, plays
# it there and removes it again:
#   1. tools/package.sh builds build/package/pyramid_<version>_<arch>.deb;
#   2. a minimal root of this machine's Debian release (debootstrap, made once a machine and kept
#      under $PYRAMID_ROOT_CACHE, /var/cache/pyramid-package-check by default) is laid under a
#      throwaway copy;
#   3. apt installs the package there with what it depends on; a player runs `pyramid --version`,
#      a headless autoplay of a few turns and a headless screenshot;
#   4. apt purges it and what it brought, and the root must hold nothing new but the player's
#      data folder.
# Where no such root can be made (no debootstrap, no mirror, no mounts) it says so and installs
# into a temporary prefix with `cmake --install` instead. Each step prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."

# Mounts made here live in a mount namespace of this script's own, so that whatever happens they
# are gone when it ends; the trap below unmounts them in order as well.
if [ -z "${PYRAMID_CHECK_IN_NAMESPACE:-}" ] && [ "$(id -u)" -eq 0 ] &&
    unshare --mount --propagation private true 2>/dev/null; then
    exec env PYRAMID_CHECK_IN_NAMESPACE=1 unshare --mount --propagation private "$0" "$@"
fi

tools/install-deps.sh --with-clean-root
cache=${PYRAMID_ROOT_CACHE:-/var/cache/pyramid-package-check}
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
base=$cache/$release-$arch
player_uid=1000
player_home=/home/player
# Bounds on every step that talks to the network or runs the game.
apt_limit=600
run_limit=120

started=$(date +%s.%N)
last=$started
timed() {
    local now
    now=$(date +%s.%N)
    awk -v step="$1" -v now="$now" -v last="$last" -v start="$started" 'BEGIN {
        printf "package-check: %-52s %6.1f s (%.1f s in all)\n", step, now - last, now - start }'
    last=$now
}

mounts=()
work=""
# Unmounts in the reverse order of mounting, then removes the throwaway root, but only once
# nothing is mounted under it any more: /dev and the package cache are bound in there.
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
    done
    mounts=()
    [ -n "$work" ] || return 0
    if grep -q " $work/" /proc/self/mounts; then
        echo "package-check: something is still mounted under $work; left it there" >&2
    else
        rm -rf --one-file-system "$work"
    fi
    work=""
}
trap cleanup EXIT

fail() {
    echo "package-check: $1" >&2
    exit 1
}

mirror() {
    local uri
    uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
    echo "${uri:-http://deb.debian.org/debian}"
}

# The base root, made once: a later run finds it ready.
make_base() {
    [ -x "$base/usr/bin/apt-get" ] && return 0
    command -v debootstrap >/dev/null || return 1
    mkdir -p "$cache"
    rm -rf "$base.partial"
    timeout "$apt_limit" debootstrap --variant=minbase "$release" "$base.partial" "$(mirror)" \
        >"$cache/debootstrap.log" 2>&1 || return 1
    mv "$base.partial" "$base"
}

# A copy of the base that the test may change: an overlay where the kernel allows one.
lay_root() {
    root=$work/root
    mkdir -p "$root" "$work/upper" "$work/scratch"
    if mount -t overlay overlay \
        -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/scratch" "$root" 2>/dev/null; then
        mounts+=("$root")
    else
        cp -a "$base/." "$root/"
    fi
    mount -t proc proc "$root/proc" && mounts+=("$root/proc")
    mount --bind /dev "$root/dev" && mounts+=("$root/dev")
    # The downloaded packages are kept between runs, outside the throwaway root.
    mkdir -p "$cache/apt-archives/partial"
    mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives" &&
        mounts+=("$root/var/cache/apt/archives")
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # The same suites as this machine (security updates included), from the same mirror.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
        rm -f "$root/etc/apt/sources.list"
    fi
}

in_root() {
    timeout "$apt_limit" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}

as_player() {
    timeout "$run_limit" chroot --userspec=$player_uid:$player_uid "$root" \
        env -i HOME=$player_home PATH=/usr/local/bin:/usr/bin:/bin:/usr/games "$@"
}

# Every path in the root but the package manager's own records, caches and logs.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./sys -o -path ./run \
        -o -path ./tmp -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
        -o -path ./var/log \) -prune -o -print | sort)
}

# The first bytes of a PNG file.
is_png() { [ "$(head -c 4 "$1" | tail -c 3)" = "PNG" ]; }

check_in_clean_root() {
    work=$(mktemp -d /var/tmp/pyramid-package-check.XXXXXX)
    lay_root
    in_root apt-get update -qq || return 1
    in_root useradd --create-home --uid $player_uid player
    # What a player's system has and a minimal root lacks: the manual reader.
    in_root apt-get install -y -qq --no-install-recommends man-db >"$work/man-db.log" 2>&1 ||
        return 1
    timed "clean $release root laid"
    local before
    before=$(snapshot)

    cp "$deb" "$root/tmp/"
    in_root apt-get install -y -qq --no-install-recommends \
        "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 || {
        tail -20 "$work/install.log"
        fail "apt could not install the package"
    }
    echo "  installed with $(grep -c '^Setting up' "$work/install.log") packages set up"
    timed "apt install of the package and its dependencies"

    local version
    version=$(as_player pyramid --version)
    echo "  $version"
    [ "$version" = "pyramid $expected_version" ] || fail "the installed game says '$version'"
    as_player pyramid --headless --seed 1 --autoplay 3 2>/dev/null | sed 's/^/  /'
    timed "pyramid --version and an autoplay of 3 turns"
    local launched
    launched=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root"/usr/share/applications/*.desktop)
    [ -x "$root$launched" ] || fail "the launcher entry starts '$launched', which is not there"
    echo "  the launcher entry starts $launched"
    as_player env MANWIDTH=120 man pyramid 2>/dev/null | grep -A1 '^NAME' | tail -1 |
        sed 's/^ */  man pyramid: /'
    as_player man pyramid >/dev/null 2>&1 || fail "man pyramid finds no page"
    as_player pyramid --headless --seed 1 --screenshot /tmp/installed-screenshot.png --after 6 \
        2>/dev/null
    cp "$root/tmp/installed-screenshot.png" build/package/installed-screenshot.png
    is_png build/package/installed-screenshot.png || fail "the installed game drew no screenshot"
    echo "  build/package/installed-screenshot.png"
    timed "launcher entry, man pyramid, pyramid --headless --screenshot"

    in_root apt-get purge -y -qq --autoremove pyramid \
        >"$work/remove.log" 2>&1 || {
        tail -20 "$work/remove.log"
        fail "apt could not remove the package"
    }
    timed "apt purge of the package and what it brought"

    local left
    left=$(comm -13 <(echo "$before") <(snapshot))
    echo "  left behind:"
    echo "${left:-  (nothing)}" | sed 's/^/    /'
    local data=./${player_home#/}/.local/share/pyramid
    [ -f "$root/$data/prefs.sqlite" ] || fail "the player's saved game is gone"
    if echo "$left" | grep -v -x -e "$data" -e "$data/.*" -e "./${player_home#/}/.local" \
        -e "./${player_home#/}/.local/share" | grep -q .; then
        fail "removing the package left more than the player's data folder"
    fi
    timed "nothing left but the player's data folder"
}

# Without a clean root: `cmake --install` into a temporary prefix, played there and removed by its
# install manifest.
check_in_prefix() {
    work=$(mktemp -d /var/tmp/pyramid-package-check.XXXXXX)
    local prefix=$work/prefix home=$work/home
    cmake --install build/package-build --prefix "$prefix" >/dev/null
    timed "cmake --install into $prefix"
    local binary
    binary=$(find "$prefix" -type f -name pyramid -perm -u+x | head -1)
    local version
    version=$(HOME=$home "$binary" --version)
    echo "  $version"
    [ "$version" = "pyramid $expected_version" ] || fail "the installed game says '$version'"
    HOME=$home timeout "$run_limit" "$binary" --headless --seed 1 --autoplay 3 2>/dev/null |
        sed 's/^/  /'
    timed "pyramid --version and an autoplay of 3 turns"
    HOME=$home timeout "$run_limit" "$binary" --headless --seed 1 \
        --screenshot build/package/installed-screenshot.png --after 6 2>/dev/null
    is_png build/package/installed-screenshot.png || fail "the installed game drew no screenshot"
    timed "pyramid --headless --screenshot"
    xargs -d '\n' rm -f <build/package-build/install_manifest.txt
    find "$prefix" -depth -type d -empty -delete
    [ ! -e "$prefix" ] || fail "removing the installed files left $(find "$prefix" | head -5)"
    [ -f "$home/.local/share/pyramid/prefs.sqlite" ] || fail "the player's saved game is gone"
    timed "removed: nothing left but the player's data folder"
}

tools/package.sh
deb=$(ls build/package/pyramid_*_"$arch".deb)
expected_version=$(dpkg-deb --field "$deb" Version)
timed "package built and checked"

if make_base; then
    timed "base root at $base"
    check_in_clean_root || {
        echo "package-check: the clean root could not reach Debian's packages; installing into a temporary prefix instead"
        cleanup
        check_in_prefix
    }
else
    echo "package-check: no clean root could be made (see $cache/debootstrap.log); installing into a temporary prefix instead"
    check_in_prefix
fi
echo "package-check: passed"
