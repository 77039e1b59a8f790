#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DFISHBONE_TESTS=OFF -DFISHBONE_BENCH=OFF
exec build-release/src/fishbone "$@"
