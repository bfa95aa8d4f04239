#!/usr/bin/env bash
# Plays the battle film of every scene kind (0-24) under Xvfb with the SDL display and the game's battle art,
# each with the golden films' fight of that kind (tools/battle_film), and keeps the X server's screenshot of
# the battle window at the film's middle frame as docs/battle/kind-NN-WHAT.png. Kind 10 is shown by its fight
# without the flash bomb, whose film is white from its fifth second to its end.
# Usage: scripts/battle_screens.sh [PROGRAM_FOLDER [OUT_DIR [KIND...]]]; HALVORAN_BATTLE_FILM names the tool
# when it is not the one of build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build/game}
out=${2:-$root/docs/battle}
shift $(($# < 2 ? $# : 2))
tool=${HALVORAN_BATTLE_FILM:-$root/build/tools/halvoran-battle-film}
for needed in Xvfb xwd ffmpeg; do
  command -v "$needed" >/dev/null || { echo "battle_screens: $needed is missing"; exit 1; }
done
[ -x "$tool" ] || { echo "battle_screens: no $tool (bash scripts/build.sh first)"; exit 1; }
[ -d "$folder/rf" ] || { echo "battle_screens: no battle art in $folder/rf"; exit 1; }
mkdir -p "$out"

# What each scene kind's fight shows, for the picture's name.
readonly whats=(nothing-in-view lone-aircraft-chased fighters-chase-lone-aircraft fighters-dogfight
  strike-fighters-meet rockets-on-fighters cluster-bombs-on-fighters dive-bombers-on-tanks rocket-salvo-on-tanks
  bombers-strafe-tanks bombers-over-tanks torpedo-bombers-on-ship aircraft-rams-tanks bombs-on-cruiser
  fighters-strike-first armoured-cars-and-infantry tanks-at-range artillery-duel close-tank-fight
  tanks-fire-on-ship ships-close cruiser-and-ship-at-range ship-and-submarine depth-charges submarines)

work=$(mktemp -d)
xvfb_pid=
tool_pid=
cleanup() {
  exec 4>&- 2>/dev/null || true
  [ -n "$tool_pid" ] && { kill "$tool_pid" 2>/dev/null; wait "$tool_pid" 2>/dev/null; } || true
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software
start_server() {  # a 1024 × 768 server on a display number it chooses itself
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "battle_screens: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}

# The golden films' fight of each kind: the first of the kind, for kind 10 the bombing without the flash bomb.
fight_of() { if [ "$1" -eq 10 ]; then echo 26; else echo "$1"; fi; }

# film KIND: plays the kind's film to its end; its middle frame's screenshot is $work/held.xwd and the window's
# rectangle is in $rect. False when the tool did not get to its hold (a new server is then tried).
film() {
  rm -f "$work/go" "$work/held.xwd"
  mkfifo "$work/go"
  "$tool" --data "$folder" --fight "$(fight_of "$1")" <"$work/go" >"$work/tool.log" 2>"$work/tool.err" &
  tool_pid=$!
  exec 4>"$work/go"
  # The tool says when the middle frame is on its window and the film stands still there (within minutes even
  # under a sanitizer, which builds a frame in a tenth of a second).
  local held=
  for _ in $(seq 6000); do
    held=$(grep -m1 "^held at frame" "$work/tool.log" || true)
    [ -n "$held" ] && break
    kill -0 "$tool_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$held" ]; then
    exec 4>&-
    wait "$tool_pid" 2>/dev/null || true
    tool_pid=
    return 1
  fi
  rect=$(sed 's/.*window //' <<<"$held")
  # The display shows a painted window within a frame of the screen's refresh: the screen is taken until two
  # pictures in a row are alike.
  xwd -root -silent >"$work/a.xwd"
  for try in $(seq 100); do
    xwd -root -silent >"$work/b.xwd"
    cmp -s "$work/a.xwd" "$work/b.xwd" && break
    mv "$work/b.xwd" "$work/a.xwd"
    [ "$try" -eq 100 ] && { echo "battle_screens: kind $1: the screen never stood still"; exit 1; }
  done
  mv "$work/a.xwd" "$work/held.xwd"
  # The film goes on to its end.
  echo >&4
  exec 4>&-
  local status=0
  wait "$tool_pid" || status=$?
  tool_pid=
  [ "$status" -eq 0 ] || { echo "battle_screens: kind $1: the film did not end:"; cat "$work/tool.log" "$work/tool.err"; exit 1; }
  return 0
}

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=($(seq 0 24))
start_server
for kind in "${kinds[@]}"; do
  played=
  for attempt in 1 2 3; do
    if film "$kind"; then played=1; break; fi
    echo "battle_screens: kind $kind: attempt $attempt: the film did not reach its middle:"
    cat "$work/tool.log" "$work/tool.err"
    start_server
  done
  [ -n "$played" ] || exit 1
  read -r x y w h <<<"$rect"
  picture=$(printf '%s/kind-%02d-%s.png' "$out" "$kind" "${whats[$kind]}")
  ffmpeg -loglevel error -y -i "$work/held.xwd" -vf "crop=$w:$h:$x:$y" -pix_fmt rgb24 "$picture"
  echo "battle_screens: $(head -1 "$work/tool.log"), $(grep -m1 '^held' "$work/tool.log" | sed 's/:.*//') -> $picture"
done
