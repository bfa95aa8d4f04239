#!/usr/bin/env bash
# Opens the version box (ﾊﾞｰｼﾞｮﾝ情報 of the menu bar's last menu) in camp 0's first action phase of skirmish.map,
# under Xvfb with the SDL display and through the X server, keeps the screen as OUT_DIR/version-box.png and
# checks that the display's window carries the program's icon (_NET_WM_ICON, 32 × 32).
# Usage: scripts/version_box_screens.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs}
name=version_box_screens
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
command -v xprop >/dev/null || { echo "$name: xprop is missing"; exit 1; }
start_game
# A click cuts the opening tune short; the action phase follows the turn's chime.
sleep 1
click $((map_x + 300)) $((map_y + 400)) 5
# The bar's last item, ﾊﾞｰｼﾞｮﾝ情報, and its last entry.
readonly bar_y=$((border + caption + menu_bar_height / 2))
click 385 "$bar_y" 1
xdotool key Down Down Return
sleep 1
shot "$out/version-box.png"
xdotool key Return
xprop -id "$(xdotool search --pid "$game_pid" | head -1)" _NET_WM_ICON 2>/dev/null | grep -q "Icon (32 x 32)" ||
  fail "the display's window has no icon of 32 × 32"
echo "$name: the window's icon is 32 × 32"
echo "$name: $out/version-box.png"
