#!/usr/bin/env bash
# Opens the briefing and the map set-up of every bundled map under Xvfb with the SDL display, from the title in
# developer mode (whose map choice lists every map, the campaigns' stages too) through 単独開始, the map choice
# and the map details, every input through the X server (xdotool), and keeps the X server's screenshots as
# OUT_DIR/NAME.png (the briefing) and OUT_DIR/NAME-setup.png (the set-up).
# Usage: scripts/briefing_all_screens.sh [PROGRAM_FOLDER [OUT_DIR]] (default: build/game, docs/briefings);
# MAPS="NAME ..." takes only those maps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/briefings}
name=briefing_all_screens
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
slot_shown() { face_shown "$folder/bmp/sel_map_btn.bmp" 154 8 "$1" $((face_x + 24 + 164 + 10)) $((face_y + 60 + 120 + 8)) 100 16; }
details_at() { face_shown "$folder/bmp/mission_btn.bmp" 490 10 "$1" $((face_x + 824 + 10)) $((face_y + 624 + 10)) 100 20; }
briefing_at() { face_shown "$folder/bmp/mission_btn.bmp" 394 6 "$1" $((face_x + 852 + 10)) $((face_y + 12 + 6)) 76 20; }
setup_at() { face_shown "$folder/bmp/sel_map_btn.bmp" 154 136 "$1" $((face_x + 810 + 10)) $((face_y + 632 + 8)) 124 20; }

# The maps in the order of the map list, which the developer's map choice shows in rows of three.
mapfile -t files < <(awk -F'\t' '!/^#/ && $2 ~ /\.map$/ {print $2}' "$root/data/lists/maplist.tsv")
for index in "${!files[@]}"; do
  map=${files[$index]%.map}
  if [ -n "${MAPS:-}" ] && [[ " $MAPS " != *" $map "* ]]; then continue; fi
  developer_mode
  start_game -
  skip_opening
  title_button 232
  wait_for 10 "単独開始 opened no single-map choice" slot_shown
  # Nine slots show; each notch of the wheel moves the list one row of three on.
  rows=$((index / 3 > 2 ? index / 3 - 2 : 0))
  for ((notch = 0; notch < rows; notch++)); do
    xdotool mousemove $((face_x + 480)) $((face_y + 300)) click 5
    sleep 0.5
  done
  slot=$((index - 3 * rows))
  click $((face_x + 24 + 296 * (slot % 3) + 164 + 60)) $((face_y + 60 + 200 * (slot / 3) + 120 + 16))
  wait_for 10 "選択 on $map opened no map details" details_at
  click $((face_x + 824 + 60)) $((face_y + 624 + 20))
  wait_for 10 "the map details' 開始 on $map opened no briefing" briefing_at
  park
  shot "$out/$map.png"
  click $((face_x + 852 + 48)) $((face_y + 12 + 16))
  wait_for 10 "the briefing's 開始 on $map opened no map set-up" setup_at
  park
  shot "$out/$map-setup.png"
  end_game
done
echo "$name: $out"
