#!/usr/bin/env bash
# Builds the game for a phone's browser and lays out the site to serve:
#
#   scripts/build-web.sh [cmake options...]
#
# Gets the tools and libraries first (scripts/web-deps.sh), configures the project with
# emscripten's toolchain into build-web/game (FISHBONE_WEB=ON), builds it, and copies the page
# (web/) with the game's fishbone.js, fishbone.wasm and fishbone.data (the fonts) into
# build-web/site. FISHBONE_WEB_DIR moves build-web elsewhere.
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
cp "$root/web/index.html" "$root/web/shell.js" "$root/web/fishbone.css" "$site.new/"
cp "${game%.wasm}.js" "$game" "$site.new/"
[ -f "${game%.wasm}.data" ] && cp "${game%.wasm}.data" "$site.new/"
rm -rf "$site"
mv "$site.new" "$site"
echo "build-web: the site is in $site"
# What the page downloads before its first screen, each file as gzip -9 sends it.
total=0
sizes=""
for f in index.html shell.js fishbone.css fishbone.js fishbone.wasm fishbone.data; do
  [ -f "$site/$f" ] || continue
  n=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + n))
  sizes="$sizes $f $n,"
done
echo "build-web: the page downloads $total bytes gzip-compressed before its first screen:${sizes%,}"
