#!/usr/bin/env bash
# The web build's figures (bench/web/figures.js): builds the web version, the bare SDL2 page and
# the desktop release build, then measures.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash scripts/web/build.sh >/dev/null
cmake --preset release >/dev/null && cmake --build --preset release -j "${JOBS:-6}" >/dev/null
bare=build/web-bench/bare
mkdir -p "$bare"
prefix=build/web-deps/prefix
emcc -O2 bench/web/bare_sdl.c -I"$prefix/include/SDL2" "$prefix/lib/libSDL2.a" \
  -sENVIRONMENT=web --js-library web/library.js -o "$bare/gatehold.js"
cp web/index.html "$bare/index.html"
node bench/web/figures.js build/web "$bare" build/release/gatehold
