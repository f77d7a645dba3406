#!/usr/bin/env bash
# Installs a build tree under a fresh prefix and plays two headless seconds of a battle from an
# unrelated folder: the installed game must find its pictures without the source tree.
set -euo pipefail
build_dir="$1"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/gatehold-install-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for file in bin/gatehold share/gatehold/assets/ui/pause.svg share/doc/gatehold/LICENSE \
  share/applications/org.gatehold.Gatehold.desktop share/metainfo/org.gatehold.Gatehold.metainfo.xml \
  share/icons/hicolor/48x48/apps/org.gatehold.Gatehold.png \
  share/icons/hicolor/scalable/apps/org.gatehold.Gatehold.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

# The launcher finds the game's window by its class, which SDL takes from the program's name.
entry="$prefix/share/applications/org.gatehold.Gatehold.desktop"
window_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$window_class" = "$(basename "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")")" ] || {
  echo "StartupWMClass '$window_class' is not the window class of the program the entry starts"
  exit 1
}

cd /
log="$prefix/run.log"
"$prefix/bin/gatehold" --headless --scene 1 --seconds 2 --data-dir "$prefix/data" \
  --screenshot "$prefix/shot.png" 2>"$log" || { cat "$log"; exit 1; }
if grep -E "No folder of pictures|cannot read" "$log"; then
  echo "the installed game did not find its pictures"
  exit 1
fi
[ -s "$prefix/shot.png" ] || { echo "no screenshot"; exit 1; }

# A server's address loads the HTTP module from the install's library folder (the server itself
# need not answer).
"$prefix/bin/gatehold" --headless --scene 1 --seconds 1 --data-dir "$prefix/data" \
  --services http://127.0.0.1:9 2>"$log" || { cat "$log"; exit 1; }
if grep -E "Cannot load|has no GateholdMakeHttpTransport" "$log"; then
  echo "the installed game did not find its HTTP module"
  exit 1
fi
