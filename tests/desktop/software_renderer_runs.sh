#!/usr/bin/env bash
# SDL's software renderer never crashes the game:
#   software_renderer_runs.sh FISHBONE FISHBONE_FENCED RUNS SANITIZED
# - RUNS starts of stage 1 for one frame with no display (SDL's stand-in video driver, so the
#   software renderer), eight at once on one processor core, where their timing varies most;
# - a window one pixel wide and 16384 tall, three times, within 4 GiB of memory (the sanitizers'
#   builds reserve more than that, so they run it without the limit);
# - the fenced game (every large block SDL allocates ends at an unreadable page) in each scene at
#   window shapes whose pages end where the blitter used to read past them.
# Every run must exit 0.
set -uo pipefail
game=$1 fenced=$2 runs=$3 sanitized=${4:-0}
export SDL_VIDEODRIVER=dummy FISHBONE_PICTURE_CACHE=off SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
failed=0

# Runs "$@" and notes its exit code under the name given first.
run() {
    local name=$1
    shift
    "$@" >"$scratch/$name.out" 2>&1
    echo $? >"$scratch/$name.code"
}

check() {
    local name=$1 what=$2 code
    code=$(cat "$scratch/$name.code")
    if [[ $code != 0 ]]; then
        echo "FAILED: $what exited $code"
        tail -5 "$scratch/$name.out"
        failed=$((failed + 1))
    fi
}

for ((i = 0; i < runs; i += 8)); do
    for ((k = i; k < i + 8 && k < runs; ++k)); do
        run "stage-$k" "${pin[@]}" "$game" --store :memory: --scene Scene1 --frames 1 &
    done
    wait
done
for ((k = 0; k < runs; ++k)); do check "stage-$k" "stage 1, start $((k + 1)) of $runs"; done
echo "stage 1: $runs starts, eight at once on one core"

for k in 1 2 3; do
    if [[ $sanitized == 1 || $sanitized == ON ]]; then
        SDL_RENDER_DRIVER=software run "tall-$k" "$game" --store :memory: --scene Scene1 --frames 1 --size 1x16384
    else
        (ulimit -v $((4 * 1024 * 1024)) && SDL_RENDER_DRIVER=software run "tall-$k" "$game" --store :memory: \
            --scene Scene1 --frames 1 --size 1x16384)
    fi
    check "tall-$k" "a 1x16384 window with the software renderer, run $k"
done
echo "a 1x16384 window: 3 runs"

# Under the sanitizers each start is slow: the two shapes whose pages ended where SDL read past them.
sizes=(1024x1024 1280x720 1560x720 1x16384)
if [[ $sanitized == 1 || $sanitized == ON ]]; then sizes=(1024x1024 1x16384); fi
names=()
for scene in Menu Scene1 MySea; do
    for size in "${sizes[@]}"; do
        names+=("fenced-$scene-$size")
        run "fenced-$scene-$size" "$fenced" --store :memory: --scene "$scene" --size "$size" --frames 2 &
        if ((${#names[@]} % 4 == 0)); then wait; fi
    done
done
wait
for name in "${names[@]}"; do
    IFS=- read -r _ scene size <<<"$name"
    check "$name" "the fenced game in $scene at $size"
done
echo "the fenced game: 3 scenes at ${#sizes[@]} sizes"

if ((failed > 0)); then
    echo "$failed runs failed"
    exit 1
fi
echo "every run exited 0"
