#!/usr/bin/env bash
# Pictures of the game as a player sees it, at the three window shapes (16:9, 19.5:9, 4:3), made
# by the game itself in a real window under a virtual display (Xvfb, SDL's OpenGL renderer).
#
#   scripts/screenshots.sh [BUILD] [OUT]   (default build, build/screenshots)
#
# Each picture starts from a save prepared by fishbone-sim (tutorials seen, the stage's first fish
# chosen, coins and fishbones to spend), so what shows is the game itself, not its first-run
# panels. A picture's name is SCENE-STATE_WxH.png. Nothing here changes the save of whoever runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

if [ -z "${DISPLAY:-}" ]; then
  display=:$((80 + RANDOM % 100))
  Xvfb "$display" -screen 0 2600x1400x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
fi
export FISHBONE_PICTURE_CACHE=off

# save NAME KEY=VALUE...: a save with the tutorials seen and the given values.
save() {
  local name=$1
  shift
  local script="store set firstlg 1
store set ttgame 1"
  # The upgrade values a menu's first frame writes, as a stage entered straight from the save needs.
  for n in "" 2 3 4 5 6 7 8 9 10 11 12; do script+=$'\n'"store set eprefs$n 24"$'\n'"store set hprefs$n 60"; done
  for kv in "$@"; do script+=$'\n'"store set ${kv%%=*} ${kv#*=}"; done
  printf '%s\n' "$script" | "$build/src/fishbone-sim" --store "$work/$name.db" - >/dev/null
}

# shot NAME SAVE SCENE FRAMES: the scene after FRAMES frames at each shape.
shot() {
  local name=$1 db=$2 scene=$3 frames=$4
  for size in 1280x720 1560x720 960x720; do
    cp "$work/$db.db" "$work/run.db"
    "$build/src/fishbone" --store "$work/run.db" --seed 3 --scene "$scene" --size "$size" \
      --frames "$frames" --screenshot "$out/${name}_$size.png" >/dev/null
  done
}

save fresh
save rich scoretp=5000 kilciktp=700 p2i=1 p5i=1 s2i=1
save short pint=5 p5i=1 s2i=1 scoretp=180 kilciktp=120
save reef pint=1 scoretp=1000 kilciktp=100
save sea pint=5 scoretp=1000 s2i=1 p5i=1
save deep pint=9 scoretp=1000 s3i=1 p9i=1
# The README's pictures: a player some runs in, with the clownfish and eleven decorations.
decorations=""
for n in 1 2 3 4 5 6 7 8 9 10 11; do decorations+=" u${n}int=1"; done
# shellcheck disable=SC2086
save player pint=1 scoretp=4820 kilciktp=1350 highscore=212 p2i=1 $decorations

shot menu-first fresh Menu 60
shot menu rich Menu 60
shot menu-short short Menu 60
shot stage1 reef Scene1 600
shot stage2 sea Scene2 600
shot stage3 deep Scene3 600
shot aquarium rich MySea 120
shot readme-menu player Menu 60
shot readme-stage1 player Scene1 600
shot readme-aquarium player MySea 120
echo "pictures in $out"
