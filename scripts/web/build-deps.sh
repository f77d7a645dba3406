#!/usr/bin/env bash
# Builds the libraries of the web version once, with emscripten, into a cache folder:
#   <cache>/sources   Debian's source packages, unpacked with Debian's patches
#   <cache>/build     one build folder per library
#   <cache>/prefix    headers, static libraries and CMake package files for the game's build
# The versions are Debian's, the same as the desktop build links. A library whose stamp file
# names its present recipe is not built again, so later runs take a second.
# Usage: build-deps.sh [cache folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cache=$(realpath -m "${1:-$root/build/web-deps}")
sources=$cache/sources
builds=$cache/build
prefix=$cache/prefix
jobs=${JOBS:-6}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emcc checks its own set-up on every call, and the configure steps call it hundreds of times.
export EMCC_SKIP_SANITY_CHECK=1
mkdir -p "$sources" "$builds" "$prefix"

step() { printf '[web deps] %s\n' "$*"; }
# A library's stamp holds a hash of the recipe it was built by (its build function, and the
# files that function names in $recipe_files), so a changed recipe builds it again.
recipe() { { declare -f "$1"; echo "$size_flags"; for file in ${recipe_files[$1]:-}; do cat "$file"; done; } | sha256sum; }
built() { [ "$(cat "$prefix/.built-$1" 2>/dev/null)" = "$(recipe "${FUNCNAME[1]}")" ]; }
mark_built() { recipe "${2:-${FUNCNAME[1]}}" >"$prefix/.built-$1"; }
declare -A recipe_files=([build_freetype]="$root/scripts/web/freetype/gatehold_ftmodule.h")

# Unpacks a Debian source package (patches applied) and prints its folder.
source_of() {
  local package=$1 folder
  folder=$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  if [ -z "$folder" ]; then
    (cd "$sources" && apt-get source -qq "$package" >/dev/null 2>&1) || {
      echo "apt-get source $package failed; does apt have deb-src entries? (scripts/setup.sh)" >&2
      exit 1
    }
    folder=$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  fi
  echo "$folder"
}

# Configures, builds and installs one CMake project into the prefix.
cmake_library() {
  local name=$1 folder=$2
  shift 2
  step "building $name"
  # A fresh folder: an old one may hold another configuration, or a cache copied from elsewhere.
  rm -rf "${builds:?}/$name"
  emcmake cmake -S "$folder" -B "$builds/$name" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$builds/$name.log" 2>&1 ||
    { tail -n 30 "$builds/$name.log"; exit 1; }
  cmake --build "$builds/$name" -j "$jobs" >>"$builds/$name.log" 2>&1 &&
    cmake --install "$builds/$name" >>"$builds/$name.log" 2>&1 ||
    { tail -n 30 "$builds/$name.log"; exit 1; }
  mark_built "$name" "${FUNCNAME[1]}"
}

# Compiled for size: what runs in a frame is little of them (the game's draw calls, the font's
# glyphs once each); the physics and the picture reader, which do run hot, keep -O3.
size_flags="-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG"

build_sdl2() {
  built sdl2 && return
  # Only the browser's own video, sound and gamepads: no dummy, disk or off-screen drivers (a
  # headless run needs none), no USB gamepads; no YUV, run-length or palette blitters, nor 16-bit
  # RGB tables, as the game only draws 32-bit pictures. The software renderer stays as the
  # fallback of a browser without WebGL.
  cmake_library sdl2 "$(source_of libsdl2 "libsdl2-[0-9]")" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
    -DSDL_HIDAPI=OFF -DSDL_VIRTUAL_JOYSTICK=OFF "$size_flags" \
    "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0"
}

build_freetype() {
  built freetype && return
  # Only the modules the interface font needs (scripts/web/freetype/gatehold_ftmodule.h); the
  # linker leaves the others out, as nothing names them.
  cmake_library freetype "$(source_of freetype "freetype-[0-9]")" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON "$size_flags" \
    "-DCMAKE_C_FLAGS=-I$root/scripts/web/freetype '-DFT_CONFIG_MODULES_H=<gatehold_ftmodule.h>'"
}

build_sdl2_image() {
  built sdl2-image && return
  # stb_image reads PNG and miniz writes it; nanosvg rasterises the SVG art. Nothing else.
  cmake_library sdl2-image "$(source_of libsdl2-image "libsdl2-image-[0-9]")" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  # Its package file asks for libpng even when stb_image reads the PNG files.
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}

build_sdl2_ttf() {
  built sdl2-ttf && return
  cmake_library sdl2-ttf "$(source_of libsdl2-ttf "libsdl2-ttf-[0-9]")" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF "$size_flags"
}

build_sdl2_mixer() {
  built sdl2-mixer && return
  # The game synthesises every sound, so the mixer needs no codec.
  cmake_library sdl2-mixer "$(source_of libsdl2-mixer "libsdl2-mixer-[0-9]")" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF \
    "$size_flags"
}

build_box2d() {
  built box2d && return
  cmake_library box2d "$(source_of box2d "box2d-[0-9]")" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sqlite3() {
  built sqlite3 && return
  step "building sqlite3"
  folder=$(source_of sqlite3 "sqlite3-[0-9]")
  amalgamation=$builds/sqlite3
  mkdir -p "$amalgamation"
  # The amalgamation is generated by the host's tools (tcl), then compiled for the browser.
  if [ ! -e "$amalgamation/sqlite3.c" ]; then
    (cd "$amalgamation" && "$folder/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
      { tail -n 30 "$amalgamation"/*.log; exit 1; }
  fi
  # One thread, no extensions to load, and no WAL: WAL needs shared memory, which the browser's
  # file system has not; the store falls back to a rollback journal. The store runs a few small
  # statements at start and on a save, never in a frame: compiled for size, and without the
  # features it never calls (the options the amalgamation allows; the file format is the same).
  emcc -Os -c "$amalgamation/sqlite3.c" -o "$amalgamation/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK \
    -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE \
    -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_JSON
  emar rcs "$prefix/lib/libsqlite3.a" "$amalgamation/sqlite3.o"
  mkdir -p "$prefix/include"
  cp "$amalgamation/sqlite3.h" "$amalgamation/sqlite3ext.h" "$prefix/include/"
  mark_built sqlite3 build_sqlite3
}

build_headers() {
  built headers && return
  # Header-only libraries, the same versions as the desktop build's, with small package files
  # that give the game's CMake the targets it asks for.
  step "copying header-only libraries"
  mkdir -p "$prefix/include"
  for folder in spdlog fmt CLI nlohmann; do
    rm -rf "${prefix:?}/include/$folder"
    cp -r "/usr/include/$folder" "$prefix/include/$folder"
  done
  config() {
    local package=$1 target=$2 defines=${3:-}
    mkdir -p "$prefix/lib/cmake/$package"
    cat >"$prefix/lib/cmake/$package/${package}Config.cmake" <<CMAKE
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "\${CMAKE_CURRENT_LIST_DIR}/../../../include"
    INTERFACE_COMPILE_DEFINITIONS "$defines")
endif()
CMAKE
  }
  config spdlog spdlog::spdlog "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY;SPDLOG_NO_THREAD_ID"
  config CLI11 CLI11::CLI11
  config nlohmann_json nlohmann_json::nlohmann_json
  mark_built headers build_headers
}

# The static builds of the SDL2 libraries name their targets "-static"; the game links the plain
# names, as the desktop's shared libraries give them.
plain_target_names() {
  local library config
  for library in SDL2_image SDL2_ttf SDL2_mixer; do
    config=$prefix/lib/cmake/$library/${library}Config.cmake
    if [ -e "$config" ] && ! grep -q 'gatehold: plain target' "$config"; then
      cat >>"$config" <<CMAKE
# gatehold: plain target name for the static library
if(TARGET $library::$library-static AND NOT TARGET $library::$library)
  add_library($library::$library INTERFACE IMPORTED)
  set_target_properties($library::$library PROPERTIES INTERFACE_LINK_LIBRARIES $library::$library-static)
endif()
CMAKE
    fi
  done
}

# Libraries that need none of the others build side by side, then those that need SDL2 (and
# freetype). Each keeps its log in <cache>/build/<name>.log.
run_together() {
  local pids=() pid failed=0
  for job in "$@"; do
    "$job" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ $failed -eq 0 ] || { echo "[web deps] a library failed to build" >&2; exit 1; }
}
# The sources first, in one go, so that the builds side by side do not fetch at once.
wanted=()
for package in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d freetype sqlite3; do
  compgen -G "$sources/${package}-[0-9]*/" >/dev/null || wanted+=("$package")
done
if [ ${#wanted[@]} -gt 0 ]; then
  step "fetching Debian's sources of ${wanted[*]}"
  (cd "$sources" && apt-get source -qq "${wanted[@]}" >"$sources/fetch.log" 2>&1) || {
    tail -n 20 "$sources/fetch.log"
    echo "apt-get source failed; does apt have deb-src entries? (scripts/setup.sh)" >&2
    exit 1
  }
fi

run_together build_sdl2 build_freetype build_box2d build_sqlite3 build_headers
run_together build_sdl2_image build_sdl2_ttf build_sdl2_mixer
plain_target_names

step "libraries ready in $prefix"
