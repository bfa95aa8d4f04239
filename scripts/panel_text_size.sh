#!/usr/bin/env bash
# Starts twin_rivers.map under Xvfb with the SDL display, selects the troop at the centre of the first view (the
# camp's capital), then sets 画面の文字 to 大 and back to 小 in 環境設定, every input through the X server
# (xdotool), and keeps the X server's screenshots of the information panel before, after 大 and after 小.
# Usage: scripts/panel_text_size.sh [PROGRAM_FOLDER [OUT_DIR]] (default: build/game, docs/panel)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/panel}
name=panel_text_size
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
start_game twin_rivers.map
AWAIT_SECONDS=90 await "camp 0's first action phase" acting "$work/now.png"

# A click on the middle of the view, where the first view put camp 0's capital and a troop in it.
click $((map_x + view_w / 2)) $((map_y + view_h / 2)) 1.5
keep selected
# The options dialog (456 × 540) is centred over the main window's client area; 画面の文字's 大 and 小 lie at
# (124, 209) and (172, 209) of it, its 決定 at (220, 476).
readonly client_top=$((border + caption + menu_bar))
readonly options_x=$((border + (desk_w - 2 * border - 456) / 2)) options_y=$((client_top + (desk_h - border - client_top - 540) / 2))
text_size() {  # text_size X: 環境設定 from the File menu, the radio button at x of the dialog, 決定
  xdotool key alt+f
  sleep 0.5
  xdotool key t
  sleep 1.5
  click $((options_x + $1 + 6)) $((options_y + 209 + 6)) 0.5
  click $((options_x + 220 + 52)) $((options_y + 476 + 18)) 2
}
text_size 124
keep large
text_size 172
keep small-again
echo "$name: $out"
