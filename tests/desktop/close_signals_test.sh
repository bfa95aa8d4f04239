#!/usr/bin/env bash
# The game on the SDL display under Xvfb, closed by a signal: SIGHUP at the title (the terminal that started it
# closed) and SIGTERM there (a log-out) each end it within 2 s with status 0, its settings written back.
# Usage: close_signals_test.sh PATH_TO_HALVORAN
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
cp -r "$(dirname "$game")" "$work/game" 2>/dev/null || true
[ -x "$work/game/halvoran" ] || { echo "close_signals_test: the program folder could not be copied"; exit 1; }

command -v Xvfb >/dev/null || { echo "close_signals_test: Xvfb is missing (scripts/setup-debian.sh installs it)"; exit 1; }
name=close_signals_test
# shellcheck source=scripts/xvfb_server.sh
source "$(dirname "$0")/../../scripts/xvfb_server.sh"
start_xvfb
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0

# A player's 2 s; a sanitized build ends many times slower.
limit=2
[ "${HALVORAN_SANITIZED:-0}" = 1 ] && limit=20
for signal in HUP TERM; do
  rm -f "$work/game/halvoran.ini"
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$work/game/halvoran" --data "$work/game" >"$work/run.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 1200); do
    grep -q "game object started" "$work/run.log" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  # The main window is up a moment after the report; a click ends the opening film, and the title shows.
  sleep 2
  xdotool mousemove 512 384 click 1 >/dev/null 2>&1 || true
  sleep 2
  kill -"$signal" "$game_pid" 2>/dev/null || true
  for _ in $(seq $((limit * 20))); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "close_signals_test: SIG$signal at the title did not end the game within $limit s:"; cat "$work/run.log"; exit 1
  fi
  status=0
  wait "$game_pid" || status=$?
  game_pid=
  if [ "$status" -ne 0 ]; then
    echo "close_signals_test: SIG$signal at the title ended the game with status $status:"; cat "$work/run.log"; exit 1
  fi
  [ -s "$work/game/halvoran.ini" ] || { echo "close_signals_test: SIG$signal at the title kept no settings"; exit 1; }
done
echo "close_signals_test: SIGHUP and SIGTERM at the title end the game with its settings"
