#!/usr/bin/env bash
# Sourced by the scripts and desktop tests that start an X server of their own: start_xvfb starts Xvfb with the
# 1024 × 768 screen the game's desktop takes and returns once the server takes connections. The sourcing script
# sets `name` (for its messages) and `work` (a folder of its own).

# start_xvfb: Xvfb on display :$XVFB_DISPLAY when that is set, else on a display the server picks; sets xvfb_pid and
# exports DISPLAY, and writes the display's number into $work/display once the server takes connections (xset
# answers). A server that ends first, or takes no connection within XVFB_WAIT_SECONDS (30 by default), ends the
# script with its log. The server keeps running between clients (-noreset): a reset when the last client leaves
# refuses the connection that comes at once after, as the game's display check closes and SDL opens again.
start_xvfb() {
  local wait=${XVFB_WAIT_SECONDS:-30} i number
  rm -f "$work/display" "$work/display.number"
  if [ -n "${XVFB_DISPLAY:-}" ]; then
    Xvfb ":$XVFB_DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
    xvfb_pid=$!
    number=$XVFB_DISPLAY
  else
    # The server writes the number it picked once it listens.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display.number" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for ((i = 0; i < wait * 20; i++)); do
      [ -s "$work/display.number" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    number=$(cat "$work/display.number" 2>/dev/null || true)
  fi
  export DISPLAY=":$number"
  for ((i = 0; i < wait * 20; i++)); do
    [ -n "$number" ] && xset q >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null && {
      echo "$number" >"$work/display"
      return 0
    }
    kill -0 "$xvfb_pid" 2>/dev/null || {
      echo "$name: the X server ended before it took a connection:"
      cat "$work/xvfb.log"
      exit 1
    }
    sleep 0.05
  done
  echo "$name: the X server on display :$number took no connection within $wait s:"
  cat "$work/xvfb.log"
  exit 1
}

# on_screen CODE: reads the X server's screen once and runs CODE, Python that sees pixel(x, y) (a point's colour
# bytes) and desktop (the desktop's colour at 8, 8) and sets ok; answers whether ok came out true.
on_screen() {
  python3 - "$1" <<'PY'
import struct, subprocess, sys
d = subprocess.run(['xwd', '-root', '-silent'], capture_output=True, check=True).stdout
f = struct.unpack('>25I', d[0:100])
bpl, step, off = f[12], f[11] // 8, f[0] + f[19] * 12
def pixel(x, y):
    at = off + y * bpl + x * step
    return d[at:at + 3]
desktop = pixel(8, 8)
ok = False
exec(sys.argv[1])
sys.exit(0 if ok else 1)
PY
}
