#!/usr/bin/env bash
# desktop_replay.sh WINDOW_GAME SIM EVENTS: plays the game's window under a virtual display at its
# real frame rate, driven by the SDL events of EVENTS and recording the session, on a saved
# progress of its own and a picture cache of its own; then plays the recording with SIM and
# checks that it ends as the session did (scene, frame, time scale and every stored value), and
# that the recording holds what the session did (real frame times, the new window size, the
# controller, the lost focus). Exit 77 (skipped) without Xvfb.
set -euo pipefail
game=$1 sim=$2 events=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed"
  exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/fishbone-replay.XXXXXX")
trap 'rm -rf "$dir"' EXIT
export HOME=$dir XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache FISHBONE_PICTURE_CACHE=$dir/pictures
export FISHBONE_ADS_SETTINGS=$dir/no-ads.conf
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Progress saved before: coins, bones, the menu's tutorial not yet seen.
printf 'store set scoretp 240\nstore set kilciktp 3\nstore set eprefs 8\nframes 1\n' >"$dir/before.sim"
"$sim" --store "$dir/progress.db" "$dir/before.sim" >/dev/null

# Parallel tests pick different display numbers; a lost race for one is tried again.
for attempt in 1 2 3; do
  server=$((200 + ($$ * 7 + attempt * 131) % 700))
  if xvfb-run -n "$server" -s "-screen 0 1280x720x24" "$game" --store "$dir/progress.db" --seed 4242 \
      --size 1100x620 --test-events "$events" --record "$dir/session.sim" >"$dir/game.log" 2>&1; then
    break
  fi
  if ! grep -q "Xvfb failed to start" "$dir/game.log" || [ "$attempt" = 3 ]; then
    echo "the game failed:"; cat "$dir/game.log"; exit 1
  fi
done
if grep -q "can't be pushed" "$dir/game.log"; then
  echo "a scripted event was not pushed:"; grep "can't be pushed" "$dir/game.log"; exit 1
fi

fail() { echo "$1"; echo "--- the recording:"; head -c 20000 "$dir/session.sim"; exit 1; }
rec=$dir/session.sim
for line in "store set scoretp 240" "store set kilciktp 3" "seed 4242" "screen 1100 620" "load Menu" \
            "key down ENTER" "key down SHIFT" "pointer down 0 " "wheel 1.5" "secondary down " \
            "controller added " "controller stick " "controller button " "controller removed " \
            "screen 1000 600" "focus lost" "key up UP"; do
  grep -q "^$line" "$rec" || fail "the recording lacks \"$line\""
done
# Real frame times: many different ones, not one fixed time.
times=$(grep -c '^dt ' "$rec")
[ "$times" -ge 100 ] || fail "only $times frame times in the recording"

"$sim" "$rec" >"$dir/replay.out" 2>"$dir/replay.err" || { cat "$dir/replay.err"; fail "the replay stopped"; }
if ! diff -u "$rec.end" "$dir/replay.out"; then
  fail "the replay ended elsewhere than the session (above: - the session, + the replay)"
fi
# The session reached a stage and its first run.
grep -q "^scene = Scene1 2$" "$rec.end" || fail "the session didn't reach stage 1: $(head -3 "$rec.end")"
grep -q "^ttgame = 1$" "$rec.end" || fail "the stage's tutorial wasn't closed"
echo "the replay of $(grep -c '' "$rec") lines ended as the session did: $(head -3 "$rec.end" | tr '\n' ' ')"
