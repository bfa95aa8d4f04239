#!/usr/bin/env bash
# Builds Halvoran and runs the whole test suite through CTest: scripts/test.sh [release|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
bash scripts/build.sh "$flavour"
dir=build
[ "$flavour" = asan ] && dir=build-asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 600
