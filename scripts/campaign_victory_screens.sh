#!/usr/bin/env bash
# Wins campaign 2's first map (反攻の浜辺) under Xvfb with the SDL display, every input going through the X server
# (xdotool): the game started without a map, the opening skipped, the title's new campaign 2, the map details, the
# briefing and the read-only map set-up, the first map, a victory forced in developer mode (the Game menu opened
# with Shift held), and the results report stepped to its evaluation page. Keeps the X server's screenshots in
# OUT_DIR and stops with a message naming the step that did not happen (the screen then is kept as failed.png).
# Usage: scripts/campaign_victory_screens.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/campaign-victory}
name=campaign_victory_screens
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
developer_mode
rm -f "$out"/*.png
start_game -

skip_opening
title_button 376 0.5
await "the map details after new campaign 2" details_shown "$work/now.png"
await_steady "$main_face_x" "$main_face_y" 960 680
click $((main_face_x + 824 + 60)) $((main_face_y + 624 + 20)) 0.5
await "the briefing after the map details" briefing_shown "$work/now.png"
click $((main_face_x + 852 + 48)) $((main_face_y + 12 + 16)) 0.5
await "the read-only map set-up after 開始" setup_shown "$work/now.png"
click $((main_face_x + 810 + 72)) $((main_face_y + 632 + 18)) 0.5
# The campaign's side is camp 1: its first action phase.
# Its badge shows and the tool window's 行動ﾌｪｲｽﾞ終了 is lit once the computer's camp has moved.
camp1_acting() { phase_badge 1 4 "$1" && lit "$1" $((phase_x - 70)) $((phase_y - 8)) 140 16 60; }
AWAIT_SECONDS=120 await "camp 1's first action phase" camp1_acting "$work/now.png"
sleep 1
keep first-map

open_end_items
choose_victory
AWAIT_SECONDS=60 await "the results report after 勝利終了" report_button "$work/now.png" 1
sleep 1
keep results-table
# Eight steps to the evaluation page, which is revealed block by block; the page is kept when it has come to rest.
for _ in $(seq 8); do report_next 0.5; done
# The last block (the buildings) comes before the grade marks' and the emblem's second of fading in.
AWAIT_SECONDS=30 await "the evaluation page's last block" lit "$work/now.png" $((report_x + 164)) $((report_y + 554)) 80 68 60
sleep 3
keep evaluation
echo "$name: the screenshots are in $out"
