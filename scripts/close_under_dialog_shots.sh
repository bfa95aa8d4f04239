#!/usr/bin/env bash
# SIGTERM while 環境設定 is open in camp 0's first action phase of skirmish.map (OUT_DIR/close-under-options.png),
# under Xvfb with the SDL display: the settings file is written back and, the dialog cancelled as Escape would, the
# save question shows within 2 s (OUT_DIR/close-question.png).
# Usage: scripts/close_under_dialog_shots.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/close}
name=close_under_dialog_shots
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
mkdir -p "$out"
start_game
# A click cuts the opening tune short; the action phase follows the turn's chime.
sleep 1
click $((map_x + 300)) $((map_y + 400)) 5
xdotool key alt+f
sleep 0.5
xdotool key t
sleep 1
shot "$out/close-under-options.png"
rm -f "$work/game/halvoran.ini"
kill -TERM "$game_pid"
written=
for _ in $(seq 20); do [ -s "$work/game/halvoran.ini" ] && { written=1; break; }; sleep 0.1; done
[ -n "$written" ] || { echo "$name: SIGTERM under 環境設定 wrote no settings within 2 s"; exit 1; }
sleep 1.5
shot "$out/close-question.png"
echo "$name: settings written within 2 s; $out/close-under-options.png and $out/close-question.png"
