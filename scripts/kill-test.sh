#!/usr/bin/env bash
# The long SIGKILL run: the whole game saving to SQLite in a child process, killed KILLS times
# (default 1000) at random moments while a random player plays long lives through it (runs,
# adverts, the shop, the aquarium: hundreds of commits each), each time started again on what it
# left; nothing committed may be lost beyond the frame being written, also at the moments between
# kills when the game is frozen and its files looked at. The test command runs the same test with
# 150 kills. The players' saves are played side by side, one process each.
#
#   scripts/kill-test.sh [KILLS]          (builds BUILD_DIR, default build, if needed)
#
# FISHBONE_LOSE_COMMIT=N plants a save that silently loses the Nth commit of every life, to see
# the run fail, naming the values the save is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
if ! [[ "$kills" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/kill-test.sh [KILLS]   (how many times the game is killed, default 1000)" >&2
  exit 2
fi
build=${BUILD_DIR:-build}
scripts/install-deps.sh

echo "== build ($build)"
scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== the game killed $kills times"
start=$(date +%s)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
tests="$build/tests/reliability/reliability_tests"
players=$("$tests" --gtest_list_tests --gtest_filter='Players/SaveSurvivalTest.*' | awk '/^  /{print $1}')
pids=()
n=0
for player in $players; do
  FISHBONE_KILLS=$kills "$tests" --gtest_filter="Players/SaveSurvivalTest.$player" >"$logs/$n.log" 2>&1 &
  pids+=($!)
  n=$((n + 1))
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then failed=1; fi
  cat "$logs/$i.log"
done
if [ "$failed" -ne 0 ]; then
  echo "== the save lost something in $kills kills ($(($(date +%s) - start)) s)" >&2
  exit 1
fi
echo "== $kills kills survived in $(($(date +%s) - start)) s"
