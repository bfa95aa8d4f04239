#!/usr/bin/env bash
# Builds Halvoran and runs the whole test suite through CTest: scripts/test.sh [release|asan|tsan]
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
bash scripts/build.sh "$flavour"
case "$flavour" in
  release) dir=build ;;
  *) dir=build-$flavour ;;
esac
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A long access history lets the checker restore both stacks of a report, so that the suppressions can match.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions=$PWD/tests/tsan.supp}
ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 600
