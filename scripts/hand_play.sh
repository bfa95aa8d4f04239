#!/usr/bin/env bash
# Plays a single map from the opening to the ending and back under Xvfb with the SDL display, every input going
# through the X server (xdotool): the opening film skipped by a click, the title, a new single map through the map
# choice, the map details, the briefing and the map setup (its settings kept), two turns of skirmish.map played by
# hand as camp 0 (troops selected and moved, an attack, the neutral town north of camp 0's capital taken by the
# infantry in two occupy orders, the phases ended from the tool window), a save through the menu and the
# single-game save dialog, a move made after it, ﾀｲﾄﾙに戻る (its save question answered いいえ), the saved game
# loaded from the title, one more turn, a victory forced in developer mode, the results report with its table,
# a graph, the evaluation and the ending's staff roll, the title again, and 終了. The save is also loaded by the
# test program (model_tests beside the program folder, or HAND_PLAY_TESTS). Keeps the X server's screenshots of
# the steps in OUT_DIR and stops with a message naming the step that did not happen (the screen at that moment is
# kept as failed.png). Places on the screen are computed from the window layout and the map window's hex geometry
# at zoom 1.
# Usage: scripts/hand_play.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/hand-play}
name=hand_play
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
# Saves are written beside the program's data; a clean folder shows that this run wrote its own. The pictures of
# an earlier run go.
rm -rf "$work/game/save"
rm -f "$out"/[0-9][0-9]-*.png "$out/failed.png"
developer_mode

# The map window's hex metrics at zoom 1 (32 × 24, slant 4) and skirmish.map's size.
readonly hex_w=32 hex_h=24 hex_o=4 map_cols=24 map_rows=20
readonly view_cols=$(((view_w - hex_w / 2) / hex_w)) view_rows=$(((view_h - hex_o) / (hex_h - hex_o)))
# A map axis shorter than the view is centred; a longer one starts where the scroll bar puts it. The script
# scrolls to the left edge before playing, so the first column is 0.
if [ "$map_rows" -lt "$view_rows" ]; then origin_row=$((-((view_rows - map_rows) / 2))); else origin_row=0; fi
if [ "$map_cols" -lt "$view_cols" ]; then origin_col=$((-((view_cols - map_cols) / 2))); else origin_col=0; fi
hex_x() { echo $((map_x + ($1 - origin_col) * hex_w + ($2 % 2) * hex_w / 2 + hex_w / 2)); }
hex_y() { echo $((map_y + ($2 - origin_row) * (hex_h - hex_o) + hex_h / 2)); }
start_game -

click_hex() { click "$(hex_x "$1" "$2")" "$(hex_y "$1" "$2")" "${3:-1}"; }
# Parks the pointer on the information panel's empty foot, where it shows nothing and covers nothing (below the
# title screen's buttons while the title shows).
park() { xdotool mousemove 140 $((desk_h - 40)); sleep 0.3; }
# changed_hex A.png B.png COL ROW: whether the hex looks different.
changed_hex() { changed "$1" "$2" $(($(hex_x "$3" "$4") - 12)) $(($(hex_y "$3" "$4") - 8)) 24 16; }
# The horizontal scroll bar's arrows; the map is two columns wider than the view, so three clicks reach
# either edge.
readonly bar_y=$((map_y + view_h + scroll_bar / 2))
view_left() { for _ in 1 2 3; do click $((map_x + scroll_bar / 2)) "$bar_y" 0.3; done; origin_col=0; }
view_right() { for _ in 1 2 3; do click $((map_x + view_w - scroll_bar / 2)) "$bar_y" 0.3; done; origin_col=$((map_cols - view_cols)); }
# The troop command window opens beside the troop's hex: one hex to the right, a hex height up (to the
# left of the hex when it would pass the desktop's right edge). Its buttons by their place in it.
readonly command_w=152
command_at() {  # command_at COL ROW: sets cw_x, cw_y, the command window's top-left corner
  local left=$(($(hex_x "$1" "$2") - hex_w / 2)) top=$(($(hex_y "$1" "$2") - hex_h / 2))
  if [ $((left + hex_w + command_w)) -gt "$desk_w" ]; then cw_x=$((left - command_w)); else cw_x=$((left + hex_w)); fi
  cw_y=$((top - hex_h))
}
approve() { click $((cw_x + 42)) $((cw_y + 213)) 2; settle_fights; }  # 承認 (a move may meet the enemy)
attack_button() { click $((cw_x + 55)) $((cw_y + 24)) 1.5; }  # 戦闘
occupy_button() { click $((cw_x + 56)) $((cw_y + 58)) 2.5; }  # 占領

step=0
keep() {  # keep NAME: the screen now, kept as NN-NAME.png; $last is its path
  step=$((step + 1))
  last=$(printf '%s/%02d-%s.png' "$out" "$step" "$1")
  park
  shot "$last"
}
snap() {  # snap NAME: a working picture, not kept; $last is its path
  last="$work/$1.png"
  park
  shot "$last"
}
# inspect COL ROW NAME: a click on a hex where no order is being entered, so that the information panel
# shows the cell (a click shows it, hovering does not); a working picture as snap takes it.
inspect() {
  click_hex "$1" "$2" 1
  snap "$3"
}
# The information panel's cell section: the terrain's name (with the owner's colour for a building) and
# the occupation points with their bar.
cell_name_changed() { changed "$1" "$2" 52 545 128 16; }
occupation_changed() { changed "$1" "$2" 92 657 160 16; }

# select COL ROW WHAT: a click on the troop; the information panel then shows it.
select_troop() {
  snap before-select
  click_hex "$1" "$2" 1.5
  snap selected
  changed "$work/before-select.png" "$work/selected.png" 10 340 270 180 ||
    fail "a click on $3 at ($1, $2) selected nothing (the information panel did not change)"
}
# move COL ROW WHAT: the route to the hex, a second click there gives the order; the command window opens.
move_to() {
  snap before-move
  click_hex "$1" "$2" 1
  click_hex "$1" "$2" 2
  snap moved
  command_at "$1" "$2"
  changed "$work/before-move.png" "$work/moved.png" "$cw_x" "$cw_y" "$command_w" 220 ||
    fail "$3 was not moved to ($1, $2): no troop command window beside the hex"
}
# open_command_here COL ROW WHAT: a second click on the selected troop's own hex opens the command window
# without a move.
open_command_here() {
  snap before-command
  click_hex "$1" "$2" 2
  snap command
  command_at "$1" "$2"
  changed "$work/before-command.png" "$last" "$cw_x" "$cw_y" "$command_w" 220 ||
    fail "a second click on $3's own hex ($1, $2) opened no troop command window"
}
# occupy COL ROW: 占領 in the open command window; the window closes and the order is carried out.
occupy() {
  local opened=$last
  occupy_button
  snap occupied
  changed "$opened" "$last" "$cw_x" "$cw_y" "$command_w" 220 ||
    fail "占領 did not close the troop command window at ($1, $2)"
}
# try_attack COL ROW: 戦闘 in the open command window, then a click on the enemy's hex, which offers the
# choice of the troop to attack there; the first is attacked. Answers 1, the move approved instead, when
# 戦闘 is disabled (a storm keeps aircraft and ships from fighting).
attacked=0
try_attack() {
  local opened=$last target_x target_y choice
  attack_button
  snap attack-mode
  if ! changed "$opened" "$last" "$cw_x" "$cw_y" "$command_w" 220; then
    echo "hand_play: 戦闘 is disabled (the weather?); the attack waits a turn"
    approve
    return 1
  fi
  target_x=$(hex_x "$1" "$2") target_y=$(hex_y "$1" "$2")
  snap before-attack
  click "$target_x" "$target_y" 1.5
  snap after-target
  if changed "$work/before-attack.png" "$last" 600 600 410 50; then
    # A lone troop on the hex is attacked without a choice: the attack panels are open already.
    keep attack-arms
  else
    keep attack-choice
    choice=$last
    changed "$work/before-attack.png" "$last" $((target_x + 16)) "$target_y" 300 50 ||
      fail "戦闘 and a click on the enemy at ($1, $2) offered no troop to attack (no enemy in reach?)"
    click $((target_x + 140)) $((target_y + 28)) 2.5
    # The arms of both sides are shown in the attack panels; はい makes the attack.
    keep attack-arms
    changed "$choice" "$last" $((target_x + 16)) "$target_y" 300 50 ||
      fail "choosing the troop to attack did not close the choice"
    changed "$choice" "$last" 600 600 410 50 || fail "choosing the troop to attack opened no attack panels"
  fi
  local panels=$last
  click 855 628 1
  # With FightOnReal (the default) the battle film plays in its window over the middle of the desktop until
  # its last frame or a click; its start, middle and end are kept.
  film_shots
  settle_fights
  keep attacked
  changed "$panels" "$last" 600 600 410 50 || fail "はい did not close the attack panels"
  attacked=1
}
# film_shots: the battle film's window (880 × 560, centred on the desktop) at its start, in its middle and at
# its last frame on screen, when a film plays. The screen is taken as fast as the X server gives it until the
# film's area looks as the screen after the film; the first, middle and last of those pictures are kept.
readonly film_x=$(((desk_w - 880) / 2)) film_y=$(((desk_h - 560) / 2))
film_shots() {
  snap film-or-panel
  changed "$panels" "$last" "$film_x" "$film_y" 880 560 || return 0
  local i n=0
  xdotool mousemove 140 $((desk_h - 40))
  for i in $(seq 400); do
    xwd -root -silent >"$work/film-$i.xwd"
    n=$i
    # Every tenth picture is looked at: the film is over when the order has ended.
    if [ $((i % 10)) = 0 ]; then
      ffmpeg -loglevel error -y -i "$work/film-$i.xwd" "$work/film-look.png"
      acting "$work/film-look.png" && break
    fi
    sleep 0.05
  done
  ffmpeg -loglevel error -y -i "$work/film-$n.xwd" "$work/film-after.png"
  # The last picture of the film: the last whose film area differs from the screen after it.
  local end=0
  for ((i = n; i >= 1; i--)); do
    ffmpeg -loglevel error -y -i "$work/film-$i.xwd" "$work/film-frame.png"
    if changed "$work/film-after.png" "$work/film-frame.png" "$film_x" "$film_y" 880 560; then end=$i; break; fi
  done
  if [ "$end" -gt 0 ]; then
    for pick in "1 start" "$(((end + 1) / 2)) middle" "$end end"; do
      set -- $pick
      step=$((step + 1))
      ffmpeg -loglevel error -y -i "$work/film-$1.xwd" "$(printf '%s/%02d-battle-film-%s.png' "$out" "$step" "$2")"
    done
  fi
  rm -f "$work"/film-*.xwd
}
# The reports a turn opens before camp 0's action phase, over the middle of the main window's client area,
# each closed with its 決定 as a player would: the income report (224 × 168, its face the top of income.bmp)
# and the replenishment offer (400 × 320, filltroop.bmp). The first of each is kept.
readonly client_cx=$((desk_w / 2)) client_cy=$(((border + caption + menu_bar + desk_h - border) / 2))
readonly income_x=$((client_cx - 112)) income_y=$((client_cy - 84))
readonly fill_x=$((client_cx - 200)) fill_y=$((client_cy - 160))
income_kept=0 fill_kept=0
close_reports() {  # close_reports SHOT.png: closes the report the picture shows; false when none is open
  if face_shown "$folder/bmp/income.bmp" 8 12 "$1" $((income_x + 8)) $((income_y + 12)) 80 20; then
    if [ "$income_kept" = 0 ]; then keep income-report; income_kept=1; fi
    click $((income_x + 160)) $((income_y + 140)) 1.5
    return 0
  fi
  if face_shown "$folder/bmp/filltroop.bmp" 4 8 "$1" $((fill_x + 4)) $((fill_y + 8)) 52 24; then
    if [ "$fill_kept" = 0 ]; then keep replenishment-offer; fill_kept=1; fi
    click $((fill_x + 112)) $((fill_y + 292)) 1.5
    return 0
  fi
  return 1
}
# A fight (an attack, or a move that meets the enemy) is shown after its exchange on the map in the quick
# result panel, 880 × 400 over the middle of the main window's client area with panel_fig_2.bmp as its face,
# which closes itself after a few seconds. The order has ended when the tool window's phase button takes its
# face again; the script waits for that, keeping the first result panel it sees.
readonly fight_x=$((client_cx - 440)) fight_y=$((client_cy - 200))
fight_kept=0
settle_fights() {
  local i
  for i in $(seq 60); do
    snap order-running
    if face_shown "$folder/bmp/panel_fig_2.bmp" 10 10 "$last" $((fight_x + 10)) $((fight_y + 10)) 46 20; then
      if [ "$fight_kept" = 0 ]; then keep fight-result; fight_kept=1; fi
    elif acting "$last"; then
      return 0
    fi
    sleep 0.5
  done
  fail "an order did not end within half a minute (the phase button stayed out of use)"
}
# The information panel's time of day, which changes from turn to turn (a turn is four hours).
date_changed() { changed "$1" "$2" $((border + 148)) $((border + caption + menu_bar + 38)) 48 24; }
# end_turn NEXT: ends the action phase and the turn from the tool window, answers the question, then waits
# for the computer's turn to give camp 0 its next action phase (the phase button as on the first picture).
end_turn() {
  snap before-end
  click "$phase_x" "$phase_y" 1.5
  snap phase-ended
  changed "$work/before-end.png" "$work/phase-ended.png" $((phase_x - 70)) $((phase_y - 8)) 140 16 ||
    fail "the tool window's phase button did not end the action phase"
  click "$phase_x" "$phase_y" 1.5
  # The question is kept once.
  if [ "$1" = 1 ]; then keep turn-end-question; else snap "turn$1-question"; fi
  changed "$work/phase-ended.png" "$last" $((yes_x - 40)) $((yes_y - 40)) 230 60 ||
    fail "the turn end asked no question"
  click "$yes_x" "$yes_y" 2
  local i
  for i in $(seq 120); do
    snap waiting
    close_reports "$work/waiting.png" && continue
    acting "$work/waiting.png" && date_changed "$work/before-end.png" "$work/waiting.png" && return 0
    sleep 1
  done
  fail "the computer's turn did not give camp 0 its action phase back within two minutes"
}

# wait_ready WHAT: waits for camp 0's action phase (the reports before it closed); fails naming WHAT.
wait_ready() {
  local i
  for i in $(seq 120); do
    snap waiting
    close_reports "$work/waiting.png" && continue
    acting "$work/waiting.png" && return 0
    sleep 0.5
  done
  fail "$1"
}

# ---- The opening: the film plays in the middle of the desktop (480 × 320); a click on it skips it ----
readonly movie_x=$(((desk_w - 480) / 2)) movie_y=$(((desk_h - 320) / 2))
# The film's title line ハルヴォラン (white) comes some seconds in.
wait_for 40 "the opening film did not show its title" lit $((movie_x + 120)) $((movie_y + 150)) 240 40 100
keep opening
# A corner of the film, where no title button lies should the film have ended just before the click.
click $((movie_x + 460)) $((movie_y + 300)) 0.5
wait_for 20 "a click on the opening film did not bring the title screen" title_shown
keep title

# ---- A new single map: the map choice, the map details, the briefing, the map setup ----
# A slot's buttons lie at (164, 120) and (164, 160) of the slot, slot 0 at (24, 60) of the choice's face.
slot_shown() { face_shown "$folder/bmp/sel_map_btn.bmp" 154 8 "$1" $((face_x + 24 + 164 + 10)) $((face_y + 60 + 120 + 8)) 100 16; }
title_button 232
wait_for 10 "単独開始 opened no single-map choice" slot_shown
keep single-map-select
# 選択 on the first slot, 小さな海峡 (skirmish.map).
click $((face_x + 24 + 164 + 60)) $((face_y + 60 + 120 + 16))
# The map details' 開始 (cell 0 of mission_btn.bmp's 120 × 40 buttons) at (824, 624).
details_shown() { face_shown "$folder/bmp/mission_btn.bmp" 490 10 "$1" $((face_x + 824 + 10)) $((face_y + 624 + 10)) 100 20; }
wait_for 10 "選択 on 小さな海峡 opened no map details" details_shown
keep map-details
click $((face_x + 824 + 60)) $((face_y + 624 + 20))
# The briefing's 開始 (cell 4 of the 96 × 32 buttons) at (852, 12).
briefing_shown() { face_shown "$folder/bmp/mission_btn.bmp" 394 6 "$1" $((face_x + 852 + 10)) $((face_y + 12 + 6)) 76 20; }
wait_for 10 "the map details' 開始 opened no briefing" briefing_shown
keep operation-details
click $((face_x + 852 + 48)) $((face_y + 12 + 16))
# The map setup's 決定 (cell 1 of sel_map_btn.bmp's 144 × 36 buttons) at (810, 632).
setup_shown() { face_shown "$folder/bmp/sel_map_btn.bmp" 154 136 "$1" $((face_x + 810 + 10)) $((face_y + 632 + 8)) 124 20; }
wait_for 10 "the briefing's 開始 opened no map setup" setup_shown
keep map-setup
# 決定 with the settings as the map gives them: camp 0 the player's, camp 1 the computer's.
click $((face_x + 810 + 72)) $((face_y + 632 + 18))
wait_ready "the map setup's 決定 did not give camp 0 its first action phase within a minute"

# ---- Turn 1: the fighter flies over the strait to the enemy's airfield (the bombers join only in turn 4) ----
view_left
keep turn1
select_troop 17 12 "the fighter"
keep fighter-selected
move_to 6 8 "the fighter"
approve
snap fighter-approved
changed "$work/moved.png" "$work/fighter-approved.png" "$cw_x" "$cw_y" "$command_w" 220 ||
  fail "承認 did not close the troop command window"
snap fighter-over-the-strait

# The infantry marches from the capital onto the neutral town (17, 9) and occupies it: its ten men wear the
# town's occupation points down from 20 to 10, and the town stays ownerless.
readonly town_col=17 town_row=9
inspect "$town_col" "$town_row" town-untouched
untouched=$last
select_troop 19 12 "the infantry"
move_to "$town_col" "$town_row" "the infantry"
occupy "$town_col" "$town_row"
keep infantry-occupies
inspect "$town_col" "$town_row" town-worn
worn=$last
occupation_changed "$untouched" "$worn" ||
  fail "the first occupy order left the town's occupation points as they were"
cell_name_changed "$untouched" "$worn" && fail "the first occupy order gave the town an owner at once"
end_turn 1

# ---- Turn 2: the fighter attacks what stands on the enemy's airfield; the infantry takes the town ----
view_left
snap turn2
select_troop 6 8 "the fighter"
move_to 5 9 "the fighter"
try_attack 5 8 || true

# The infantry occupies the town again where it stands: the town is taken, its owner and full points shown in
# the information panel. An infantry the enemy has thinned out wears the points down only; it tries again in
# the third turn.
taken=0
occupy_again() {
  local before_taking
  select_troop "$town_col" "$town_row" "the infantry on the town"
  before_taking=$last
  open_command_here "$town_col" "$town_row" "the infantry"
  occupy "$town_col" "$town_row"
  inspect "$town_col" "$town_row" town-after
  occupation_changed "$before_taking" "$last" ||
    fail "the occupy order left the town's occupation points as they were"
  if cell_name_changed "$before_taking" "$last"; then
    keep town-taken
    town_taken=$last
    taken=1
  else
    echo "hand_play: the occupy order wore the town down but did not take it (fewer than ten men left?)"
  fi
}
occupy_again
end_turn 2

# ---- The town as the save will hold it: camp 0's when it was taken and the panel still names its owner as after
# the capture (the enemy may have bombed it to ruins, which leaves it ownerless) ----
view_left
inspect "$town_col" "$town_row" town-at-save
# The click selected the infantry standing there; a right click ends that order entry, which would keep the
# save items of the menu disabled.
rclick "$(hex_x "$town_col" "$town_row")" "$(hex_y "$town_col" "$town_row")" 1
town_owner=""
if [ "$taken" = 0 ]; then
  echo "hand_play: the town is not taken yet when the game is saved; the infantry tries again in the third turn"
elif cell_name_changed "$town_taken" "$last"; then
  echo "hand_play: the town is no longer camp 0's when the game is saved (bombed to ruins or retaken)"
else
  town_owner="$town_col $town_row 0"
fi

# ---- The save through the menu: ﾌｧｲﾙ, ｾｰﾌﾞﾃﾞｰﾀを選択して保存, the new-file row, はい ----
[ "$menu_bar" -gt 0 ] || fail "the main window has no menu bar, so the game cannot be saved through the menu"
# The menu bar's first title, and the items of its drop-down one under another from the bar's foot.
readonly file_menu_x=$((border + 26)) file_menu_y=$((border + caption + menu_bar_height / 2))
readonly item_h=19 items_y=$((border + caption + menu_bar_height + 10))
# ﾀｲﾄﾙに戻る is the third item, after a separator.
readonly return_item_y=$((items_y + 2 * item_h + 8))
snap before-menu
click "$file_menu_x" "$file_menu_y" 1
keep file-menu
changed "$work/before-menu.png" "$last" "$border" $((border + caption + menu_bar_height)) 200 110 ||
  fail "a click on ﾌｧｲﾙ opened no menu"
click $((file_menu_x + 60)) $((items_y + item_h)) 2
keep save-dialog
# The single-game save dialog (a 960 × 688 picture in a modal frame) is centred on the main window's client
# area; its first row, the new file, lies 104 pixels down its client area.
readonly dialog_w=$((960 + 2 * border)) dialog_h=$((688 + caption + 2 * border))
readonly main_top=$((border + caption + menu_bar)) main_h=$((desk_h - 2 * border - caption - menu_bar))
readonly dialog_x=$((border + (desk_w - 2 * border - dialog_w) / 2)) dialog_y=$((main_top + (main_h - dialog_h) / 2))
readonly new_row_x=$((dialog_x + border + 24 + 442)) new_row_y=$((dialog_y + caption + border + 104 + 14))
changed "$work/before-menu.png" "$last" $((new_row_x - 300)) $((new_row_y - 10)) 600 20 ||
  fail "ｾｰﾌﾞﾃﾞｰﾀを選択して保存 opened no save dialog; nothing was saved"
snap before-row
click "$new_row_x" "$new_row_y" 1.5
keep save-question
changed "$work/before-row.png" "$last" $((yes_x - 40)) $((yes_y - 40)) 230 60 ||
  fail "a click on the save dialog's new-file row asked no question"
click "$yes_x" "$yes_y" 3
keep saved
changed "$work/before-menu.png" "$last" $((new_row_x - 300)) $((new_row_y - 10)) 600 20 &&
  fail "the save dialog did not close after はい"
saved=$(find "$work/game/save/SingleMap" -type f -name '*.ggs' 2>/dev/null | head -1)
[ -n "$saved" ] || fail "the save dialog closed but no save file was written in the save folder"
[ -s "$saved" ] || fail "the save $saved is empty"
echo "hand_play: saved ${saved#"$work/game/"} ($(stat -c %s "$saved") bytes)"
snap as-saved
as_saved=$last

# ---- A change after the save: the infantry steps off the town to (16, 9), a plain west of it ----
# The panel shows the infantry already (the town was inspected before the save): a click selects it again.
click_hex "$town_col" "$town_row" 1.5
move_to 16 9 "the infantry"
approve
snap stepped-off
stepped_off=$last
changed_hex "$as_saved" "$stepped_off" 16 9 || fail "the infantry's step to (16, 9) changed nothing on the map"

# ---- ﾀｲﾄﾙに戻る: the changed game asks whether to save it; いいえ throws the step away and the title shows ----
click "$file_menu_x" "$file_menu_y" 1
click $((file_menu_x + 60)) "$return_item_y" 1.5
keep return-question
# The save question (150 × 40 dialog units of 6 × 12 / 4 × 8 pixels, in a caption frame) is centred over the main
# window's client area; いいえ at (54, 23) of it, 42 × 12 units.
readonly question_w=$((225 + 2 * border)) question_h=$((60 + caption + 2 * border))
readonly question_x=$((border + (desk_w - 2 * border - question_w) / 2 + border))
readonly question_y=$((main_top + (main_h - question_h) / 2 + border + caption))
changed "$stepped_off" "$last" "$question_x" "$question_y" 225 60 || fail "ﾀｲﾄﾙに戻る asked no question"
click $((question_x + 81 + 31)) $((question_y + 34 + 9)) 0.5
wait_for 20 "いいえ to the save question did not bring the title screen" title_shown
keep title-again

# ---- The saved game loaded from the title: 単独再開, its row, はい ----
# The load dialog (a 960 × 688 face in a caption frame) is centred over the title; its first row, the save, lies
# 104 pixels down its face.
readonly load_x=$((title_x + (960 - dialog_w) / 2 + border)) load_y=$((title_y + (680 - dialog_h) / 2 + border + caption))
readonly load_row_x=$((load_x + 24 + 442)) load_row_y=$((load_y + 104 + 14))
load_shown() { ! title_shown "$1" && changed "$title_again" "$1" $((load_row_x - 300)) $((load_row_y - 10)) 600 20; }
title_again=$last
title_button 184
wait_for 10 "単独再開 opened no load dialog" load_shown
keep load-dialog
load_dialog=$last
click "$load_row_x" "$load_row_y" 0.5
load_question() { changed "$load_dialog" "$1" $((yes_x - 40)) $((yes_y - 40)) 230 60; }
wait_for 10 "a click on the saved game's row asked nothing" load_question
keep load-question
click "$yes_x" "$yes_y" 1
wait_ready "the loaded game did not give camp 0 its action phase within a minute"
view_left
snap loaded
# The game goes on where it was saved: the infantry on the town again, nothing at (16, 9).
changed_hex "$stepped_off" "$last" 16 9 || fail "the loaded game still shows the step made after the save"
changed_hex "$as_saved" "$last" "$town_col" "$town_row" && fail "the loaded game does not show the town as saved"
keep loaded


# ---- Turn 3, in the loaded game: the attack if the weather kept the fighter from it, the town if it is not
# taken yet ----
view_left
snap turn3
if [ "$attacked" = 0 ]; then
  # The fighter attacks from where it waited, a second click on its own hex opening the command window.
  select_troop 5 9 "the fighter"
  open_command_here 5 9 "the fighter"
  try_attack 5 8 || fail "no attack was possible in turns 2 and 3"
fi
if [ "$taken" = 0 ]; then
  occupy_again
  [ "$taken" = 1 ] || fail "the infantry did not take the town in three turns"
fi
end_turn 3

# ---- A victory forced in developer mode: the Game menu with Shift held, 勝利終了 ----
snap before-end-items
open_end_items
keep end-items
changed "$work/before-end-items.png" "$last" $((border + 280)) $((border + caption + menu_bar_height)) 200 160 ||
  fail "the Game menu with Shift held did not open"
choose_victory
wait_for 30 "勝利終了 opened no results report" report_button 1
park

# ---- The results report: the camps' table, a graph, the evaluation, the ending of a won single map ----
readonly report_area="$report_x $report_y 800 580"
wait_still 10 "the report's table did not settle" $report_area
keep results-table
report_next 0.5
wait_still 20 "the report's first graph did not settle" $report_area
keep results-graph
for _ in 2 3 4 5 6 7 8; do report_next 0.5; done
wait_still 20 "the evaluation did not settle" $report_area
keep evaluation
report_button "$now" 1 || fail "the evaluation of a won single map offers no 次へ to its ending"
report_next 0.5
wait_for 10 "次へ after the evaluation showed no ending picture" ending_shown
keep ending
wait_for 40 "the staff roll did not start" roll_shown
keep staff-roll
report_button "$now" 2 || fail "the staff roll offers no 終了"
report_next 0.5

# ---- Back at the title: a finished single map opens the map choice over it; 戻る, then 終了 ends the program ----
wait_for 20 "終了 after the staff roll did not bring back the title's map choice" slot_shown
keep title-map-choice
click $((face_x + 792 + 72)) $((face_y + 12 + 18)) 0.5
wait_for 10 "the map choice's 戻る did not show the title" title_shown
keep title-end
title_button 40 0.5
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the title's 終了 did not end the program"
wait "$game_pid" || fail "the program ended with an error after the title's 終了"
game_pid=

# ---- The save loads: a fresh game on the bundled data reads it, camp 0 owning the town in it if it did ----
tests=${HAND_PLAY_TESTS:-$folder/../tests/model_tests}
if [ -x "$tests" ]; then
  HALVORAN_CHECK_SAVE=$saved HALVORAN_CHECK_OWNER=$town_owner \
    "$tests" --gtest_filter=SaveCheck.TheSaveNamedByTheEnvironmentLoads >"$work/check.log" 2>&1 ||
    { cat "$work/check.log"; fail "the save does not load back"; }
  grep "^loaded " "$work/check.log" | sed 's/^/hand_play: /'
else
  echo "hand_play: no test program at $tests, so the save was not loaded back"
fi
echo "hand_play: the screenshots are in $out"
