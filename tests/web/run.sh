#!/usr/bin/env bash
# Runs the browser tests in headless Chromium:
#
#   tests/web/run.sh [--game] [node --test options...]
#
# Installs what is missing (Debian's chromium with apt-get; playwright-core, pinned in
# package.json, into tests/web/node_modules — it never downloads a browser), builds the smoke
# program's site when its sources changed (web/smoke/build.sh, which also builds SDL2 and
# Box2D once), builds the game's site (scripts/build-web.sh, which installs emscripten) when it
# is missing or older than its sources, and runs every *.test.mjs here with node's test runner.
# --game builds the game's site in any case. Screenshots land in build-web/test-shots.
# Exits non-zero when anything fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FISHBONE_WEB_DIR:-$root/build-web}
game=0
if [ "${1:-}" = --game ]; then
  game=1
  shift
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web tests: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

wanted=$(sed -n 's/.*"playwright-core": *"\([^"]*\)".*/\1/p' "$here/package.json")
if ! grep -q "\"version\": \"$wanted\"" "$here/node_modules/playwright-core/package.json" 2>/dev/null; then
  echo "web tests: installing playwright-core $wanted"
  # No browser download: the tests drive the system's chromium.
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --loglevel=error >/dev/null)
fi

site=$out/smoke-site
stale=1
if [ -f "$site/fishbone.wasm" ]; then
  newer=$(find "$root/web" "$root/src/platform/store" "$root/scripts/web-deps.sh" -type f -newer "$site/fishbone.wasm" -print -quit)
  [ -z "$newer" ] && stale=0
fi
if [ "$stale" -eq 1 ]; then "$root/web/smoke/build.sh" "$site"; fi
if [ "$game" -eq 0 ]; then
  game=1
  if [ -f "$out/site/index.html" ]; then
    newer=$(find "$root/src" "$root/web" "$root/CMakeLists.txt" "$root/scripts/web-deps.sh" \
      "$root/scripts/build-web.sh" -type f -newer "$out/site/index.html" -print -quit)
    [ -z "$newer" ] && game=0
  fi
fi
if [ "$game" -eq 1 ]; then "$root/scripts/build-web.sh"; fi

mkdir -p "$out/test-shots"
cd "$here"
exec node --test --test-concurrency=1 "$@" ./*.test.mjs
