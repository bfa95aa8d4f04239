#!/usr/bin/env bash
# Starts every bundled map under Xvfb with the SDL display and keeps a screenshot of its first turn at the smallest
# hexes round camp 0's first building, so that the labels can be checked against the buildings and troops there.
# Usage: scripts/map_starts.sh [PROGRAM_FOLDER [OUT_DIR]] (default: build/game, docs/map-starts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/map-starts}
name=map_starts
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
# Without the history navigation, whose dialog would stand over the map on a date it knows (the game writes the
# setting back, so it holds for every map).
printf '[Environment]\r\nShowHistoryNavi=0\r\n' >"$work/game/halvoran.ini"
for map in "$folder"/map/${MAPS:-*}.map; do
  start_game "$(basename "$map")"
  sleep 4
  # The smallest hexes (the tool window's 大), then 次の建物: the view moves to camp 0's first building.
  click $((map_x + 64)) $((map_y + 43)) 1
  click $((map_x + 124)) $((map_y + 16)) 1
  # The pointer rests on the information panel's empty foot, where it covers nothing.
  xdotool mousemove 140 $((desk_h - 40))
  sleep 0.5
  shot "$out/$(basename "$map" .map).png"
  end_game
done
