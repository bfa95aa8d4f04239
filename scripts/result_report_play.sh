#!/usr/bin/env bash
# Ends skirmish.map by a forced victory in developer mode under Xvfb with the SDL display, every input going
# through the X server (xdotool): the Game menu opened with Shift held shows the end items, 勝利終了 ends the
# game, and the results report steps through its table, a graph, the evaluation and the staff roll of a won
# single map. Keeps the X server's screenshots of the steps in OUT_DIR.
# Usage: scripts/result_report_play.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/result-report}
name=result_report_play
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
developer_mode
start_game
# Camp 0's first action phase.
sleep 12

step=0
keep() {  # keep NAME: the screen now, kept as NN-NAME.png
  step=$((step + 1))
  shot "$(printf '%s/%02d-%s.png' "$out" "$step" "$1")"
}
next() { report_next "$@"; }

# The Game menu with Shift held, then 勝利終了.
open_end_items
keep game-menu
choose_victory
sleep 4
keep table
next 3
keep graph
for _ in 2 3 4 5 6 7 8; do next 0.5; done
sleep 6
keep evaluation
next 12
keep ending
sleep 20
keep staff-roll
