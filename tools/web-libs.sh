#!/usr/bin/env bash
# Builds the C libraries the page links (zlib, libpng, freetype, SDL2, SDL2_ttf, SQLite) from
# Debian's source packages with emscripten, into a cache outside the clone keyed by their versions,
# so that a machine builds them once. Prints the cache folder (the install prefix) on its last line.
#
# Emscripten's own ports download their sources, and its cache is frozen on Debian, so none of them
# is used: every library here comes from `apt-get source`.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

tools/install-deps.sh --with-web >&2

# The binary packages carry the same versions as the sources they come from.
declare -A source_of=(
  [zlib1g-dev]=zlib [libpng-dev]=libpng1.6 [libfreetype-dev]=freetype
  [libsdl2-dev]=libsdl2 [libsdl2-ttf-dev]=libsdl2-ttf [libsqlite3-dev]=sqlite3
)
declare -A version_of
key_text="$(dpkg-query -W -f='${Version}' emscripten) $(sha256sum "$0" | cut -c1-16)"
for binary in "${!source_of[@]}"; do
  version=$(apt-cache policy "$binary" | awk '/Candidate:/ {print $2}')
  version_of[${source_of[$binary]}]=$version
  key_text+=" ${source_of[$binary]}=$version"
done
key=$(echo "$key_text" | tr ' ' '\n' | sort | sha256sum | cut -c1-16)
cache=${PYRAMID_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pyramid-web}
prefix=$cache/$key
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src entry: the same archive as the binary packages.
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding deb-src entries beside the deb ones" >&2
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix"/{include,lib}
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
# emcc's optimizer passes are written for node and need acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE_READONLY=1
cflags="-O2"

fetch() { # source package → its unpacked folder
  (cd "$work" && apt-get source -qq "$1=${version_of[$1]}" >/dev/null 2>&1) || {
    echo "web-libs: apt-get source $1=${version_of[$1]} failed" >&2
    exit 1
  }
  find "$work" -maxdepth 1 -type d -name "$1-*" | head -1
}

# zlib's CMake wants a Windows resource file that Debian's tarball drops: compile its sources directly.
build_zlib() {
  local src
  src=$(fetch zlib)
  (cd "$src" && for f in adler32 crc32 deflate infback inffast inflate inftrees trees zutil \
    compress uncompr gzclose gzlib gzread gzwrite; do
    emcc $cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c $f.c -o $f.o || exit 1
  done &&
    emar rcs "$prefix/lib/libz.a" ./*.o && cp zlib.h zconf.h "$prefix/include/")
}

build_libpng() {
  local src
  src=$(fetch libpng1.6)
  (cd "$src" && cp scripts/pnglibconf.h.prebuilt pnglibconf.h &&
    for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset \
      pngtrans pngwio pngwrite pngwtran pngwutil; do
      emcc $cflags -I"$prefix/include" -c $f.c -o $f.o || exit 1
    done &&
    emar rcs "$prefix/lib/libpng16.a" ./*.o && ln -sf libpng16.a "$prefix/lib/libpng.a" &&
    cp png.h pngconf.h pnglibconf.h "$prefix/include/")
}

cmake_build() { # source folder, then CMake options
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$src/build-web" -j "$jobs" >/dev/null
  cmake --install "$src/build-web" >/dev/null
}

# Freetype must use the system zlib: its bundled gzip code clashes with libz at link time.
build_freetype() {
  cmake_build "$(fetch freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_sdl2() {
  cmake_build "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}

build_sdl2_ttf() {
  cmake_build "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}

# The amalgamation is generated natively (it needs tclsh), then compiled with emcc.
build_sqlite() {
  local src
  src=$(fetch sqlite3)
  (cd "$src" && mkdir -p native && cd native && ../configure --disable-tcl >/dev/null &&
    make -j "$jobs" sqlite3.c >/dev/null &&
    emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")
}

for lib in zlib libpng freetype sdl2 sdl2_ttf sqlite; do
  echo "Building $lib for the web" >&2
  "build_$lib"
done
echo "$key_text" >"$prefix/versions.txt"
touch "$prefix/.done"
echo "$prefix"
