#!/usr/bin/env bash
# Opens the dialogs before a new single map under Xvfb with the SDL display, every input through the X server
# (xdotool): the game started without a map, the opening skipped, the title's new single map, the map selection,
# the map details of 小さな海峡, its briefing and its map set-up, each of the set-up's pickers opened (participation, computer
# policy, production type, anthem, start time, weather, end time) and a choice made in it, then the game started.
# Keeps the X server's screenshots with the real art in OUT_DIR and stops with a message naming the step that did
# not happen (the screen at that moment is kept as failed.png).
# Usage: scripts/dialog_screens.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/dialogs}
name=dialog_screens
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
rm -f "$out"/*.png
start_game -

# The dialogs of the title's single-map path are centred over the title: their 960 × 680 faces start 9 pixels
# below its top.
readonly over_x=$title_x over_y=$((title_y + 9))

# ---- The title's new single map: the selection, the map details, the set-up ----
skip_opening
snap_before
title_button 232 0.5
await "the single-map selection after 単独開始" changed_since "$work/now.png" $((title_x + 600)) $((title_y + 100)) 300 300
keep single-map-select
# 小さな海峡, the first map: its スロット1 button.
click $((over_x + 248)) $((over_y + 196)) 0.5
await "the map details after スロット1" details_shown "$work/now.png" "$over_x" "$over_y"
await_steady "$over_x" "$over_y" 960 680
keep map-details
click $((over_x + 824 + 60)) $((over_y + 624 + 20)) 0.5
await "the briefing after the map details" briefing_shown "$work/now.png" "$over_x" "$over_y"
keep briefing
click $((over_x + 852 + 48)) $((over_y + 12 + 16)) 0.5
await "the map set-up after the briefing's 開始" setup_shown "$work/now.png" "$over_x" "$over_y"
keep map-setup

# ---- The pickers: each opens beside its button; the picture with it open is kept, then an item is chosen ----
# pick NAME BUTTON_X BUTTON_Y AT_X AT_Y W H ITEM_Y: a click on the button at the face's point, the picker awaited
# at its place (a W × H rectangle at the face's point AT), kept, and the item at ITEM_Y of the picker clicked.
pick() {
  local what=$1 bx=$((over_x + $2)) by=$((over_y + $3)) px=$((over_x + $4)) py=$((over_y + $5)) w=$6 h=$7
  snap_before
  click "$bx" "$by" 0.5
  await "the $what picker" changed_since "$work/now.png" "$px" "$py" "$w" "$h"
  keep "$what-picker"
  snap_before
  click $((px + w / 2)) $((py + $8)) 0.5
  await "the $what picker closing after a choice" changed_since "$work/now.png" "$px" "$py" "$w" "$h"
}
# The maps leave every camp to the computer; the player takes camp 0 (its panel at (0, 0)): ユーザー.
pick participation 136 23 45 34 94 84 $((6 + 12))
# Camp 1's panel lies at (240, 0); its policy, production type and anthem buttons (20 × 20).
pick policy $((240 + 218)) 153 $((240 + 134)) 164 94 84 $((6 + 2 * 24 + 12))         # 攻防均衡
pick production-type $((240 + 218)) 127 $((240 + 108)) 138 122 156 $((6 + 24 + 12))  # 連邦, the second type
pick anthem $((240 + 218)) 23 $((240 + 45)) 34 184 156 $((6 + 2 * 24 + 12))          # the anthem two rows down
keep map-setup-anthem-chosen
pick start-time 824 456 768 468 44 136 $((2 + 22 + 11))                              # 朝
pick weather 936 456 880 468 44 158 $((2 + 2 * 22 + 11))                             # 雨
pick end-time 824 528 768 540 44 136 $((2 + 5 * 22 + 11))                            # 深夜, the last slot
keep map-setup-chosen

# ---- 決定 starts the game with those settings ----
click $((over_x + 810 + 72)) $((over_y + 632 + 18)) 0.5
AWAIT_SECONDS=60 await "camp 0's first action phase after 決定" phase_badge 0 4 "$work/now.png"
sleep 1
keep game-started
echo "$name: the screenshots are in $out"
