#!/usr/bin/env bash
# Plants includes in a copy of the source tree and sees the include check judge each one: an
# include from a game folder to one it may not use fails the check, naming the file; one it may
# use passes; the tree as it is passes.
#   tests/structure/game_edges_test.sh CHECK_SCRIPT SOURCE_DIR
set -u
check=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$src" "$work/src"
tree=$work/src
passed=0 failed=0

# The folders each game folder may use; every pair not listed here is a wrong include.
declare -A may=(
    [progress]=""
    [audio]="progress"
    [aquarium]="progress"
    [menu]="audio progress"
    [level]="ads audio progress"
    [ads]="level progress"
    [sealife]="audio level progress"
    [scenes]="progress audio aquarium menu level ads sealife"
)
folders="progress audio aquarium menu level ads sealife"

verdict() {  # verdict NAME WANT(pass|fail) [FILE]: runs the check and compares
    local name=$1 want=$2 file=${3:-} out rc
    out=$("$check" "$tree" 2>&1)
    rc=$?
    local got=pass
    [ $rc -ne 0 ] && got=fail
    if [ "$got" = "$want" ] && { [ "$want" = pass ] || grep -q "^$file:" <<<"$out"; }; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name: the check should $want, it did $got"
        while IFS= read -r line; do echo "    $line"; done <<<"$out"
    fi
}

verdict "the tree as it is" pass

# A new file in FROM including a header of TO.
for from in $folders scenes; do
    for to in $folders scenes art; do
        [ "$from" = "$to" ] && continue
        want=fail
        case " ${may[$from]} " in *" $to "*) want=pass ;; esac
        file=$from/planted_include.cpp
        printf '#include "%s/planted.h"\n' "$to" >"$tree/$file"
        verdict "$from includes $to" $want "$file"
        rm "$tree/$file"
    done
done

# The same in a file that is already there, as a newcomer would write it.
cp "$tree/level/Player.cpp" "$work/Player.cpp"
sed -i '1a #include "menu/menu.h"' "$tree/level/Player.cpp"
verdict "level/Player.cpp includes menu/menu.h" fail level/Player.cpp
cp "$work/Player.cpp" "$tree/level/Player.cpp"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
