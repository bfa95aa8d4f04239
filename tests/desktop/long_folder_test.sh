#!/usr/bin/env bash
# A copy of the game in a program folder whose path is 300 bytes long, started with the SDL display under Xvfb:
# it stops before it reads or makes any file, says so in one line on standard error and in a message box on the
# desktop, and ends with status 1 when the player closes the box with Enter.
# Usage: long_folder_test.sh PATH_TO_HALVORAN
set -euo pipefail
game=$1
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && { kill -9 "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; } || true
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "long_folder_test: $*"
  [ -f "$work/game.log" ] && { echo "--- its standard error:"; cat "$work/game.log"; }
  exit 1
}
for tool in Xvfb xset xdotool xwd python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup-debian.sh installs it)"
done
name=long_folder_test
# shellcheck source=scripts/xvfb_server.sh
source "$(dirname "$0")/../../scripts/xvfb_server.sh"

folder=$work/long
while [ ${#folder} -lt 300 ]; do
  length=$((300 - ${#folder} - 1))
  [ "$length" -le 100 ] || length=100
  [ "$length" -ge 1 ] || length=1
  folder=$folder/$(printf "%${length}s" "" | tr ' ' a)
done
mkdir -p "$folder"
# Nothing but the program: the start must stop before it looks for any file.
ln "$game" "$folder/halvoran" 2>/dev/null || cp "$game" "$folder/halvoran"
line="halvoran: the program folder's path is too long: 300 bytes, at most 250: $folder"

# box_shown: the desktop is drawn and the middle of the screen, where the box stands, is not the desktop's colour.
box_shown() {
  on_screen 'ok = desktop != bytes(3) and all(pixel(512, y) != desktop for y in (340, 384, 440))'
}

start_xvfb
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$folder/halvoran" >"$work/game.out" 2>"$work/game.log" &
game_pid=$!
for _ in $(seq 300); do
  box_shown && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
box_shown || fail "no message box showed"
[ "$(cat "$work/game.log")" = "$line" ] || fail "standard error did not hold the one line"
kill -0 "$game_pid" 2>/dev/null || fail "the game did not wait for the box to be closed"
xdotool key Return
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when the box was closed"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 1 ] || fail "exit status $status"
[ ! -s "$work/game.out" ] || fail "the stopped start printed on standard output"
[ "$(cat "$work/game.log")" = "$line" ] || fail "standard error held more than the one line"
[ "$(ls -A "$folder")" = halvoran ] || fail "files were made in the program folder: $(ls -A "$folder")"
echo "long_folder_test: the start stopped with its one message and status 1"
