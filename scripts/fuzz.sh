#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each one for SECONDS (default 300):
#
#   scripts/fuzz.sh [SECONDS]
#
#   scenario_fuzz  scenario scripts played against the headless game (seeds: tests/scenarios/*.sim)
#   store_fuzz     the SQLite save and the browser's progress text (seeds: saves made by the game's
#                  own stores, written by store_seeds, and the files in fuzz/corpus/store)
#
# Each target keeps its working corpus in build-fuzz/corpus/TARGET, so a later run goes on from
# where this one stopped; the files in fuzz/corpus/TARGET (among them inputs that once broke
# something) are copied in every time. Exits non-zero when a target crashes, leaks, hangs or
# breaks one of its checks; the input that did it is kept in build-fuzz/findings/TARGET.
# FUZZ_JOBS=N runs N processes per target (libFuzzer's fork mode) instead of one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-300}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   (seconds for each target, default 300)" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-1}
build=$root/build-fuzz

# ---- what the fuzz build needs from Debian: the game's packages, clang and its libFuzzer ---------
scripts/install-deps.sh clang libclang-rt-14-dev

# ---- build -------------------------------------------------------------------------------------------
echo "== configuring $build (clang, FISHBONE_FUZZ=ON)"
CC=clang CXX=clang++ cmake -S . -B "$build" -DFISHBONE_FUZZ=ON -DFISHBONE_TESTS=OFF -DFISHBONE_BENCH=OFF \
  >/dev/null
echo "== building scenario_fuzz, store_fuzz and store_seeds"
cmake --build "$build" -j"$(nproc)" --target scenario_fuzz store_fuzz store_seeds

# ---- corpora -----------------------------------------------------------------------------------------
echo "== seeding the corpora in $build/corpus"
mkdir -p "$build/corpus/scenario" "$build/corpus/store" "$build/findings/scenario" "$build/findings/store" \
  "$build/logs"
cp tests/scenarios/*.sim fuzz/corpus/scenario/* "$build/corpus/scenario/"
cp fuzz/corpus/store/* "$build/corpus/store/"
"$build/fuzz/store_seeds" "$build/corpus/store"

# store_fuzz writes its save files under TMPDIR, in a folder of its own that it empties after every
# input; memory is faster than the disk for that when the system has it.
scratch_parent=$build
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch_parent=/dev/shm
fi
scratch=$(mktemp -d "$scratch_parent/fishbone-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# ---- runs --------------------------------------------------------------------------------------------
failed=()
# run NAME MAX_LEN [libFuzzer options...]
run() {
  local name=$1 max_len=$2
  shift 2
  local log=$build/logs/$name.log
  local findings=$build/findings/$name
  local options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1
                 -artifact_prefix="$findings/" "$@")
  if [ "$jobs" -gt 1 ]; then
    options+=(-fork="$jobs")
  fi
  local start=$build/logs/$name.start
  : >"$start"
  echo
  echo "== ${name}_fuzz for ${seconds} s (corpus $build/corpus/$name, log $log)"
  local code=0
  (cd "$build" && TMPDIR=$scratch "$build/fuzz/${name}_fuzz" "${options[@]}" "$build/corpus/$name") \
    >"$log" 2>&1 || code=$?
  # What libFuzzer said at the start and at the end, and anything that went wrong.
  grep -aE "^#[0-9]+[[:space:]:].*cov:" "$log" | sed -n '1p;$p' | uniq || true
  grep -aE "^stat::" "$log" || true
  local found
  found=$(find "$findings" -type f -newer "$start")
  if [ "$code" -ne 0 ] || [ -n "$found" ]; then
    echo "!! ${name}_fuzz stopped with exit code $code:"
    grep -aE "ERROR|SUMMARY|runtime error|store_fuzz:|Test unit written" "$log" | head -20 || true
    echo "!! the input that did it is kept in $findings:"
    find "$findings" -type f -newer "$start" -printf '   %p\n'
    echo "!! the whole report is in $log"
    failed+=("$name")
  else
    echo "-- ${name}_fuzz found nothing"
  fi
  rm -f "$start"
}

run scenario 8192 -dict="$root/fuzz/scenario.dict"
run store 16384

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]} (see above)"
  exit 1
fi
echo "== both targets ran ${seconds} s without a finding"
