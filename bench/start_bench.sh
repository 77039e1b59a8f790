#!/usr/bin/env bash
# How long the desktop game takes from its process's start to its first frame on screen, with
# the menu and a fresh save: the game's own report (FISHBONE_TRACE_START=1) over several runs.
#
#   bench/start_bench.sh [GAME] [RUNS] [cold|cached]    (default build/src/fishbone, 9 runs, cold;
#                                                      needs a display)
#
# Prints each run's figure and the median. The process's start is the kernel's record of it, to
# a hundredth of a second. "cold" starts with no drawn pictures kept; "cached" with the picture
# cache of a first start (not counted) that ran the menu for 300 frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/src/fishbone}
runs=${2:-9}
mode=${3:-cold}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
case $mode in
  cold) export FISHBONE_PICTURE_CACHE=off ;;
  cached)
    export FISHBONE_PICTURE_CACHE=$scratch/pictures
    "$game" --scene Menu --frames 300 --store "$scratch/warm.db" >/dev/null 2>&1 ;;
  *) echo "start_bench: cold or cached, not $mode" >&2; exit 2 ;;
esac
times=()
for run in $(seq "$runs"); do
  line=$(FISHBONE_TRACE_START=1 "$game" --scene Menu --frames 1 --store "$scratch/save$run.db" 2>&1 |
         grep -o 'first frame shown [0-9-]* ms' || true)
  ms=${line//[!0-9-]/}
  if [ -z "$ms" ] || [ "$ms" -lt 0 ]; then
    echo "start_bench: run $run gave no figure (is there a display?)" >&2
    exit 1
  fi
  echo "run $run: $ms ms"
  times+=("$ms")
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median of $runs: ${sorted[$((runs / 2))]} ms (min ${sorted[0]}, max ${sorted[$((runs - 1))]})"
