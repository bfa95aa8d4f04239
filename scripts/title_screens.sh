#!/usr/bin/env bash
# Starts the game without a map under Xvfb with the SDL display: the opening film (skipped by a click), the
# title screen, its single-map choice (left by its 戻る) and a new campaign 1 up to its first briefing, every
# input through the X server (xdotool); keeps the X server's screenshots with the real art.
# Usage: scripts/title_screens.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs}
name=title_screens
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
start_game -

park() { xdotool mousemove $((title_x + 900)) $((title_y + 650)); sleep 0.3; }

# The film plays centred on the desktop; a click on it skips it.
sleep 3
shot "$work/opening.png"
click $((desk_w / 2)) $((desk_h / 2)) 3
park
shot "$work/title.png"
title_shown "$work/title.png" ||
  fail "the title screen did not show after the opening"
cp "$work/opening.png" "$out/screenshot-opening.png"
cp "$work/title.png" "$out/screenshot-title.png"

# New single map: the map choice over the title.
title_button 232 3
park
shot "$work/select.png"
changed "$work/title.png" "$work/select.png" $((title_x + 600)) $((title_y + 100)) 300 300 ||
  fail "the single-map choice did not open"
cp "$work/select.png" "$out/screenshot-single-map-select.png"
# Its 戻る button at (792, 12) of its face, which lies in a caption frame centred over the title.
click $((title_x - 4 + 4 + 792 + 72)) $((title_y - 13 + 22 + 12 + 16)) 2
park
shot "$work/title-again.png"
title_shown "$work/title-again.png" ||
  fail "the title did not come back after the map choice"

# New campaign 1: the map details on the world map, then the campaign's briefing.
title_button 520 4
park
shot "$work/campaign.png"
changed "$work/title.png" "$work/campaign.png" $((title_x + 100)) $((title_y + 460)) 400 200 ||
  fail "new campaign 1 showed nothing"
cp "$work/campaign.png" "$out/screenshot-campaign-start.png"
echo "$name: $out/screenshot-opening.png $out/screenshot-title.png $out/screenshot-single-map-select.png" \
  "$out/screenshot-campaign-start.png"
