#!/usr/bin/env bash
# Plays three turns of skirmish.map by hand as camp 0 under Xvfb with the SDL display, every input going
# through the X server (xdotool): troops selected and moved, an attack, the phases ended from the tool
# window, then a save through the menu. Keeps the X server's screenshots of the steps in OUT_DIR and stops
# with a message naming the step that did not happen (the screen at that moment is kept as failed.png).
# No capture: camp 0's ground troops cannot reach a building they could take within three turns (the
# neutral city lies beyond shallow water, the enemy's buildings beyond the strait).
# Places on the screen are computed from the window layout and the map window's hex geometry at zoom 1.
# Usage: scripts/hand_play.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/hand-play}
for tool in Xvfb xdotool xwd ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "hand_play: $tool is missing"; exit 1; }
done
[ -x "$folder/halvoran" ] || { echo "hand_play: no program in $folder (bash scripts/build.sh first)"; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=
game_pid=
stop_game() {
  # The display turns a termination into a close request, which the game answers with the save question;
  # a game still there after five seconds is killed.
  kill "$game_pid" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}
cleanup() {
  [ -n "$game_pid" ] && stop_game
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "hand_play: $*"
  [ -n "$game_pid" ] && shot "$out/failed.png" && echo "hand_play: the screen at that moment: $out/failed.png"
  exit 1
}
cp -r "$folder" "$work/game"
rm -f "$work/game/halvoran.ini"
# Saves are written beside the program's data; a clean folder shows that this run wrote its own.
rm -rf "$work/game/save"

# ---- The screen's geometry: a 1024 × 768 desktop, the main window maximised over it ----
# Window frame and bars of the platform layer (platform/window_geometry.h), the information panel's width
# (the list width with the small character size), the hex metrics of zoom 1 (32 × 24, slant 4).
readonly desk_w=1024 desk_h=768 border=4 caption=18 menu_bar_height=18 scroll_bar=16 list_w=280
readonly hex_w=32 hex_h=24 hex_o=4 map_cols=24 map_rows=20
# The main window has a menu bar when the program has the file menu's save-as item.
menu_bar=0
python3 - "$work/game/halvoran" <<'EOF' && menu_bar=$menu_bar_height
import sys
data = open(sys.argv[1], 'rb').read()
sys.exit(0 if 'ｾｰﾌﾞﾃﾞｰﾀを選択して保存'.encode('cp932') in data else 1)
EOF
readonly map_x=$((border + list_w)) map_y=$((border + caption + menu_bar))
readonly view_w=$((desk_w - 2 * border - list_w - scroll_bar))
readonly view_h=$((desk_h - 2 * border - caption - menu_bar - scroll_bar))
readonly view_cols=$(((view_w - hex_w / 2) / hex_w)) view_rows=$(((view_h - hex_o) / (hex_h - hex_o)))
# A map axis shorter than the view is centred; a longer one starts where the scroll bar puts it. The script
# scrolls to the left edge before playing, so the first column is 0.
if [ "$map_rows" -lt "$view_rows" ]; then origin_row=$((-((view_rows - map_rows) / 2))); else origin_row=0; fi
if [ "$map_cols" -lt "$view_cols" ]; then origin_col=$((-((view_cols - map_cols) / 2))); else origin_col=0; fi
hex_x() { echo $((map_x + ($1 - origin_col) * hex_w + ($2 % 2) * hex_w / 2 + hex_w / 2)); }
hex_y() { echo $((map_y + ($2 - origin_row) * (hex_h - hex_o) + hex_h / 2)); }
# The tool window's phase button and the confirmation's "はい" (the tool window sits at the map window's
# top-left corner; dialogs are centred on the desktop).
readonly phase_x=$((map_x + 83)) phase_y=$((map_y + 176))
readonly yes_x=$((desk_w / 2 - 45)) yes_y=$((desk_h / 2 + 20))

# ---- The X server and the game ----
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
# A new server now and then refuses its first program although it answered the probe; the game then
# says "x11 not available" and is tried again on a new server.
for attempt in 1 2 3 4 5; do
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 ${desk_w}x${desk_h}x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "hand_play: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
  "$work/game/halvoran" --data "$work/game" --map skirmish.map >"$work/game.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 600); do
    grep -q "^  map: \|x11 not available" "$work/game.log" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  grep -q "^  map: " "$work/game.log" && break
  stop_game
  game_pid=
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  grep -q "x11 not available" "$work/game.log" || break
done
grep -q "^  map: " "$work/game.log" || { echo "hand_play: the game did not start"; cat "$work/game.log"; exit 1; }

shot() {  # shot FILE.png: the whole screen as the X server has it
  xwd -root -silent >"$work/shot.xwd"
  ffmpeg -loglevel error -y -i "$work/shot.xwd" "$1"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
rclick() { xdotool mousemove "$1" "$2" click 3; sleep "${3:-1}"; }
click_hex() { click "$(hex_x "$1" "$2")" "$(hex_y "$1" "$2")" "${3:-1}"; }
# Parks the pointer on the information panel's empty foot, where it shows nothing and covers nothing.
park() { xdotool mousemove 140 $((desk_h - 40)); sleep 0.3; }
# changed A.png B.png X Y W H: whether the rectangle differs between the two pictures (in a fiftieth of its
# pixels: a new name or number in the information panel is enough).
changed() {
  python3 - "$@" <<'EOF'
import subprocess, sys
a, b, x, y, w, h = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:7])
def pixels(path):
    return subprocess.run(['ffmpeg', '-loglevel', 'error', '-i', path, '-vf', f'crop={w}:{h}:{x}:{y}',
                           '-f', 'rawvideo', '-pix_fmt', 'gray', '-'], capture_output=True, check=True).stdout
pa, pb = pixels(a), pixels(b)
diff = sum(1 for p, q in zip(pa, pb) if abs(p - q) > 16)
sys.exit(0 if diff * 50 >= len(pa) else 1)
EOF
}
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
approve() { click $((cw_x + 42)) $((cw_y + 213)) 2; }  # 承認
attack_button() { click $((cw_x + 55)) $((cw_y + 24)) 1.5; }  # 戦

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
# The phase button's face: the action phase shows 行動ﾌｪｲｽﾞ終了 as the first picture of the game has it.
phase_face() { changed "$out/01-turn1.png" "$1" $((phase_x - 70)) $((phase_y - 8)) 140 16; }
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
    phase_face "$work/waiting.png" || return 0
    sleep 1
  done
  fail "the computer's turn did not give camp 0 its action phase back within two minutes"
}

# ---- Turn 1: the fighter flies over the strait to the enemy's airfield, the bomber to the middle of it ----
sleep 3
view_left
keep turn1
select_troop 17 12 "the fighter"
keep fighter-selected
move_to 6 8 "the fighter"
approve
snap fighter-approved
changed "$work/moved.png" "$work/fighter-approved.png" "$cw_x" "$cw_y" "$command_w" 220 ||
  fail "承認 did not close the troop command window"
keep fighter-over-the-strait
select_troop 17 13 "the bomber"
move_to 13 12 "the bomber"
keep bomber-moved
approve
end_turn 1

# ---- Turn 2: the fighter attacks what stands on the enemy's airfield ----
view_left
snap turn2
select_troop 6 8 "the fighter"
move_to 5 9 "the fighter"
snap before-attack
attack_button
# The enemies in reach are marked; a click on the airfield opens the choice of the troop to attack there.
target_x=$(hex_x 5 8) target_y=$(hex_y 5 8)
click "$target_x" "$target_y" 1.5
keep attack-choice
choice=$last
changed "$work/before-attack.png" "$last" $((target_x + 16)) "$target_y" 300 50 ||
  fail "戦 and a click on the enemy's airfield (5, 8) offered no troop to attack (no enemy in reach?)"
click $((target_x + 140)) $((target_y + 28)) 2.5
keep attacked
changed "$choice" "$last" $((target_x + 16)) "$target_y" 300 50 ||
  fail "choosing the troop to attack did not close the choice"
end_turn 2

# ---- Turn 3: the bomber on to the west ----
view_left
snap turn3
select_troop 13 12 "the bomber"
move_to 9 10 "the bomber"
approve
snap bomber-west
end_turn 3

# ---- The save through the menu: ﾌｧｲﾙ, ｾｰﾌﾞﾃﾞｰﾀを選択して保存, a name ----
[ "$menu_bar" -gt 0 ] || fail "the main window has no menu bar, so the game cannot be saved through the menu"
# The menu bar's first title, and the items of its drop-down one under another from the bar's foot.
readonly file_menu_x=$((border + 26)) file_menu_y=$((border + caption + menu_bar_height / 2))
readonly item_h=19 items_y=$((border + caption + menu_bar_height + 10))
snap before-menu
click "$file_menu_x" "$file_menu_y" 1
keep file-menu
changed "$work/before-menu.png" "$last" "$border" $((border + caption + menu_bar_height)) 200 110 ||
  fail "a click on ﾌｧｲﾙ opened no menu"
click $((file_menu_x + 60)) $((items_y + item_h)) 2
keep save-as
# The save dialog is centred on the desktop.
changed "$work/before-menu.png" "$last" $((desk_w / 2 - 150)) $((desk_h / 2 - 100)) 300 200 ||
  fail "ｾｰﾌﾞﾃﾞｰﾀを選択して保存 opened no save dialog; nothing was saved"
xdotool type --delay 100 handplay
xdotool key Return
sleep 3
keep saved
saved=$(find "$work/game" -newer "$work/game.log" -type f -path '*save*' | head -1)
[ -n "$saved" ] || fail "the save dialog closed but no save file was written under the program folder"
[ -s "$saved" ] || fail "the save $saved is empty"
echo "hand_play: saved $(basename "$saved") ($(stat -c %s "$saved") bytes)"
echo "hand_play: the screenshots are in $out"
