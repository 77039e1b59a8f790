#!/usr/bin/env bash
# Installs what is missing, checks the code's layout, builds, and runs every test: once in an
# optimised build (unit tests, scenario scripts), once more under AddressSanitizer and
# UndefinedBehaviorSanitizer,
# and last the browser build played in headless Chromium (tests/web/run.sh installs emscripten
# and Chromium, builds the browser game when needed and keeps SDL2 and Box2D for it in build-web).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

echo "== layout (.clang-format)"
scripts/check-format.sh

echo "== build (release with debug info)"
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer)"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DFISHBONE_SANITIZE=ON -DFISHBONE_BENCH=OFF
echo "== tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== the browser game in headless Chromium"
tests/web/run.sh
