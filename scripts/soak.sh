#!/usr/bin/env bash
# The long soak: each of the three stages played headless by a random player for an hour of
# game time (or MINUTES), all three at once, in the AddressSanitizer + UndefinedBehaviorSanitizer
# build that scripts/test.sh also uses. Fails when any stage can't play its time or a sanitizer
# reports a fault (a leak at exit included). Logs go to build-asan/soak-SCENE.log.
#
#   scripts/soak.sh [MINUTES] [SEED]        (default 60 minutes, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
seed=${2:-1}
scripts/install-deps.sh

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer)"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DFISHBONE_SANITIZE=ON -DFISHBONE_BENCH=OFF

echo "== soak: $minutes minutes of game time in each stage, seed $seed"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
soak=build-asan/tests/reliability/fishbone-soak
pids=()
scenes=(Scene1 Scene2 Scene3)
for scene in "${scenes[@]}"; do
  "$soak" "$scene" "$minutes" "$seed" >"build-asan/soak-$scene.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!scenes[@]}"; do
  if wait "${pids[$i]}"; then
    tail -n 1 "build-asan/soak-${scenes[$i]}.log"
  else
    echo "== ${scenes[$i]} FAILED; the end of build-asan/soak-${scenes[$i]}.log:"
    tail -n 40 "build-asan/soak-${scenes[$i]}.log"
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "== soak ended clean"
