#!/usr/bin/env bash
# Ends skirmish.map by a forced victory in developer mode under Xvfb with the SDL display, every input going
# through the X server (xdotool): the Game menu opened with Shift held shows the end items, 勝利終了 ends the
# game, and the results report steps through its table, a graph, the evaluation and the staff roll of a won
# single map. Each step waits for what the screen shows (a face, a page that has settled) and fails naming the
# step that did not come, with the screen at that moment in failed.png. Keeps the X server's screenshots of the
# steps in OUT_DIR.
# Usage: scripts/result_report_play.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/result-report}
name=result_report_play
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
# The pointer waits on the information panel's empty foot, where it covers nothing.
park() { xdotool mousemove 140 $((desk_h - 40)); sleep 0.3; }
developer_mode
start_game
wait_for 60 "camp 0's first action phase did not come" acting

# The Game menu with Shift held, then 勝利終了.
snap_before
open_end_items
wait_for 10 "the Game menu with Shift held did not open" \
  changed_since $((border + 280)) $((border + caption + menu_bar_height)) 200 160
keep game-menu
choose_victory
wait_for 30 "勝利終了 opened no results report" report_button 1
park

readonly report_area="$report_x $report_y 800 580"
wait_still 10 "the report's table did not settle" $report_area
keep table
# turn_page WHAT [CLICKS]: 次へ pressed (once by default), then waits until the report's page has changed and settled.
turn_page() {
  snap_before
  for _ in $(seq "${2:-1}"); do report_next 0.5; done
  wait_for 10 "次へ did not turn the page to $1" changed_since $report_area
  wait_still 20 "$1 did not settle" $report_area
}
turn_page "the first graph"
keep graph
# The graphs' pages, then the evaluation.
turn_page "the evaluation" 7
report_button "$now" 1 || fail "the evaluation of a won single map offers no 次へ to its ending"
keep evaluation
report_next 0.5
wait_for 10 "次へ after the evaluation showed no ending picture" ending_shown
keep ending
wait_for 40 "the staff roll did not start" roll_shown
keep staff-roll
