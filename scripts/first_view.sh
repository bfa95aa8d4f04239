#!/usr/bin/env bash
# Starts twin_rivers.map and four_shores.map under Xvfb with the SDL display through the title, as a new player
# would (単独開始, the map choice, the map details, the briefing and the map set-up's 決定), every input through the X
# server (xdotool), and keeps the X server's screenshot of the first view when camp 0's first action phase begins.
# Usage: scripts/first_view.sh [PROGRAM_FOLDER [OUT_DIR]] (default: build/game, docs/first-view)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/first-view}
name=first_view
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
park() { xdotool mousemove 140 $((desk_h - 40)); sleep 0.3; }

# The map choice's slots: slot k at (24 + 296 (k mod 3), 60 + 200 (k div 3)) of its face, its 選択 at (164, 120).
slot_shown() { face_shown "$folder/bmp/sel_map_btn.bmp" 154 8 "$1" $((face_x + 24 + 164 + 10)) $((face_y + 60 + 120 + 8)) 100 16; }
details_at() { face_shown "$folder/bmp/mission_btn.bmp" 490 10 "$1" $((face_x + 824 + 10)) $((face_y + 624 + 10)) 100 20; }
briefing_at() { face_shown "$folder/bmp/mission_btn.bmp" 394 6 "$1" $((face_x + 852 + 10)) $((face_y + 12 + 6)) 76 20; }
setup_at() { face_shown "$folder/bmp/sel_map_btn.bmp" 154 136 "$1" $((face_x + 810 + 10)) $((face_y + 632 + 8)) 124 20; }

picks=("1 twin_rivers" "2 four_shores")
[ -n "${PICKS:-}" ] && picks=("$PICKS")
for pick in "${picks[@]}"; do
  set -- $pick
  slot=$1 map=$2
  start_game -
  skip_opening
  title_button 232
  wait_for 10 "単独開始 opened no single-map choice" slot_shown
  click $((face_x + 24 + 296 * (slot % 3) + 164 + 60)) $((face_y + 60 + 200 * (slot / 3) + 120 + 16))
  wait_for 10 "選択 on $map opened no map details" details_at
  click $((face_x + 824 + 60)) $((face_y + 624 + 20))
  wait_for 10 "the map details' 開始 opened no briefing" briefing_at
  click $((face_x + 852 + 48)) $((face_y + 12 + 16))
  wait_for 10 "the briefing's 開始 opened no map set-up" setup_at
  click $((face_x + 810 + 72)) $((face_y + 632 + 18))
  park
  AWAIT_SECONDS=90 await "camp 0's first action phase on $map" acting "$work/now.png"
  sleep 1
  park
  shot "$out/$map-title.png"
  end_game
done
echo "$name: $out/twin_rivers-title.png $out/four_shores-title.png"
