#!/usr/bin/env bash
# Opens the Game and View menus of the menu bar by a click in camp 0's first action phase of skirmish.map,
# under Xvfb with the SDL display and through the X server, and keeps the screen with each menu open:
# OUT_DIR/game-menu-phase4.png and OUT_DIR/view-menu-phase4.png.
# Usage: scripts/menu_shots.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/menus}
name=menu_shots
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
start_game
# A click cuts the opening tune short; the action phase follows the turn's chime.
sleep 1
click $((map_x + 300)) $((map_y + 400)) 5
# The bar's items from the left: ﾌｧｲﾙ, 情報, 検索, ｳｨﾝﾄﾞｳ, 表示, ｹﾞｰﾑ.
readonly bar_y=$((border + caption + menu_bar_height / 2))
click 310 "$bar_y" 1
shot "$out/game-menu-phase4.png"
xdotool key Escape
sleep 0.5
click 255 "$bar_y" 1
shot "$out/view-menu-phase4.png"
xdotool key Escape
echo "$name: $out/game-menu-phase4.png and $out/view-menu-phase4.png"
