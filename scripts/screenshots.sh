#!/usr/bin/env bash
# Plays skirmish.map under Xvfb with the SDL display, ending camp 0's turns through the X server's
# input (xdotool), and keeps screenshots taken by the X server (xwd): the day map, the computer
# thinking, the night map and the large zoom. Usage: scripts/screenshots.sh [PROGRAM_FOLDER [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs}
for tool in Xvfb xdotool xwd ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing"; exit 1; }
done
[ -x "$folder/halvoran" ] || { echo "screenshots: no program in $folder (bash scripts/build.sh first)"; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; } || true
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$folder" "$work/game"
rm -f "$work/game/halvoran.ini"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "screenshots: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

"$work/game/halvoran" --data "$work/game" --map skirmish.map >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 600); do grep -q "^  map: " "$work/game.log" && break; sleep 0.05; done
grep -q "^  map: " "$work/game.log" || { echo "screenshots: the game did not start"; cat "$work/game.log"; exit 1; }

shot() {  # shot FILE.png: the whole screen as the X server has it
  xwd -root -silent >"$work/shot.xwd"
  ffmpeg -loglevel error -y -i "$work/shot.xwd" "$1"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
# Places on the screen of a 1024 × 768 desktop: the tool window's phase button and zoom buttons, the
# confirmation's "はい".
end_turn() {
  click 367 198 1.5 # 行動フェイズ終了
  click 367 198 1.5 # ターン終了
  click 467 404 0.2 # はい
}
# The computer's turn: frames a quarter second apart until camp 0's action phase is back; the frame that
# differs most from the one before the turn is the think-progress window over the map.
computer_turn() {  # computer_turn PREFIX
  local i
  for i in $(seq -w 1 40); do shot "$work/$1-$i.png"; sleep 0.25; done
}

sleep 4
shot "$out/screenshot-day.png"
shot "$work/before.png"
end_turn
computer_turn think
python3 - "$work" "$out/screenshot-thinking.png" <<'EOF'
import glob, shutil, subprocess, sys
work, target = sys.argv[1], sys.argv[2]
def pixels(path):
    return subprocess.run(['ffmpeg', '-loglevel', 'error', '-i', path, '-f', 'rawvideo', '-pix_fmt', 'gray', '-'],
                          capture_output=True, check=True).stdout
base = pixels(f'{work}/before.png')
best, score = None, -1
for frame in sorted(glob.glob(f'{work}/think-*.png')):
    data = pixels(frame)
    changed = sum(1 for a, b in zip(base[::7], data[::7]) if abs(a - b) > 24)
    if changed > score: best, score = frame, changed
shutil.copy(best, target)
EOF
# Turns 2-4 bring the game from the morning to the night (four hours a turn).
for _ in 1 2 3; do sleep 8; end_turn; done
sleep 12
shot "$out/screenshot-night.png"
click 348 66 3 # 大: 48-pixel hexes
shot "$out/screenshot-48px.png"
echo "screenshots: $(ls "$out"/screenshot-*.png | tr '\n' ' ')"
