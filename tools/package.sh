#!/usr/bin/env bash
# Builds the Debian package of the game, build/package/pyramid_<version>_<arch>.deb, and runs
# Debian's own checks on it (lintian, desktop-file-validate, appstreamcli validate).
#
#   tools/package.sh            build, check, print the file list and the size
#
# The tree is what `cmake --install` lays out under /usr (games/, the launcher entry, the icons,
# the metainfo, the manual page), from a Release build with Debian's hardening flags. The
# dependencies are read off the linked libraries by dpkg-shlibdeps; only the fonts, which the
# game opens by name, are added. The version is the binary's own --version (project(VERSION) in
# CMakeLists.txt), and the package stops if the metainfo says another.
#
# The web page ships under share/pyramid/web when its finished folder is at build/web/site, or
# when ./play.sh can make it (--web --no-serve); otherwise the package is built without it.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD
tools/install-deps.sh --with-package-tools

out=build/package
build=build/package-build
# Laid out as dpkg-shlibdeps expects a package being built: debian/control beside debian/pyramid.
stage=$out/debian/pyramid
maintainer=${PYRAMID_MAINTAINER:-"The Pyramid developers <pyramid@example.org>"}
# Debian keeps games in /usr/games (policy 11.11); a plain `cmake --install` uses bin/.
bindir=games
binary=$stage/usr/$bindir/pyramid

step_started=$SECONDS
step() {
    echo "package: $1 ($((SECONDS - step_started)) s so far)"
}

web_site() {
    if [ -d build/web/site ]; then
        echo "$root_dir/build/web/site"
    elif grep -q -- '--no-serve' play.sh; then
        ./play.sh --web --no-serve >&2 && echo "$root_dir/build/web/site"
    fi
}

configure_and_build() {
    local site=$1
    # Debian's hardening flags; no debugging symbols, since the binary ships stripped.
    local flags
    flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g \
        DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --export=sh)
    (
        eval "$flags"
        export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
        launcher=()
        command -v ccache >/dev/null &&
            launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
            -DCMAKE_INSTALL_BINDIR=$bindir -DPYRAMID_TESTS=OFF -DPYRAMID_BENCH=OFF \
            -DPYRAMID_WEB_SITE="$site" \
            "${launcher[@]}" >/dev/null
    )
    cmake --build "$build" -j "${PYRAMID_JOBS:-$(nproc)}"
}

# What the player's system wants beside the installed tree: the changelog and copyright files
# every package carries, the manual page compressed.
add_debian_docs() {
    local version=$1 date=$2
    local doc=$stage/usr/share/doc/pyramid
    mkdir -p "$doc"
    gzip -9n "$stage/usr/share/man/man6/pyramid.6"
    # The web page is a site to serve, not documentation, and its fonts travel inside the page's
    # one data file, as a browser fetches them.
    if [ -d "$stage/usr/share/pyramid/web" ]; then
        mkdir -p "$stage/usr/share/lintian/overrides"
        printf '%s\n' \
            "pyramid: package-contains-documentation-outside-usr-share-doc [usr/share/pyramid/web/index.html]" \
            "pyramid: truetype-font-wrong-filename [usr/share/pyramid/web/pyramid.data]" \
            >"$stage/usr/share/lintian/overrides/pyramid"
    fi
    {
        echo "pyramid ($version) unstable; urgency=medium"
        echo
        echo "  * Release $version."
        echo
        echo " -- $maintainer  $(date -u -R -d "$date")"
    } | gzip -9n >"$doc/changelog.gz"
    cat >"$doc/copyright" <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pyramid

Files: *
Copyright: ${date%%-*} The Pyramid developers
License: LicenseRef-proprietary
 All rights reserved by the Pyramid developers.
EOF
}

# A font the web page carries as the system has it becomes a link to the system's copy, which the
# package depends on anyway.
link_system_fonts() {
    local web=$stage/usr/share/pyramid/web font system
    [ -d "$web" ] || return 0
    find "$web" -type f -name '*.ttf' | while read -r font; do
        system=/usr/share/fonts/truetype/dejavu/$(basename "$font")
        cmp -s "$font" "$system" || continue
        # Relative, as links within /usr are.
        ln -sf "$(realpath -m --relative-to="$(dirname "$font")" "$stage$system")" "$font"
    done
}

# dpkg-shlibdeps reads the source package's control file, which names ours.
linked_dependencies() {
    # It finds the package's root by its DEBIAN folder.
    mkdir -p "$stage/DEBIAN"
    printf 'Source: pyramid\n\nPackage: pyramid\nArchitecture: any\n' >"$out/debian/control"
    (cd "$out" && dpkg-shlibdeps -O "debian/pyramid/usr/$bindir/pyramid") |
        sed -n 's/^shlibs:Depends=//p'
}

write_control() {
    local version=$1 arch=$2 depends=$3
    mkdir -p "$stage/DEBIAN"
    (cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
    local size
    size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
    cat >"$stage/DEBIAN/control" <<EOF
Package: pyramid
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $size
Depends: $depends, fonts-dejavu-core
Recommends: libcurl4
Section: games
Priority: optional
Homepage: $(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$stage"/usr/share/metainfo/*.xml)
Description: one-finger arcade game of numbered cubes and cascading balls
 A pyramid of numbered cubes, laid out as Pascal's triangle, stands seven
 rows high. Press play: a launcher throws a volley of balls at the apex,
 open cubes send ball pairs down left and right, balls wear down the cubes'
 power and open them, and balls that leave the bottom row become coins.
 Spend them on upgrades, open locked rows, spin the bonus wheel for gift
 boxes and climb the leaderboard.
 .
 The game runs in a window, or headless for scripts, a bot's autoplay and
 screenshots. The folder /usr/share/pyramid/web, when present, holds the
 game's web page, ready to be served.
EOF
}

check_version_agrees() {
    local version=$1 metainfo
    metainfo=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$stage"/usr/share/metainfo/*.xml)
    if [ "$metainfo" != "$version" ]; then
        echo "package: the metainfo releases $metainfo but the binary says $version" >&2
        exit 1
    fi
}

# Debian's checks. lintian's errors fail the package; its warnings and notes are shown.
run_checks() {
    local deb=$1
    echo "lintian:"
    lintian --info --display-level '>=info' --fail-on error "$deb" || {
        echo "package: lintian found errors" >&2
        exit 1
    }
    echo "desktop-file-validate:"
    # It exits 0 on warnings and hints too: anything it says fails the package.
    local said
    said=$(desktop-file-validate "$stage"/usr/share/applications/*.desktop 2>&1) || true
    if [ -n "$said" ]; then
        echo "$said"
        exit 1
    fi
    echo "  clean"
    echo "appstreamcli validate (without fetching the screenshot's address):"
    appstreamcli validate --no-net --pedantic "$stage"/usr/share/metainfo/*.xml
}

site=$(web_site || true)
configure_and_build "$site"
step "built"

rm -rf "$out/debian"
DESTDIR=$root_dir/$stage cmake --install "$build" >/dev/null
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$binary"
version=$("$binary" --version | sed 's/^pyramid //')
release_date=$(sed -n 's|.*<release version="[^"]*" date="\([^"]*\)".*|\1|p' \
    "$stage"/usr/share/metainfo/*.xml)
check_version_agrees "$version"
arch=$(dpkg --print-architecture)
add_debian_docs "$version" "$release_date"
link_system_fonts
write_control "$version" "$arch" "$(linked_dependencies)"

deb=$out/pyramid_${version}_${arch}.deb
rm -f "$out"/pyramid_*.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
step "packed"

# The picture the metainfo's screenshot address is to serve, drawn by the packaged binary.
shot_data=$(mktemp -d)
"$binary" --headless --seed 1 --data-dir "$shot_data" \
    --screenshot "$out/screenshot.png" --after 8 >/dev/null 2>&1 &&
    echo "package: $out/screenshot.png is the picture to publish at the metainfo's screenshot address"
rm -rf "$shot_data"

run_checks "$deb"
step "checked"
if [ -n "$site" ]; then
    echo "package: the web page from $site is in share/pyramid/web"
else
    echo "package: built without the web page (no build/web/site, nor a ./play.sh --web --no-serve that made one)"
fi
echo "Files:"
dpkg-deb --contents "$deb" | awk '{printf "%9s  %s\n", $3, $6}'
echo "$deb: $(stat -c %s "$deb") bytes, installed $(dpkg-deb --field "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"
