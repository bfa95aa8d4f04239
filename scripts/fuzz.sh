#!/usr/bin/env bash
# Builds the fuzz targets of the file readers under the address and undefined-behaviour sanitizers
# and runs each over its seed corpus for a while: scripts/fuzz.sh [seconds-per-target, default 10].
# Stops at the first crash; the input that caused it stays in build-fuzz/fuzz/<target>.input.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
dir=build-fuzz

bash scripts/setup-debian.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVORAN_SANITIZE=ON -DHALVORAN_FUZZ=ON \
  -DHALVORAN_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target halvoran_fuzz

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export HALVORAN_HEADLESS=1

cd "$dir/fuzz"
# Every target has its corpus folder.
for corpus in corpus/*/; do
  name=$(basename "$corpus")
  program=halvoran_fuzz_$name
  [ -x "$program" ] || continue
  if ! "./$program" --seconds "$seconds" "corpus/$name"; then
    echo "fuzz: $program failed; the input is in $PWD/$program.input" >&2
    echo "fuzz: reproduce with $PWD/$program $PWD/$program.input" >&2
    exit 1
  fi
done
echo "fuzz: every target ran $seconds s without a crash"
