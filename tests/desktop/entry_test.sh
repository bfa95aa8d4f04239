#!/usr/bin/env bash
# The game's entry, headless and with the SDL display under Xvfb: both run the program through the
# application object and report the game object they started, on a copy of the program folder; a game
# closed during its opening film ends cleanly.
# Usage: entry_test.sh PATH_TO_HALVORAN
set -euo pipefail
game=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  # The server is waited for, so that its last clean-up never removes the socket of the next server on
  # the same display number.
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
# Other tests write and rename temporary files in the program folder meanwhile; a file that goes while
# it is copied is no loss, the executable and the data files stay.
cp -r "$(dirname "$game")" "$work/game" 2>/dev/null || true
[ -x "$work/game/halvoran" ] || { echo "entry_test: the program folder could not be copied"; exit 1; }
rm -f "$work/game/halvoran.ini"

check() {  # check LOG: the run started the game object and loaded a map
  grep -q "game object started" "$1" && grep -q "^  map: " "$1" && return 0
  echo "entry_test: the run did not report the game; it said:"; cat "$1"
  return 1
}

"$work/game/halvoran" --headless --data "$work/game" >"$work/headless.log" 2>&1
check "$work/headless.log"

for tool in Xvfb xset xwd python3; do
  command -v "$tool" >/dev/null || { echo "entry_test: $tool is missing (scripts/setup-debian.sh installs it)"; exit 1; }
done
name=entry_test
# shellcheck source=scripts/xvfb_server.sh
source "$(dirname "$0")/../../scripts/xvfb_server.sh"
# film_shown: the X server's screen shows the opening film: the desktop is drawn, nine in ten points of the film's
# 480 × 320 rectangle, centred on the 1024 × 768 desktop, differ from the desktop's colour, and beside it the desktop
# shows (the title screen, which follows the film, covers it there).
film_shown() {
  on_screen '
points = [(x, y) for x in range(272, 752, 16) for y in range(224, 544, 16)]
other = sum(1 for x, y in points if pixel(x, y) != desktop)
beside = all(pixel(x, 384) == desktop for x in (200, 824))
ok = desktop != bytes(3) and beside and other * 10 >= len(points) * 9'
}
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
# A new server has been seen to refuse its first program now and then although it answered the probe;
# such a run says "x11 not available" and is tried again on a new server.
for attempt in 1 2 3 4 5; do
  start_xvfb
  # The X drivers that SDL loads and unloads leave blocks behind at exit that no suppression can name, so
  # leaks are looked for in the headless run above.
  # The game stays in its window until the user quits; once it shows the named map (without one it would
  # show the title), a second copy must end
  # at once with status 1, saying so (the first holds the single-instance lock and is asked to come
  # forward), then the first is ended.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$work/game/halvoran" --data "$work/game" --map skirmish.map >"$work/display.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 1200); do
    grep -q "^  map: \|x11 not available" "$work/display.log" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  if grep -q "^  map: " "$work/display.log"; then
    second=0
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 60 "$work/game/halvoran" --data "$work/game" \
      >"$work/second.log" 2>&1 || second=$?
    if grep -q "game object started" "$work/second.log"; then
      echo "entry_test: a second copy started beside the first"; exit 1
    fi
    if [ "$second" -ne 1 ] || ! grep -q "already running in" "$work/second.log"; then
      echo "entry_test: the second copy ended with status $second:"; cat "$work/second.log"; exit 1
    fi
  fi
  # A running game asks whether to save before it quits; nobody answers here, so after a moment the
  # copy is ended for good.
  kill "$game_pid" 2>/dev/null || true
  for _ in $(seq 40); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  if grep -q "^  map: " "$work/display.log"; then
    # Started without options, the game plays its opening film; SIGTERM then (the display turns it into the
    # window's close, as a log-out does) ends it at once with status 0, its settings written back.
    rm -f "$work/game/halvoran.ini"
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$work/game/halvoran" >"$work/opening.log" 2>&1 &
    opening_pid=$!
    for _ in $(seq 1200); do
      grep -q "game object started" "$work/opening.log" && break
      kill -0 "$opening_pid" 2>/dev/null || break
      sleep 0.05
    done
    # The film plays in its window over the main window, for nine seconds; the close comes while it shows.
    for _ in $(seq 300); do
      film_shown && break
      kill -0 "$opening_pid" 2>/dev/null || break
      sleep 0.1
    done
    film_shown || { echo "entry_test: the opening film did not show:"; cat "$work/opening.log"; exit 1; }
    kill -TERM "$opening_pid" 2>/dev/null || true
    for _ in $(seq 600); do kill -0 "$opening_pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$opening_pid" 2>/dev/null; then
      kill -9 "$opening_pid" 2>/dev/null || true
      echo "entry_test: the game closed during its opening did not end:"; cat "$work/opening.log"; exit 1
    fi
    opening=0
    wait "$opening_pid" || opening=$?
    if [ "$opening" -ne 0 ]; then
      echo "entry_test: the game closed during its opening ended with status $opening:"; cat "$work/opening.log"; exit 1
    fi
    [ -f "$work/game/halvoran.ini" ] || { echo "entry_test: the game closed during its opening kept no settings"; exit 1; }
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  grep -q "x11 not available" "$work/display.log" || break
  echo "entry_test: attempt $attempt: the display did not start"
done
check "$work/display.log"
