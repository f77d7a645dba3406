#!/usr/bin/env bash
# Writes a deb-src entry beside each Debian deb entry of this machine's apt sources, so that
# `apt-get source` can fetch the libraries the web build compiles. The entries are copies of the
# existing ones with the type changed; nothing here names a host.
set -euo pipefail

target=/etc/apt/sources.list.d/gatehold-sources.sources
[ -e "$target" ] && exit 0

# Only entries signed by Debian's own archive key: other repositories often carry no sources.
debian_key=/usr/share/keyrings/debian-archive-keyring.gpg
entries=""
for file in /etc/apt/sources.list.d/*.sources; do
  [ -e "$file" ] || continue
  # deb822 stanzas are separated by blank lines.
  entries+=$(awk -v key="$debian_key" '
    BEGIN { RS = ""; }
    {
      n = split($0, lines, "\n"); binary = 0; source = 0; signed = index($0, key) > 0
      for (i = 1; i <= n; i++) if (lines[i] ~ /^Types:/) {
        binary = (lines[i] ~ /[: ]deb( |$)/); source = (lines[i] ~ /deb-src/)
      }
      if (!binary || source || !signed) next
      for (i = 1; i <= n; i++) print (lines[i] ~ /^Types:/ ? "Types: deb-src" : lines[i]) > "/dev/stdout"
      printf "\n"
    }' "$file")
  entries+=$'\n\n'
done
if [ -f /etc/apt/sources.list ]; then
  while read -r type rest; do
    [ "$type" = deb ] || continue
    grep -qE "^deb-src[[:space:]]+${rest//[/\\[}" /etc/apt/sources.list && continue
    list_entries+="deb-src $rest"$'\n'
  done < /etc/apt/sources.list
fi

if [ -n "${entries//[[:space:]]/}" ]; then
  printf '%s' "$entries" | cat -s > "$target"
fi
if [ -n "${list_entries:-}" ]; then
  printf '%s' "$list_entries" > /etc/apt/sources.list.d/gatehold-sources.list
fi
