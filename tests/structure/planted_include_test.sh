#!/usr/bin/env bash
# The include check catches each kind of wrong include: it plants one in a copy of the tree
# and expects the check to fail naming the rule and the file (and the untouched copy to pass).
#   tests/structure/planted_include_test.sh SOURCE_DIR KIND
# KIND is "none" (the tree as it is) or a name from the table below.
set -u
src=$1
kind=$2
here=$(cd "$(dirname "$0")" && pwd)

# KIND  FILE (under src)  INCLUDE  WHAT THE CHECK SAYS
plants() {
    cat <<'TABLE'
sdl_in_core|platform/core/log.cpp|platform/sdl/desktop.h|the core includes a layer above it
ui_in_core|platform/core/engine.cpp|platform/ui/ui.h|the core includes a layer above it
ui_in_input|platform/input/input.cpp|platform/ui/ui.h|the input includes a layer above it
engine_in_input|platform/input/input.h|platform/core/engine.h|the input includes a layer above it
engine_in_store|platform/store/memory_store.cpp|platform/core/engine.h|the store includes a layer above it
render_in_ui|platform/ui/ui.cpp|platform/render/sprite.h|the ui includes a layer above it or beside it
audio_in_physics|platform/physics/physics.cpp|platform/audio/audio.h|platform/physics includes a layer above it or beside it
ui_in_audio|platform/audio/mixer.cpp|platform/ui/ui.h|platform/audio includes a layer above it or beside it
ads_in_render|platform/render/camera.cpp|platform/ads/ad_network.h|platform/render includes a layer above it or beside it
physics_in_ads|platform/ads/ad_settings.cpp|platform/physics/physics.h|platform/ads includes a layer above it or beside it
app_in_render|platform/render/text.cpp|platform/app/headless.h|platform/render includes a layer above it or beside it
sdl_in_app|platform/app/headless.cpp|platform/sdl/desktop.h|the app includes the sdl backends
game_in_engine|platform/core/engine.cpp|level/Player.h|the engine includes a game folder
scene_in_behaviour|level/Player.cpp|scenes/game.h|a behaviour class includes the scenes, the art or a main
art_in_scene|scenes/game.cpp|art/game_art.h|a scene builder includes the art
sdl_in_game|sealife/SharkL.cpp|SDL.h|game code includes SDL, Box2D or SQLite
sdl_in_render|platform/render/text.cpp|SDL.h|SDL outside platform/sdl
TABLE
}

if [ "$kind" = "--list" ]; then
    plants | cut -d'|' -f1
    exit 0
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$src" "$copy/src"

if [ "$kind" = "none" ]; then
    "$here/check_includes.sh" "$copy/src" >/dev/null || {
        echo "the tree as it is fails the check"
        exit 1
    }
    exit 0
fi

row=$(plants | grep "^$kind|") || {
    echo "no planted include called $kind"
    exit 2
}
IFS='|' read -r _ file include why <<<"$row"
[ -f "$copy/src/$file" ] || {
    echo "no file $file to plant the include in"
    exit 2
}
printf '#include "%s"\n' "$include" >>"$copy/src/$file"
out=$("$here/check_includes.sh" "$copy/src" 2>&1)
rc=$?
if [ $rc -ne 1 ]; then
    echo "the check passed (exit $rc) with $include planted in $file:"
    echo "$out"
    exit 1
fi
if ! grep -qxF "$why:" <<<"$out" || ! grep -qF "$file:" <<<"$out"; then
    echo "the check failed, but not saying \"$why\" of $file:"
    echo "$out"
    exit 1
fi
