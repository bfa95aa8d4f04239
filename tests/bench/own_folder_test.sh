#!/usr/bin/env bash
# The benchmark program plays its games in a temporary folder of its own: the start-up benchmark,
# which makes and ends whole game objects, leaves no settings file or save folder in the build's
# program folder.
# Usage: own_folder_test.sh PATH_TO_HALVORAN_BENCH GAME_FOLDER
set -euo pipefail
bench=$1
game=$2
# Only the benchmark program writes its settings file, so removing it disturbs no other test.
rm -f "$game/halvoran_bench.ini"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$bench" --benchmark_filter='StartUpToFirstDrawnMap' --benchmark_min_time=0.001 >"$log" 2>&1 ||
  { echo "own_folder_test: the benchmark failed:"; cat "$log"; exit 1; }
if [ -e "$game/halvoran_bench.ini" ]; then
  echo "own_folder_test: the benchmark wrote its settings into $game"
  exit 1
fi
