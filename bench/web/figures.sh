#!/usr/bin/env bash
# The web build's figures (bench/web/figures.js): builds the web version, the bare SDL2 page and
# the desktop release build, then measures.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash scripts/web/build.sh >/dev/null
cmake --preset release >/dev/null && cmake --build --preset release -j "${JOBS:-6}" >/dev/null
# The bare page becomes a site as the game does: the same page, worker and manifest, empty data
# files.
program=build/web-bench/bare-program
mkdir -p "$program"
prefix=build/web-deps/prefix
emcc -O2 bench/web/bare_sdl.c -I"$prefix/include/SDL2" "$prefix/lib/libSDL2.a" \
  -sENVIRONMENT=web --js-library web/library.js -o "$program/gatehold.js"
: >"$program/gatehold.data"
: >"$program/gatehold.battle.data"
: >"$program/gatehold.fonts.data"
cp build/web-cmake/program/gatehold_icon.js build/web-cmake/program/gatehold_icon.wasm "$program/"
node scripts/web/site.js "$program" web packaging/gatehold.svg build/web-bench/bare >/dev/null
# GATEHOLD_EARLIER_SITE: an earlier build's site (say, main's build/web) measured beside this one.
node bench/web/figures.js build/web build/web-bench/bare build/release/gatehold ${GATEHOLD_EARLIER_SITE:-}
