#!/usr/bin/env bash
# The web tests: the server against hostile requests and the game-services client's fetch
# transport against a small server, then the browser test, which builds the web version (the
# libraries come from the cache after the first run) and plays it in headless Chromium as on a
# phone, against the native gatehold-server too. Screenshots go to build/web-test.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
node --test tests/web/serve.test.js tests/web/fetch.test.js
bash scripts/web/build.sh
if [ ! -d tests/web/node_modules/chrome-remote-interface ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
# With the native build's server, the page also plays against it.
server=build/optimized/gatehold-server
if [ ! -x "$server" ]; then
  echo "game-services part skipped: build the optimized preset first ($server)"
  server=""
fi
timeout 600 node tests/web/play.test.js build/web build/web-test build/web-cmake/program $server
# The same battles replayed by the web build in Node.js as by the desktop program.
if [ -x build/optimized/gatehold ]; then
  timeout 600 bash scripts/web/replay-test.sh build/optimized/gatehold build/web-cmake
else
  echo "replay test skipped: build the optimized preset first (build/optimized/gatehold)"
fi
