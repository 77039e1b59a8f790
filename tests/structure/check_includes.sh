#!/usr/bin/env bash
# Includes run one way: the engine includes no game folder; the game's behaviour classes
# include neither the scenes nor the art; the scene builders don't include the art; and only
# the engine's own backends include SDL, Box2D or SQLite. Prints every include that breaks
# this and fails if there is one.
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

[ $status -eq 0 ] && echo "includes run one way"
exit $status
