#!/usr/bin/env bash
# The long SIGKILL run: the whole game saving to SQLite in a child process, killed KILLS times
# (default 1000) at random moments while a random player taps through it, each time started
# again on what it left; nothing committed may be lost beyond the frame being written. The test
# command runs the same test with 150 kills.
#
#   scripts/kill-test.sh [KILLS]          (builds BUILD_DIR, default build, if needed)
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
FISHBONE_KILLS=$kills "$build/tests/reliability/reliability_tests" --gtest_filter='Players/SaveSurvivalTest.*'
echo "== $kills kills survived in $(($(date +%s) - start)) s"
