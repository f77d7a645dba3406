#!/usr/bin/env bash
# Installs what building, playing and testing Gatehold needs, from Debian's packages.
# As root it installs what is missing; otherwise it prints the one line to run.
# `setup.sh play` installs only what building and playing the game needs (make run, make install).
set -euo pipefail

play_packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libbox2d-dev libsqlite3-dev libspdlog-dev libfmt-dev libcli11-dev nlohmann-json3-dev
  # the game-services server and its client: HTTP, TLS through OpenSSL, PostgreSQL's client
  libcpp-httplib-dev libssl-dev libpqxx-dev
)
if [ "${1:-}" = play ]; then
  missing=()
  for package in "${play_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && exit 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
    exit 0
  fi
  echo "Gatehold needs these packages first. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi

packages=(
  "${play_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  # the packaging tests' validators of the AppStream metainfo and the menu entry
  appstream desktop-file-utils
  # the optimised test build and the fuzz targets are built with clang
  clang libclang-rt-14-dev
  # the web build: its compiler, the tools that unpack Debian's sources and make SQLite's single
  # source file, the font cutter and the brotli compressor of the site, and the browser and
  # Node.js of its test
  emscripten dpkg-dev tcl fonttools brotli chromium nodejs
  # the benchmarks: a display for bench_startup's windowed starts, and the shell of SQLite for
  # bench/scripts/strong_record.sh
  xvfb xauth sqlite3
  # the server's tests start a throwaway PostgreSQL cluster of their own
  postgresql
)
# Node.js from other sources brings npm along; Debian's comes in a package of its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

# The web build fetches Debian's source packages of its libraries (scripts/web/build-deps.sh).
needs_sources=0
if ! compgen -G '/etc/apt/sources.list.d/gatehold-sources.*' >/dev/null; then needs_sources=1; fi

web_test_modules() {
  # The browser test's Node packages, at the versions of the lock file.
  local folder
  folder="$(dirname "$0")/../tests/web"
  if [ ! -d "$folder/node_modules/chrome-remote-interface" ]; then
    (cd "$folder" && npm ci --no-audit --no-fund --silent)
  fi
}

if [ ${#missing[@]} -eq 0 ] && [ $needs_sources -eq 0 ]; then
  web_test_modules
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  bash "$(dirname "$0")/web/add-source-entries.sh"
  apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  web_test_modules
else
  echo "Gatehold needs these packages first. Run:"
  [ $needs_sources -eq 1 ] && echo "  sudo bash scripts/web/add-source-entries.sh && sudo apt-get update"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
