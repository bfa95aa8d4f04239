#!/usr/bin/env bash
# Writes the benchmarks' save of great_continent after 20 turns (bench/data/great_continent_turn21.ggs):
# the game's own autosave at the start of turn 21, before the first camp in that turn's order moves,
# from an autoplay with seed 2, one in which all eight camps are still in play then. The same executable and
# data always write the same file.
# Usage: scripts/bench_save.sh [HALVORAN] [OUT]
#   HALVORAN  the game executable, default build/game/halvoran
#   OUT       the save written, default bench/data/great_continent_turn21.ggs
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/game/halvoran}
out=${2:-bench/data/great_continent_turn21.ggs}
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# The autoplay keeps its autosaves in a temporary folder of its own under TMPDIR until it ends; it
# plays one turn more than needed, so the turn-21 saves are all there when turn 22's first appears.
TMPDIR=$work HALVORAN_HEADLESS=1 "$game" --headless --autoplay great_continent.map --seed 2 --turns 23 \
  >"$work/lines.txt" 2>&1 &
pid=$!
turns=
for _ in $(seq 1 1200); do
  turns=$(find "$work" -path '*/save/autosave/single/turn' -type d 2>/dev/null | head -1)
  if [ -n "$turns" ] && compgen -G "$turns/start022turn_*.ggs" >/dev/null; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "bench_save: the autoplay ended before turn 22" >&2
    exit 1
  fi
  sleep 0.5
done
# The saves are renamed into place whole; the first of turn 21 is the oldest.
first=$(ls -tr "$turns"/start021turn_*.ggs | head -1)
mkdir -p "$(dirname "$out")"
cp "$first" "$out"
echo "bench_save: $(basename "$first") written to $out ($(wc -c <"$out") bytes)"
