#!/usr/bin/env bash
# A short fuzz run of every loader, before and after touching one. Builds the libFuzzer
# targets with clang (build/fuzz), runs each for SECONDS (default 60), a few at a time, and
# copies every crash, leak or time-out into tests/fuzz/crashes/<Target>/, where ./check
# replays it from then on. The seeds in tests/fuzz/corpus/<Target>/ are read, never written;
# what a run learns stays in build/fuzz/corpus/<Target>/ for the next run.
#
#   tools/fuzz.sh                   every target, 60 s each, 4 at a time
#   tools/fuzz.sh 10 Scene Sound    only these, 10 s each
#   FUZZ_JOBS=2 tools/fuzz.sh       2 at a time
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
CITRUS_PACKAGES+=(clang libclang-rt-dev)
citrus_install_deps

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for file in tests/fuzz/targets/*Fuzz.cpp; do
    name=$(basename "$file" Fuzz.cpp)
    targets+=("$name")
  done
fi
jobs=${FUZZ_JOBS:-4}

binaries=()
for name in "${targets[@]}"; do binaries+=("fuzz_${name,,}"); done
citrus_build fuzz --target "${binaries[@]}"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Leaks are real findings; the system libraries' own are handled in tests/sanitize.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  local name=$1 seconds=$2
  local binary="build/fuzz/tests/fuzz_${name,,}"
  local work="build/fuzz/corpus/$name" found="build/fuzz/found/$name"
  mkdir -p "$work" "$found"
  local status=0
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$found/" "$work" "tests/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1 || status=$?
  local artifacts=("$found"/*)
  if [ -e "${artifacts[0]}" ]; then
    mkdir -p "tests/fuzz/crashes/$name"
    cp "${artifacts[@]}" "tests/fuzz/crashes/$name/"
    rm -f "${artifacts[@]}"
    echo "$name: FOUND $(ls "tests/fuzz/crashes/$name" | wc -l) file(s) in tests/fuzz/crashes/$name (see build/fuzz/$name.log)"
    return 1
  fi
  if [ "$status" -ne 0 ]; then
    echo "$name: the fuzzer stopped with status $status (see build/fuzz/$name.log)"
    return 1
  fi
  echo "$name: nothing found in ${seconds} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$') runs)"
}

failed=0
pids=()
names=()
for name in "${targets[@]}"; do
  run_one "$name" "$seconds" &
  pids+=($!)
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
