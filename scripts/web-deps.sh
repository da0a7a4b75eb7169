#!/usr/bin/env bash
# The web build's toolchain and libraries. The compiler is Debian's emscripten
# package; the libraries it cannot take from the system (SDL2, SDL2_image,
# SDL2_ttf with FreeType and HarfBuzz, SDL2_mixer, pugixml, nlohmann-json) are
# built from Debian's source packages of the same release, fetched with apt's
# own source download through a private apt configuration, and installed once
# into the user's cache folder. A library whose stamp is missing is rebuilt.
#
# Sourced by ./web (after scripts/deps.sh): tovran_web_install_deps,
# tovran_web_build_deps.
set -euo pipefail

TOVRAN_WEB_PACKAGES=(emscripten dpkg-dev cmake ninja-build chromium nodejs node-ws
                     fonts-dejavu-core fonts-wqy-microhei)
TOVRAN_WEB_CACHE=${TOVRAN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tovran-web}
TOVRAN_WEB_PREFIX="$TOVRAN_WEB_CACHE/prefix"
TOVRAN_WEB_JOBS=${TOVRAN_WEB_JOBS:-4}
# emscripten's JavaScript tools load Debian's Node packages (acorn) from here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Needs scripts/deps.sh sourced first (tovran_install_packages).
tovran_web_install_deps() {
    tovran_install_packages "${TOVRAN_WEB_PACKAGES[@]}"
}

# Source entries for the machine's own Debian mirrors and suites, read from
# apt's configuration (deb822 .sources files and one-line .list files).
_tovran_web_source_lines() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -r "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && uris != "" && suites != "") {
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                        printf "deb-src [signed-by=%s] %s %s %s\n", key, u[i], s[j], comps
                }
                types = uris = suites = comps = key = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                k = tolower($1); sub(/:$/, "", k); $1 = ""; v = $0; sub(/^[ \t]+/, "", v)
                if (k == "types") types = v
                else if (k == "uris") uris = v
                else if (k == "suites") suites = v
                else if (k == "components") comps = v
                else if (k == "signed-by") key = v
            }
            END { flush() }' "$f" | sed 's/\[signed-by=\] //'
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -r "$f" ] || continue
        sed -n 's/^[ \t]*deb[ \t]\+/deb-src /p' "$f"
    done
}

# apt with a private state folder and a source list of its own, so the
# system's apt configuration stays as it is.
_tovran_web_apt() {
    local dir="$TOVRAN_WEB_CACHE/apt"
    apt-get -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State="$dir/state" -o Dir::State::status=/var/lib/dpkg/status \
        -o Dir::Cache="$dir/cache" -o APT::Sandbox::User=root "$@"
}

_tovran_web_fetch_sources() {
    local dir="$TOVRAN_WEB_CACHE/apt"
    mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial"
    # Only the entries of this Debian release: other vendors' archives may
    # carry no sources.
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    _tovran_web_source_lines | grep -E " ${codename:-bookworm}(-[a-z]+)? " >"$dir/sources.list.new" || true
    if ! grep -q . "$dir/sources.list.new"; then
        echo "web-deps: no Debian entries in apt's sources to derive a source entry from" >&2
        exit 1
    fi
    mv "$dir/sources.list.new" "$dir/sources.list"
    _tovran_web_apt update -qq
}

# Unpacks Debian's source package $1 into the cache (once) and prints its folder.
_tovran_web_source() {
    local pkg=$1 src="$TOVRAN_WEB_CACHE/src" d
    mkdir -p "$src"
    d=$(find "$src" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -1)
    if [ -z "$d" ]; then
        [ -f "$TOVRAN_WEB_CACHE/apt/sources.list" ] && [ -n "${_tovran_web_updated:-}" ] ||
            { _tovran_web_fetch_sources >&2; _tovran_web_updated=1; }
        (cd "$src" && _tovran_web_apt source -qq "$pkg" >&2)
        d=$(find "$src" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -1)
    fi
    [ -n "$d" ] || { echo "web-deps: no source of $pkg" >&2; exit 1; }
    echo "$d"
}

# Configures, builds and installs one CMake project into the prefix.
_tovran_web_cmake() {
    local name=$1 dir=$2
    shift 2
    local b="$TOVRAN_WEB_CACHE/build/$name"
    rm -rf "$b" && mkdir -p "$TOVRAN_WEB_CACHE/build"
    emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$TOVRAN_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$TOVRAN_WEB_PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$TOVRAN_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
        { tail -30 "$b.log" >&2; exit 1; }
    cmake --build "$b" -j "$TOVRAN_WEB_JOBS" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
    cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
    rm -rf "$b"  # only the installed copy is kept
}

# HarfBuzz builds as one translation unit; it goes in by hand because its
# meson build does not take emscripten's cross file from here.
_tovran_web_harfbuzz() {
    local dir=$1 b="$TOVRAN_WEB_CACHE/build/harfbuzz"
    rm -rf "$b" && mkdir -p "$b" "$TOVRAN_WEB_PREFIX/include/harfbuzz" "$TOVRAN_WEB_PREFIX/lib/pkgconfig"
    em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
        -I"$TOVRAN_WEB_PREFIX/include/freetype2" -c "$dir/src/harfbuzz.cc" -o "$b/harfbuzz.o"
    emar rcs "$TOVRAN_WEB_PREFIX/lib/libharfbuzz.a" "$b/harfbuzz.o"
    rm -rf "$b"
    cp "$dir"/src/hb.h "$dir"/src/hb-*.h "$TOVRAN_WEB_PREFIX/include/harfbuzz/"
    local version
    version=$(sed -n "s/^ *version: '\([0-9.]*\)'.*/\1/p" "$dir/meson.build" | head -1)
    cat >"$TOVRAN_WEB_PREFIX/lib/pkgconfig/harfbuzz.pc" <<EOF
prefix=$TOVRAN_WEB_PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: harfbuzz
Description: HarfBuzz text shaping library
Version: ${version:-0}
Requires: freetype2
Libs: -L\${libdir} -lharfbuzz
Cflags: -I\${includedir}/harfbuzz
EOF
}

# Builds library $1 from source package $2 unless its stamp is there.
_tovran_web_lib() {
    local name=$1 pkg=$2 stamp="$TOVRAN_WEB_PREFIX/.built-$1" dir
    [ -f "$stamp" ] && return 0
    dir=$(_tovran_web_source "$pkg")
    echo "web-deps: building $name from $(basename "$dir")"
    case $name in
    sdl2)
        _tovran_web_cmake sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
            -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
    freetype)
        _tovran_web_cmake freetype "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
            -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    harfbuzz) _tovran_web_harfbuzz "$dir" ;;
    sdl2_ttf)
        _tovran_web_cmake sdl2_ttf "$dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
            -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$TOVRAN_WEB_PREFIX/lib/cmake/SDL2" \
            -DFREETYPE_LIBRARY="$TOVRAN_WEB_PREFIX/lib/libfreetype.a" \
            -DFREETYPE_INCLUDE_DIRS="$TOVRAN_WEB_PREFIX/include/freetype2" \
            -Dharfbuzz_LIBRARY="$TOVRAN_WEB_PREFIX/lib/libharfbuzz.a" \
            -Dharfbuzz_INCLUDE_PATH="$TOVRAN_WEB_PREFIX/include/harfbuzz" ;;
    sdl2_image)
        _tovran_web_cmake sdl2_image "$dir" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
            -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
            -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
            -DSDL2_DIR="$TOVRAN_WEB_PREFIX/lib/cmake/SDL2" ;;
    sdl2_mixer)
        _tovran_web_cmake sdl2_mixer "$dir" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
            -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
            -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
            -DSDL2_DIR="$TOVRAN_WEB_PREFIX/lib/cmake/SDL2" ;;
    pugixml) _tovran_web_cmake pugixml "$dir" -DPUGIXML_BUILD_TESTS=OFF ;;
    nlohmann_json) _tovran_web_cmake nlohmann_json "$dir" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
    esac
    touch "$stamp"
}

tovran_web_build_deps() {
    mkdir -p "$TOVRAN_WEB_PREFIX"
    _tovran_web_lib sdl2 libsdl2
    _tovran_web_lib freetype freetype
    _tovran_web_lib harfbuzz harfbuzz
    _tovran_web_lib sdl2_ttf libsdl2-ttf
    _tovran_web_lib sdl2_image libsdl2-image
    _tovran_web_lib sdl2_mixer libsdl2-mixer
    _tovran_web_lib pugixml pugixml
    _tovran_web_lib nlohmann_json nlohmann-json3
}
