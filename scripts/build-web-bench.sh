#!/usr/bin/env bash
# Builds the stage benchmark (bench/stage_bench.cpp) for the browser, as a page beside the game:
#
#   scripts/build-web-bench.sh [cmake options...]
#
# Gets the tools and libraries as scripts/build-web.sh does (scripts/web-deps.sh), configures
# the project with emscripten's toolchain and the page's Release flags into build-web/bench
# (FISHBONE_WEB=ON FISHBONE_WEB_BENCH=ON; a folder of its own, so the game's build in
# build-web/game never builds the benchmark), builds only the benchmark, and lays out
# build-web/bench-site: stage_bench.html, .js, .wasm and .data (the fonts). Run it with
# node bench/web/stage_bench.mjs. FISHBONE_WEB_DIR moves build-web elsewhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FISHBONE_WEB_DIR:-$root/build-web}
build=$out/bench
site=$out/bench-site

"$root/scripts/web-deps.sh"
# shellcheck source=/dev/null
. "$out/web-env.sh"

emcmake cmake -S "$root" -B "$build" -DFISHBONE_WEB=ON -DFISHBONE_WEB_BENCH=ON -DFISHBONE_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Release -DFISHBONE_WEB_DEPS="$FISHBONE_WEB_DEPS" -DFISHBONE_WEB_NODE_PATH="$NODE_PATH" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target stage_bench

bench=$build/bench
for f in stage_bench.html stage_bench.js stage_bench.wasm stage_bench.data; do
  if [ ! -f "$bench/$f" ]; then
    echo "build-web-bench: the build made no $f" >&2
    exit 1
  fi
done
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$bench"/stage_bench.{html,js,wasm,data} "$site.new/"
rm -rf "$site"
mv "$site.new" "$site"
echo "build-web-bench: the page is in $site (node bench/web/stage_bench.mjs MINUTES crowd runs it)"
