#!/usr/bin/env bash
# Plays skirmish.map under Xvfb with the SDL display, ending camp 0's turns from the tool window through the
# X server's input, and keeps screenshots taken by the X server: the day map, the computer thinking, the
# night map and the 48-pixel zoom. Usage: scripts/screenshots.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs}
name=screenshots
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
start_game

# The tool window's zoom button 小 (the smallest part of the map: 48-pixel hexes), right of 大 and 中.
readonly zoom48_x=$((map_x + 144)) zoom48_y=$((map_y + 43))
# The think-progress window: 300 × 120 at (216, 0) of the main window's client area.
readonly think_x=$((border + 216)) think_y=$((border + caption + menu_bar))
# Ends the action phase and the turn, answers the question; the computer's turn follows.
end_turn() {
  click "$phase_x" "$phase_y" 1.5
  click "$phase_x" "$phase_y" 1.5
  click "$yes_x" "$yes_y" 0.2
}
# The pointer rests on the information panel's empty foot, where it covers nothing.
park() { xdotool mousemove 140 $((desk_h - 40)); sleep 0.3; }
# The computer's turn: frames a fifth of a second apart.
computer_turn() {
  local i
  for i in $(seq -w 1 30); do
    shot "$work/think-$1-$i.png"
    sleep 0.2
  done
}

sleep 4
park
shot "$out/screenshot-day.png"
cp "$out/screenshot-day.png" "$work/before.png"
# Turns 1-4 bring the game from the morning to the night (four hours a turn).
for turn in 1 2 3 4; do
  end_turn
  computer_turn "$turn"
  sleep 4
done
park
shot "$out/screenshot-night.png"
# The frame whose think-progress window's place differs most from the picture before the first turn shows
# that window over the map.
python3 - "$work" "$out/screenshot-thinking.png" "$think_x" "$think_y" <<'EOF'
import glob, shutil, subprocess, sys
work, target, x, y = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
def pixels(path):
    return subprocess.run(['ffmpeg', '-loglevel', 'error', '-i', path, '-vf', f'crop=300:120:{x}:{y}',
                           '-f', 'rawvideo', '-pix_fmt', 'gray', '-'], capture_output=True, check=True).stdout
base = pixels(f'{work}/before.png')
best, score = None, -1
for frame in sorted(glob.glob(f'{work}/think-*.png')):
    changed = sum(1 for a, b in zip(base, pixels(frame)) if abs(a - b) > 24)
    if changed > score:
        best, score = frame, changed
shutil.copy(best, target)
EOF
click "$zoom48_x" "$zoom48_y" 3
park
shot "$out/screenshot-48px.png"
echo "screenshots: $(ls "$out"/screenshot-*.png | tr '\n' ' ')"
