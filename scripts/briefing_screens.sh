#!/usr/bin/env bash
# Opens the operation briefing of skirmish.map under Xvfb with the SDL display through the information menu's
# 指令書 command, then its map details, every input through the X server (xdotool), and keeps the X server's
# screenshots of both with the real art. Usage: scripts/briefing_screens.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs}
name=briefing_screens
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
start_game

# Both dialogs have a client area of 960 × 680, centred over the main window's client area (main_face_x, main_face_y).
park() { xdotool mousemove 140 $((desk_h - 40)); sleep 0.3; }

AWAIT_SECONDS=60 await "camp 0's first action phase" phase_badge 0 4 "$work/now.png"
park
# 情報(&I), then 指令書(&B).
xdotool key alt+i
sleep 0.5
xdotool key b
sleep 2
park
shot "$work/briefing.png"
face_shown "$folder/bmp/mission_btn.bmp" 192 0 "$work/briefing.png" $((main_face_x + 660)) $((main_face_y + 12)) 96 32 ||
  fail "the briefing did not open"
cp "$work/briefing.png" "$out/screenshot-briefing.png"
# Its details button (660, 12), then the map details' go-on button (824, 624) back to the briefing.
click $((main_face_x + 660 + 48)) $((main_face_y + 12 + 16)) 2
park
shot "$work/details.png"
# The map details are centred over the briefing's client area, 22 pixels taller with their frame: the world
# map now covers the briefing's paper.
readonly details_x=$main_face_x details_y=$((main_face_y + (2 * border + caption) / 2))
changed "$work/briefing.png" "$work/details.png" $((main_face_x + 300)) $((main_face_y + 400)) 600 200 ||
  fail "the map details did not open"
cp "$work/details.png" "$out/screenshot-map-details.png"
click $((details_x + 824 + 60)) $((details_y + 624 + 20)) 1
echo "$name: $out/screenshot-briefing.png $out/screenshot-map-details.png"
