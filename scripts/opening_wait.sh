#!/usr/bin/env bash
# Measures under Xvfb with the SDL display how long a new game of skirmish.map keeps the player waiting
# for its opening tune, and how soon a click cuts the wait short. A second after the map is up, a left
# click on the map, a right click on the information panel or nothing (the tune runs out) goes through the
# X server; the wait has ended when the tool window's phase button, greyed while the game prepares, shows
# the action phase. The screen is read straight from the X server about every 20 ms. Prints one line per
# case: the time from the click (or from that second) to the moment the player can act.
# Usage: scripts/opening_wait.sh [PROGRAM_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=$(mktemp -d)
name=opening_wait
# shellcheck source=scripts/xvfb_play.sh
source "$root/scripts/xvfb_play.sh"
trap 'rm -rf "$out"; cleanup' EXIT
measure() {  # measure WHAT X Y BUTTON: a click (BUTTON 0 for none) a second after the map is up
  start_game
  sleep 1
  python3 - "$1" "$2" "$3" "$4" $((phase_x - 70)) $((phase_y - 8)) 140 16 <<'PY' || fail "$1: the phase button did not change"
import struct, subprocess, sys, time
what, cx, cy, button, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
def grab():  # the rectangle's pixels from an X window dump (header, colour map, then rows)
    d = subprocess.run(['xwd', '-root', '-silent'], capture_output=True, check=True).stdout
    f = struct.unpack('>25I', d[0:100])
    bpl, step = f[12], f[11] // 8
    off = f[0] + f[19] * 12
    return [d[off + (y + r) * bpl + (x + c) * step] for r in range(h) for c in range(w)]
waiting = grab()
start = time.monotonic()
if button:
    subprocess.run(['xdotool', 'mousemove', str(cx), str(cy), 'click', str(button)], check=True)
while time.monotonic() - start < 30:
    now = grab()
    if sum(1 for p, q in zip(waiting, now) if abs(p - q) > 16) * 50 >= len(now):
        print(f'{what}: the player can act {time.monotonic() - start:.2f} s later')
        sys.exit(0)
    time.sleep(0.01)
sys.exit(1)
PY
  stop_game
  game_pid=
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}
measure "a left click on the map" $((map_x + 300)) $((map_y + 400)) 1
measure "a right click on the information panel" 140 $((desk_h - 40)) 3
measure "no click (the tune plays out)" 0 0 0
