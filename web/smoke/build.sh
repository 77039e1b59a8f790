#!/usr/bin/env bash
# Builds the toolchain's smoke program into a site of its own, with the game's page around it:
#
#   web/smoke/build.sh [SITE_DIR]      (default build-web/smoke-site)
#
# The program is named fishbone.js/.wasm there, so the page loads it as it will load the game.
# The link flags are the ones the game's browser build uses (the FISHBONE_WEB block of CMakeLists.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FISHBONE_WEB_DIR:-$root/build-web}
site=${1:-$out/smoke-site}

"$root/scripts/web-deps.sh"
# shellcheck source=/dev/null
. "$out/web-env.sh"

mkdir -p "$site" "$out/smoke-obj"
common=(-sUSE_SDL=0 -std=c++20 -O2 -fexceptions -Wall -Wextra -Werror
        -I"$root/src" -I"$FISHBONE_WEB_DEPS/include" -I"$FISHBONE_WEB_DEPS/include/SDL2")
objects=()
for source in web/smoke/smoke.cpp src/platform/store/browser_store.cpp src/platform/store/browser_store_format.cpp \
              src/platform/store/timestamp.cpp; do
  object=$out/smoke-obj/$(basename "$source" .cpp).o
  em++ "${common[@]}" -c "$root/$source" -o "$object"
  objects+=("$object")
done
em++ "${objects[@]}" -o "$site/fishbone.js" \
  -sUSE_SDL=0 -O2 -fexceptions \
  -L"$FISHBONE_WEB_DEPS/lib" -lSDL2 -lbox2d \
  -sALLOW_MEMORY_GROWTH=1 \
  -sENVIRONMENT=web,node \
  -sEXPORTED_FUNCTIONS=_main,_fishbone_pause,_fishbone_resume \
  -sEXPORTED_RUNTIME_METHODS=callMain \
  '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=["$autoResumeAudioContext","$dynCall"]'
cp "$root/web/index.html" "$root/web/shell.js" "$root/web/fishbone.css" "$site/"
echo "smoke: built $site"
