#!/usr/bin/env bash
# Plays the start of campaign 1 by hand under Xvfb with the SDL display, every input going through the X server
# (xdotool): the game started without a map, the opening skipped, the title's new campaign 1, the map details and
# the briefing (作戦指令書); in the troop organisation four troops bought through the tabbed production (a
# fighter, a truck, an infantry and a transport ship), the infantry loaded onto the truck as cargo and the fighter
# renamed; the read-only map set-up, the first map, the stored troops placed into the capital in the production
# phase through the deployment dialog, the transport ship into the naval base and, in the next turn, out to sea; a
# forced victory in developer mode (the Game menu opened with Shift held), the results report, and the second
# map's details and briefing, where the development plan comes with the new month and a development is ordered;
# its organisation and the ground weapons for sale. Keeps the X server's screenshots of the steps in OUT_DIR and
# stops with a message naming the step that did not happen (the screen at that moment is kept as failed.png).
# Usage: scripts/hand_play_campaign.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/campaign-play}
name=hand_play_campaign
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
developer_mode
rm -f "$out"/*.png
start_game -

# caption_at X Y W SHOT.png: an active window's caption bar (the platform's caption blue) runs there: W pixels
# from (X, Y), 8 high.
caption_at() {
  python3 - "$@" <<'PY'
import subprocess, sys
x, y, w, shot = *map(int, sys.argv[1:4]), sys.argv[4]
d = subprocess.run(['ffmpeg', '-loglevel', 'error', '-i', shot, '-vf', f'crop={w}:8:{x}:{y}', '-f', 'rawvideo',
                    '-pix_fmt', 'rgb24', '-'], capture_output=True, check=True).stdout
blue = sum(1 for i in range(0, len(d), 3) if abs(d[i] - 10) + abs(d[i + 1] - 36) + abs(d[i + 2] - 106) < 24)
sys.exit(0 if blue * 3 == len(d) else 1)
PY
}

# ---- The title, new campaign 1 ----
skip_opening
keep title
title_button 520 0.5
await "the map details after new campaign 1" details_shown "$work/now.png"
await_steady "$main_face_x" "$main_face_y" 960 680
keep map-details
click $((main_face_x + 824 + 60)) $((main_face_y + 624 + 20)) 0.5
await "the briefing after the map details" briefing_shown "$work/now.png"
keep briefing

# ---- The troop organisation (735 × 460, centred over the briefing), with an empty pool at the start ----
readonly org_x=$((main_face_x + (960 - 735 - 2 * border) / 2 + border))
readonly org_y=$((main_face_y + (680 - 460 - 2 * border - caption) / 2 + border + caption))
org_button() { click $((org_x + $1 + 48)) $((org_y + 428 + 12)) "${2:-0.5}"; }  # the buttons' left edges
pool_row() { click $((org_x + 200)) $((org_y + 28 + 20 * $1 + 10)) "${2:-0.5}"; }
snap_before
click $((main_face_x + 756 + 48)) $((main_face_y + 12 + 16)) 0.5
await "the troop organisation after 編成" changed_since "$work/now.png" "$org_x" "$org_y" 735 460
keep organisation-empty

# ---- The tabbed production (生産): a fighter, a truck and an infantry for the pool ----
# The dialog is centred over the organisation dialog; its tabs, weapon rows (33 pixels apart), register and
# produce buttons by their places on the desktop.
readonly prod_x=$((org_x - 103)) prod_y=$((org_y + 34))
tab() { click $((prod_x + 44 + 76 * $1)) $((prod_y + 40)) 0.5; }
weapon_row() { click $((prod_x + 260)) $((prod_y + 101 + 33 * $1)) 0.3; }
register() { click $((prod_x + 557)) $((prod_y + 110)) 0.5; }
snap_before
org_button 424
await "the tabbed production after 生産" changed_since "$work/now.png" "$prod_x" $((prod_y + 20)) 900 300
keep production
opened=$last
weapon_row 0
register
tab 1
weapon_row 4
register
weapon_row 7
register
# A transport ship from the ships tab, its list sorted by price (the header 価格): 特設輸送船 is the fourth row
# (a ship the funds leave room for a development after the first map).
tab 2
click $((prod_x + 451)) $((prod_y + 71)) 0.5
weapon_row 3
register
keep production-ordered
# Four orders are listed in the queue on the right.
changed "$opened" "$last" $((prod_x + 620)) $((prod_y + 80)) 280 140 || fail "登録 put nothing in the production queue"
snap_before
click $((prod_x + 777)) $((prod_y + 374)) 0.5
await "the pool's three troops after 生産" changed_since "$work/now.png" $((org_x + 80)) $((org_y + 28)) 260 60
keep organisation-bought

# ---- The infantry (row 2) dragged onto the truck (row 1) as its cargo, the fighter (row 0) renamed ----
pool_row 1
snap_before
xdotool mousemove $((org_x + 200)) $((org_y + 28 + 40 + 10)) mousedown 1
sleep 0.3
for x in 250 320 393 460 520; do xdotool mousemove $((org_x + x)) $((org_y + 144 + 10)); sleep 0.15; done
xdotool mouseup 1
await "the infantry in the truck's cargo list after the drag" \
  changed_since "$work/now.png" $((org_x + 393)) $((org_y + 144)) 336 20
keep cargo-loaded
pool_row 0
org_button 8
# The rename dialog: the name's edit has the focus; the old name is cleared and the new one typed.
xdotool key End
for _ in $(seq 20); do xdotool key BackSpace; done
# One character at a time: the X server gets a keysym for each.
for character in 第 一 飛 行 隊; do xdotool type --delay 100 "$character"; sleep 0.1; done
keep rename
snap_before
xdotool key Return
sleep 0.5
await "the new name in the pool after the rename" changed_since "$work/now.png" $((org_x + 80)) $((org_y + 28)) 260 20
keep renamed
snap_before
org_button 632
await "the briefing after the organisation closed" briefing_shown "$work/now.png"

# ---- Start: the read-only map set-up, then the first map ----
click $((main_face_x + 852 + 48)) $((main_face_y + 12 + 16)) 0.5
await "the read-only map set-up after 開始" setup_shown "$work/now.png"
keep map-setup-view
click $((main_face_x + 810 + 72)) $((main_face_y + 632 + 18)) 0.5
AWAIT_SECONDS=60 await "camp 0's first action phase" phase_badge 0 4 "$work/now.png"
sleep 1
keep first-map

# ---- The production phase: the stored troops placed on the capital (6, 8) through 配置 ----
click "$phase_x" "$phase_y" 0.5
await "the production phase after 行動ﾌｪｲｽﾞ終了" phase_badge 0 5 "$work/now.png"
keep production-phase
# The capital on the view as the game shows it at the start (the map's rows centred, its columns scrolled to
# the middle).
readonly capital_x=492 capital_y=292
snap_before
click "$capital_x" "$capital_y" 0.5
await "the quick popup (生産, 配置) after a click on the capital" \
  changed_since "$work/now.png" $((capital_x + 16)) $((capital_y - 12)) 96 48
keep quick-popup
# The deployment dialog, centred over the main window: its rows 20 pixels apart, 配置 and 閉じる at its foot.
readonly deploy_x=62 deploy_y=268
snap_before
click $((capital_x + 63)) $((capital_y + 24)) 0.5
await "the deployment dialog after 配置" changed_since "$work/now.png" "$deploy_x" $((deploy_y + 40)) 900 80
keep deployment
click $((deploy_x + 340)) $((deploy_y + 53)) 0.3
click $((deploy_x + 775)) $((deploy_y + 254)) 0.5
await "the fighter placed (its row emptied)" changed_since "$work/now.png" $((deploy_x + 130)) $((deploy_y + 45)) 500 16
keep deployed-fighter
snap_before
click $((deploy_x + 340)) $((deploy_y + 73)) 0.3
click $((deploy_x + 775)) $((deploy_y + 254)) 0.5
# The truck goes with its cargo; nothing is left to place, so the dialog closes.
await "the deployment dialog closing after the last troop" \
  changed_since "$work/now.png" "$deploy_x" $((deploy_y + 100)) 900 100
# A click on the capital now opens its production dialog, which lists the placed troops in its garrison.
snap_before
click "$capital_x" "$capital_y" 0.5
await "the capital's production dialog with its garrison" changed_since "$work/now.png" 660 270 290 100
keep capital-garrison
snap_before
click 923 561 0.5
await "the production dialog closing" changed_since "$work/now.png" 660 270 290 100

# ---- The transport ship, greyed at the capital, enters through the naval base (13, 8), seven cells east ----
readonly base_x=$((capital_x + 224)) base_y=$capital_y
snap_before
click "$base_x" "$base_y" 0.5
await "the quick popup (生産, 配置) after a click on the naval base" \
  changed_since "$work/now.png" $((base_x + 16)) $((base_y - 12)) 96 48
keep naval-base-popup
snap_before
click $((base_x + 63)) $((base_y + 24)) 0.5
await "the deployment dialog at the naval base" changed_since "$work/now.png" "$deploy_x" $((deploy_y + 40)) 900 40
keep ship-deployment
snap_before
click $((deploy_x + 340)) $((deploy_y + 53)) 0.3
click $((deploy_x + 775)) $((deploy_y + 254)) 0.5
await "the deployment dialog closing after the transport ship" \
  changed_since "$work/now.png" "$deploy_x" $((deploy_y + 40)) 900 100
keep ship-in-base

# ---- The next turn: the transport ship leaves the base for the sea (17, 8) ----
click "$phase_x" "$phase_y" 0.5
click "$yes_x" "$yes_y" 0.5
# The income of the new turn (a popup centred on the map, its 決定 at the foot) comes after the other camp's turn.
readonly income_x=560 income_y=458
AWAIT_SECONDS=120 await "the income of the second turn" phase_badge 0 1 "$work/now.png"
sleep 1
click "$income_x" "$income_y" 0.5
AWAIT_SECONDS=60 await "camp 0's second action phase" acting "$work/now.png"
# A click on the base takes the one troop of its garrison, the transport ship: the information panel shows it and the
# map its range. Then the sea cell twice (the route, then the move) and 承認 in the command window.
snap_before
click "$base_x" "$base_y" 0.5
await "the transport ship chosen in the naval base" changed_since "$work/now.png" $((border + 8)) 316 260 40
readonly sea_x=$((capital_x + 352)) sea_y=$capital_y
click "$sea_x" "$sea_y" 1
snap_before
click "$sea_x" "$sea_y" 1
await "the command window after the move" changed_since "$work/now.png" $((sea_x + 20)) $((sea_y - 40)) 140 200
click $((sea_x + 57)) $((sea_y + 170)) 1
keep ship-at-sea

# ---- The forced victory: the Game menu with Shift held, 勝利終了 (the third item from the end) ----
click $((desk_w / 2)) 10 0.5  # the main window's caption: the keys go to its menu
open_end_items
keep game-menu
snap_before
choose_victory
# The results report (800 × 640 client area, centred on the desktop) and its next button.
readonly end_report_x=$(((desk_w - 800) / 2)) end_report_y=$(((desk_h - 640 - caption) / 2 + caption))
AWAIT_SECONDS=60 await "the results report after 勝利終了" \
  changed_since "$work/now.png" "$end_report_x" "$end_report_y" 800 600
sleep 2
keep results-table
snap_before
click $((end_report_x + 734)) $((end_report_y + 606)) 0.5
await "the report's graph after 次へ" changed_since "$work/now.png" "$end_report_x" "$end_report_y" 800 560
sleep 1
keep results-graph

# ---- The report stepped through to its end; the second map's details and briefing follow ----
for ((i = 0; i < 40; i++)); do
  shot "$work/now.png"
  details_shown "$work/now.png" && break
  briefing_shown "$work/now.png" && break
  click $((end_report_x + 734)) $((end_report_y + 606)) 0.5
done
await "the second map's details after the results report" details_shown "$work/now.png"
await_steady "$main_face_x" "$main_face_y" 960 680
keep second-map-details
click $((main_face_x + 824 + 60)) $((main_face_y + 624 + 20)) 0.5
await "the second map's briefing after its details" briefing_shown "$work/now.png"
# The history between the two maps, one navigation dialog (580 × 193, centred over the briefing) a date; the
# first is kept, each is closed with its 閉じる.
readonly history_x=222 history_y=315
history=0
for ((i = 0; i < 80; i++)); do
  sleep 0.5
  shot "$work/now.png"
  caption_at $((history_x + 300)) $((history_y + 4)) 260 "$work/now.png" || break
  history=$((history + 1))
  [ "$history" = 1 ] && keep history
  click $((history_x + 521)) $((history_y + 170)) 0.3
done
[ "$history" -gt 0 ] || fail "no history navigation came between the maps"
echo "$name: $history history dates between the maps"
# The development plan of the new month (開発予定リスト, 684 × 640 client area centred over the briefing): its
# first row opens the development window (600 × 640, centred over the plan), where 開発 orders it.
readonly plan_x=172 plan_y=100
await "the development plan after the history" caption_at $((plan_x + 300)) $((plan_y - 14)) 300 "$work/now.png"
keep development-plan
readonly develop_x=$((plan_x + (684 - 600) / 2)) develop_y=$plan_y
snap_before
click $((plan_x + 328)) $((plan_y + 82)) 0.5
await "the development window after a click on the plan's first row" \
  changed_since "$work/now.png" "$develop_x" "$develop_y" 600 300
keep development
snap_before
click $((develop_x + 184 + 60)) $((develop_y + 590 + 18)) 0.5
# Back in the plan, the first row's cost reads 開発 and the funds are the lower by it.
await "the development ordered (the plan's first row marked)" \
  changed_since "$work/now.png" $((plan_x + 560)) $((plan_y + 74)) 80 16
keep development-ordered
# 完了 asks whether every weapon not ordered is to be stopped for good; はい ends the plan.
snap_before
click $((plan_x + 518 + 60)) $((plan_y + 588 + 18)) 0.5
await "the question after 完了" changed_since "$work/now.png" $((yes_x - 40)) $((yes_y - 40)) 230 60
keep plan-question
snap_before
click "$yes_x" "$yes_y" 0.5
plan_gone() { changed_since "$1" $((plan_x + 20)) $((plan_y + 80)) 600 400 && briefing_shown "$1"; }
await "the second map's briefing after the plan" plan_gone "$work/now.png"
sleep 1
keep second-map-briefing

# ---- The second map's organisation: the pool with a troop chosen; the ground weapons for sale ----
snap_before
click $((main_face_x + 756 + 48)) $((main_face_y + 12 + 16)) 0.5
await "the second map's troop organisation" changed_since "$work/now.png" "$org_x" "$org_y" 735 460
pool_row 0
keep second-map-organisation
snap_before
org_button 424
await "the tabbed production of the second map" changed_since "$work/now.png" "$prod_x" $((prod_y + 20)) 900 300
tab 1
keep second-map-ground-weapons
snap_before
click $((prod_x + 881)) $((prod_y + 374)) 0.5
await "the tabbed production closing" changed_since "$work/now.png" "$prod_x" $((prod_y + 20)) 900 300
org_button 632
echo "$name: the screenshots are in $out"
