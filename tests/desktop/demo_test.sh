#!/usr/bin/env bash
# Desktop test of the SDL display under Xvfb: the X server takes the screenshot and types into the edit
# field through xdotool, so what a player sees and types is what is checked.
# Usage: demo_test.sh PATH_TO_HALVORAN_DEMO
set -euo pipefail
demo=$1
work=$(mktemp -d)
xvfb_pid=
demo_pid=
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  # The server is waited for, so that its last clean-up never removes the socket of the next server on
  # the same display number.
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool xmodmap xwd; do
  command -v "$tool" >/dev/null || { echo "demo_test: $tool is missing (scripts/setup-debian.sh installs it)"; exit 1; }
done

# The software renderer keeps the test off the GL drivers of the machine.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software

# Starts a server on a free display number, chosen by the server itself, and the demo on it; true once
# the demo reports that it is ready. On this machine a new server has been seen to refuse its first
# program now and then although it answered the probe, so the caller tries again with a new server.
start_demo() {
  rm -f "$work/display" "$work/report"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  # A loaded machine can take a while to start the server.
  for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "demo_test: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
  "$demo" --report "$work/report" 2>"$work/demo.log" &
  demo_pid=$!
  for _ in $(seq 600); do
    grep -qxF "ready" "$work/report" 2>/dev/null && return 0
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$demo_pid" 2>/dev/null || true
  wait "$demo_pid" 2>/dev/null || true
  demo_pid=
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  return 1
}

started=
for attempt in 1 2 3 4 5; do
  if start_demo; then started=1; break; fi
  echo "demo_test: attempt $attempt: the demo did not start on its display: $(cat "$work/demo.log")"
done
[ -n "$started" ] || exit 1

wait_for() {  # wait_for TEXT: the report holds the line
  for _ in $(seq 600); do
    grep -qxF "$1" "$work/report" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "demo_test: the report never said '$1' (display $DISPLAY); it says:"; cat "$work/report" 2>/dev/null || true
  cat "$work/xvfb.log"
  cat "$work/demo.log"
  return 1
}


# The first frames may still be on their way to the screen on a busy machine: look again for a while.
for attempt in $(seq 40); do
  xwd -root -silent -display "$DISPLAY" >"$work/screen.xwd"
  if "$demo" --check-xwd "$work/screen.xwd" >"$work/check.log" 2>&1; then break; fi
  [ "$attempt" -eq 40 ] && { cat "$work/check.log"; exit 1; }
  sleep 0.25
done
cat "$work/check.log"

# Typing through the X server reaches the edit field (it has the focus), Japanese included.
xdotool type --delay 30 "abc"
wait_for "edit=abc"
# xdotool types a character that no key carries by binding it to a spare key for a moment and undoing
# that straight after; a program slowed by a sanitizer may look the key up only afterwards and read
# nothing. So the two characters get spare keys of their own for the rest of the test.
mapfile -t spare < <(xmodmap -pke | awk '$1 == "keycode" && NF == 3 {print $2}' | tail -n 2)
[ "${#spare[@]}" -eq 2 ] || { echo "demo_test: the keyboard has no two spare keys"; xmodmap -pke; exit 1; }
xmodmap -e "keycode ${spare[0]} = U8868" -e "keycode ${spare[1]} = U793A"
xdotool type --delay 100 "表"
wait_for "edit=abc表"
xdotool type --delay 100 "示"
wait_for "edit=abc表示"

# A click on the button is counted.
xdotool mousemove 164 274 click 1
wait_for "clicks=1"
echo "demo_test: passed"
