#!/usr/bin/env bash
# Includes run one way: the engine includes no game folder; the game's behaviour classes
# include neither the scenes nor the art; the scene builders don't include the art; and only
# the engine's own backends include SDL, Box2D or SQLite. Prints every include that breaks
# this and fails if there is one.
#
# The platform's own folders stand in layers, each including only from its own layer and those
# below it (src/platform/*/CMakeLists.txt link the same way):
#   store, input          the bottom; of the core they use only its plain values (math.h,
#                         type_id.h, object_ref.h, user_folders.h), never the engine
#   core                  the engine: objects, the frame loop, scenes; it owns the input and the store
#   ui, render, physics,  above the core; render and ads draw with the ui, and none of them
#   audio, ads            includes another otherwise
#   app                   the headless main loop and the scenario runner, over all of those
#   sdl                   the backends, on top
#   tests/structure/check_includes.sh [SOURCE_DIR]
set -u
src="${1:-$(dirname "$0")/../../src}"
cd "$src" || exit 2
status=0

# check FOLDERS... -- PATTERN WHY: no file under FOLDERS may include a header matching PATTERN.
check() {
    local folders=() pattern why
    while [ "$1" != "--" ]; do folders+=("$1"); shift; done
    shift
    pattern=$1 why=$2
    local hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "${folders[@]}" \
               --include='*.h' --include='*.cpp' 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$why:"
        echo "$hits"
        status=1
    fi
}

game="level sealife menu aquarium audio ads progress"
check platform -- "(level|sealife|menu|aquarium|audio|ads|progress|scenes|art|main)/" \
    "the engine includes a game folder"
# shellcheck disable=SC2086
check $game -- "(scenes|art|main)/" "a behaviour class includes the scenes, the art or a main"
check scenes -- "art/" "a scene builder includes the art"
# shellcheck disable=SC2086
check $game scenes art -- "SDL|box2d/|sqlite3" "game code includes SDL, Box2D or SQLite"
check platform/core platform/input platform/ui platform/render platform/audio platform/ads \
    platform/store platform/app -- "SDL" "SDL outside platform/sdl"

# --- The game's folders: each includes only itself, the engine and the folders it may use, the
# same edges its CMakeLists.txt links. level and ads use each other; nothing else goes both ways.
game_folders="progress audio aquarium menu level ads sealife"
# uses FOLDER MAY_USE...: FOLDER includes no game folder but itself and MAY_USE.
uses() {
    local folder=$1 others="" f
    shift
    for f in $game_folders; do
        [ "$f" = "$folder" ] && continue
        case " $* " in *" $f "*) continue ;; esac
        others="${others:+$others|}$f"
    done
    check "$folder" -- "($others)/" "$folder may use only ${*:-the engine}"
}
uses progress
uses audio progress
uses aquarium progress
uses menu audio progress
uses level ads audio progress
uses ads level progress
uses sealife audio level progress
# --- end of the game's folders

# ---- the platform's layers (see the top) ----
below_core="platform/core/(math|type_id|object_ref|user_folders)\\.h\""
# allow FOLDER -- PATTERN WHY: no file under FOLDER may include a platform header outside PATTERN.
allow() {
    local folder=$1 pattern=$3 why=$4
    local hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"platform/" "$folder" \
               --include='*.h' --include='*.cpp' 2>/dev/null |
           grep -vE "#[[:space:]]*include[[:space:]]*\"($pattern)")
    if [ -n "$hits" ]; then
        echo "$why:"
        echo "$hits"
        status=1
    fi
}
allow platform/store -- "platform/store/|$below_core" "the store includes a layer above it"
allow platform/input -- "platform/input/|$below_core" "the input includes a layer above it"
allow platform/core -- "platform/(core|input|store)/" "the core includes a layer above it"
allow platform/ui -- "platform/(ui|core|input|store)/" "the ui includes a layer above it or beside it"
for beside in physics audio; do
    allow platform/$beside -- "platform/($beside|core|input|store)/" \
        "platform/$beside includes a layer above it or beside it"
done
for drawn in render ads; do
    allow platform/$drawn -- "platform/($drawn|ui|core|input|store)/" \
        "platform/$drawn includes a layer above it or beside it"
done
allow platform/app -- "platform/(app|ui|render|physics|audio|ads|core|input|store)/" \
    "the app includes the sdl backends"

[ $status -eq 0 ] && echo "includes run one way"
exit $status
