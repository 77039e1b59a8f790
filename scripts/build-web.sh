#!/usr/bin/env bash
# Builds the game for a phone's browser and lays out the site to serve:
#
#   scripts/build-web.sh [cmake options...]
#
# Gets the tools and libraries first (scripts/web-deps.sh), configures the project with
# emscripten's toolchain into build-web/game (FISHBONE_WEB=ON), builds it, and lays out
# build-web/site: the page (web/), the game's script, wasm and data (the fonts) with their
# content's hash in their names, the icons drawn by the game's art, the manifest, the service
# worker that keeps this version for offline play, and a gzip copy of each file that
# compresses. FISHBONE_WEB_DIR moves build-web elsewhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FISHBONE_WEB_DIR:-$root/build-web}
build=$out/game
site=$out/site

"$root/scripts/web-deps.sh"
# shellcheck source=/dev/null
. "$out/web-env.sh"

emcmake cmake -S "$root" -B "$build" -DFISHBONE_WEB=ON -DFISHBONE_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DFISHBONE_WEB_DEPS="$FISHBONE_WEB_DEPS" -DFISHBONE_WEB_NODE_PATH="$NODE_PATH" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"

game=$(find "$build" -name fishbone.wasm -not -path '*/CMakeFiles/*' -print -quit)
if [ -z "$game" ] || [ ! -f "${game%.wasm}.js" ]; then
  echo "build-web: the build made no fishbone.js and fishbone.wasm" >&2
  exit 1
fi
# The new site is put together beside the old one and swapped in whole.
rm -rf "$site.new"
mkdir -p "$site.new"
new=$site.new
cp "$root/web/index.html" "$root/web/manifest.webmanifest" "$new/"

# The icons, drawn by the game's own art (the tool runs under node).
icons=$(find "$build" -name fishbone-icons.js -not -path '*/CMakeFiles/*' -print -quit)
if [ -z "$icons" ]; then
  echo "build-web: the build made no fishbone-icons.js" >&2
  exit 1
fi
# (this emscripten fetches its .wasm where node has fetch; without it, it reads the file)
node --no-experimental-fetch "$icons" "$new" 192 512

# Files whose names carry their content's hash, so that a server may let browsers keep them for
# good: the game's script, wasm and data share one name (the page finds the .wasm and .data
# beside the script), the page's script and style each have their own.
hash() { cat "$@" | sha256sum | cut -c1-16; }
gameparts=("${game%.wasm}.js" "$game")
[ -f "${game%.wasm}.data" ] && gameparts+=("${game%.wasm}.data")
g=$(hash "${gameparts[@]}")
cp "${game%.wasm}.js" "$new/fishbone.$g.js"
cp "$game" "$new/fishbone.$g.wasm"
[ -f "${game%.wasm}.data" ] && cp "${game%.wasm}.data" "$new/fishbone.$g.data"
s=$(hash "$root/web/shell.js")
c=$(hash "$root/web/fishbone.css")
cp "$root/web/shell.js" "$new/shell.$s.js"
cp "$root/web/fishbone.css" "$new/fishbone.$c.css"
sed -i -e "s|src=\"shell.js\" data-game=\"fishbone.js\"|src=\"shell.$s.js\" data-game=\"fishbone.$g.js\"|" \
       -e "s|href=\"fishbone.css\"|href=\"fishbone.$c.css\"|" "$new/index.html"
if ! grep -q "shell.$s.js" "$new/index.html" || ! grep -q "fishbone.$c.css" "$new/index.html"; then
  echo "build-web: index.html does not name shell.js and fishbone.css as expected" >&2
  exit 1
fi

# The service worker keeps exactly this version's files; its version is all of their hashes.
files=(index.html manifest.webmanifest icon-192.png icon-512.png "shell.$s.js" "fishbone.$c.css" "fishbone.$g.js"
       "fishbone.$g.wasm")
[ -f "$new/fishbone.$g.data" ] && files+=("fishbone.$g.data")
version=$( (cd "$new" && hash "${files[@]}") )
list="\"./\""
for f in "${files[@]}"; do list="$list, \"$f\""; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$root/web/sw.js" > "$new/sw.js"

# Each file that compresses also as gzip beside it, for a server to send as it is.
for f in "$new"/*; do
  case $f in *.html|*.js|*.css|*.wasm|*.data|*.webmanifest) gzip -9 -k -n "$f" ;; esac
done

rm -rf "$site"
mv "$new" "$site"
echo "build-web: the site is in $site (version $version)"
total=0
sizes=""
# What the page downloads before its first screen, each file as it is sent (gzip where it is).
for f in index.html "shell.$s.js" "fishbone.$c.css" "fishbone.$g.js" "fishbone.$g.wasm" "fishbone.$g.data" \
         manifest.webmanifest icon-192.png; do
  [ -f "$site/$f" ] || continue
  if [ -f "$site/$f.gz" ]; then n=$(wc -c < "$site/$f.gz"); else n=$(wc -c < "$site/$f"); fi
  total=$((total + n))
  sizes="$sizes $f $n,"
done
echo "build-web: the page downloads $total bytes gzip-compressed before its first screen:${sizes%,}"
