#!/usr/bin/env bash
# The moments between play on the desktop: the time between presents and the process's memory
# over a play-through menu -> stage 1 -> game over -> continue -> menu -> MY SEA -> menu, played
# by input in the game's real window at its real frame rate (build/bench/playthrough_bench).
#
#   DISPLAY=:NN bench/playthrough_bench.sh [BUILD] [RUNS] [cold|kept]
#                                         (default build, 3 runs, cold; needs a display)
#
# Each run starts with a fresh save (a first visit: the menu's and the stage's tutorials come up
# and are closed), and its own home, so nothing of the player's is read or written. "cold" keeps
# no drawn pictures; "kept" first plays the play-through once (not counted) with a picture cache,
# then starts each run with what it kept. Memory is the peak resident size over each part of the
# play-through minus the peak of a bare SDL window with the same renderer shown for 600 frames
# (BUILD/bench/bare_window), as the "Memory" section of BENCHMARKS.md measures it.
#
# Prints each run's report (the longest gap between presents at each moment, the peak memory of
# each part) and then, for each line, the range over the runs. RUNS_DIR=DIR keeps every run's
# report and frame list (frame, ms at its present, gap, scene, part) in DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-3}
mode=${3:-cold}
bench=$build/bench/playthrough_bench
[ -x "$bench" ] || { echo "playthrough_bench: no $bench (build the benchmarks)" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=${RUNS_DIR:-$scratch/runs}
mkdir -p "$out"

# The floor: a bare window, cleared and shown for 600 frames.
bare_kb=$( { /usr/bin/time -f '%M' "$build/bench/bare_window" 600 >/dev/null; } 2>&1 | tail -1)
echo "bare window: peak $((bare_kb / 1024)) MiB ($bare_kb kB)"

play() {  # play NAME: one play-through, its report in $out/NAME.report
  local home=$scratch/home-$1
  mkdir -p "$home"
  if ! HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache FISHBONE_ADS_SETTINGS=$home/none.conf \
      FISHBONE_BARE_WINDOW_KB=$bare_kb "$bench" --store "$home/save.db" --seed 7 \
      --bench-report "$out/$1.report" --bench-frames "$out/$1.frames.tsv" >"$out/$1.log" 2>&1; then
    echo "playthrough_bench: run $1 failed:" >&2
    grep -v '^ALSA' "$out/$1.log" | tail -5 >&2
    exit 1
  fi
}

case $mode in
  cold) export FISHBONE_PICTURE_CACHE=off ;;
  kept)
    export FISHBONE_PICTURE_CACHE=$scratch/pictures
    play warm ;;
  *) echo "playthrough_bench: cold or kept, not $mode" >&2; exit 2 ;;
esac
for run in $(seq "$runs"); do
  play "$mode$run"
  echo "--- run $run ($mode)"
  cat "$out/$mode$run.report"
done
echo "--- over $runs runs ($mode): min-max"
cat "$out/$mode"[0-9]*.report | awk '
  /^moment|^memory/ {
    key = substr($0, 1, 52); split(substr($0, 53), f, " ")
    v = /^moment/ ? f[1] : f[4]
    if (v == "-") next
    if (!(key in lo)) { order[++n] = key; lo[key] = v; hi[key] = v }
    if (v + 0 < lo[key] + 0) lo[key] = v
    if (v + 0 > hi[key] + 0) hi[key] = v
  }
  END {
    for (i = 1; i <= n; ++i)
      printf "%s %7.1f - %7.1f %s\n", order[i], lo[order[i]], hi[order[i]], order[i] ~ /^moment/ ? "ms" : "MiB over the bare window"
  }'
