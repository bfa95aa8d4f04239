#!/usr/bin/env bash
# Measures under Xvfb with the SDL display how long camp 0 of great_continent.map waits for one round of
# the computer camps: the game is started (the opening tune cut short by a click), camp 0's first action
# phase ended from the tool window's phase button with はい to the question, and the time taken until the
# phase button shows camp 0's next action phase. With SAMPLE=1 the game-progress side is sampled with gdb
# every few seconds and the functions it spent its time in are counted (OUT_DIR/samples.txt).
# Usage: scripts/computer_round.sh [PROGRAM_FOLDER [OUT_DIR [SETTING=VALUE ...]]]
#   e.g. scripts/computer_round.sh build/game /tmp/round FightOfAll=0
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$(mktemp -d)}
shift $(($# < 2 ? $# : 2))
name=computer_round
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
if [ $# -gt 0 ]; then
  { echo "[Environment]"; for setting in "$@"; do echo "$setting"; done; } >"$work/game/halvoran.ini"
fi
readonly phase_box="$((phase_x - 70)) $((phase_y - 8)) 140 16"
readonly client_cx=$((desk_w / 2)) client_cy=$(((border + caption + menu_bar + desk_h - border) / 2))
# The reports that open before camp 0's action phase, closed with their 決定 (as scripts/hand_play.sh does).
close_reports() {
  if face_shown "$folder/bmp/income.bmp" 8 12 "$1" $((client_cx - 104)) $((client_cy - 72)) 80 20; then
    click $((client_cx + 48)) $((client_cy + 56)) 1
    return 0
  fi
  if face_shown "$folder/bmp/filltroop.bmp" 4 8 "$1" $((client_cx - 196)) $((client_cy - 152)) 52 24; then
    click $((client_cx - 88)) $((client_cy + 132)) 1
    return 0
  fi
  return 1
}
# shellcheck disable=SC2086
phase_shown() { ! changed "$out/ready.png" "$1" $phase_box; }
start_game great_continent.map
sleep 1
shot "$work/starting.png"
click $((map_x + 300)) $((map_y + 400)) 1
# shellcheck disable=SC2086
for _ in $(seq 120); do
  shot "$work/now.png"
  close_reports "$work/now.png" && continue
  changed "$work/starting.png" "$work/now.png" $phase_box && break
  sleep 0.5
done
sleep 1
shot "$out/ready.png"
click "$phase_x" "$phase_y" 1.5
click "$phase_x" "$phase_y" 1.5
shot "$out/question.png"
click "$yes_x" "$yes_y" 0.2
from=$(date +%s.%N)
samples=$out/samples.txt
: >"$samples"
for _ in $(seq 2000); do
  if [ "${SAMPLE:-0}" = 1 ]; then
    gdb -p "$game_pid" -batch -ex "thread apply all bt 30" 2>/dev/null | grep -E "^#" >>"$samples" || true
    echo "----" >>"$samples"
  fi
  shot "$work/now.png"
  if close_reports "$work/now.png"; then continue; fi
  if phase_shown "$work/now.png"; then
    python3 -c "import sys; print(f'one round of the computer camps: {float(sys.argv[2]) - float(sys.argv[1]):.0f} s')" \
      "$from" "$(date +%s.%N)"
    shot "$out/next-turn.png"
    exit 0
  fi
  sleep 2
done
fail "camp 0's next action phase did not come"
