#!/usr/bin/env bash
# The X server start of the scripts that drive the game under Xvfb (scripts/xvfb_server.sh): the display file is
# written only once the server takes connections, on a display named in advance and on one the server picks, and a
# server that ends or never answers stops the script with a message saying so. A stand-in Xvfb on the PATH plays
# the slow, the silent and the failing server.
# Usage: xvfb_server_test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "xvfb_server_test: $*"
  exit 1
}
real=$(command -v Xvfb) || fail "Xvfb is missing (scripts/setup-debian.sh installs it)"
command -v xset >/dev/null || fail "xset is missing (scripts/setup-debian.sh installs it)"
name=xvfb_server_test
# shellcheck source=scripts/xvfb_server.sh
source "$root/scripts/xvfb_server.sh"

# stand_in SCRIPT: the Xvfb that start_xvfb finds first runs SCRIPT with the server's arguments.
mkdir "$work/bin"
stand_in() {
  printf '#!/usr/bin/env bash\n%s\n' "$1" >"$work/bin/Xvfb"
  chmod +x "$work/bin/Xvfb"
}
export PATH="$work/bin:$PATH"

# watch_display FILE: writes into FILE whether the server answered at the moment the display file appeared.
watch_display() {
  for _ in $(seq 1000); do
    if [ -s "$work/display" ]; then
      if DISPLAY=":$(cat "$work/display")" xset q >/dev/null 2>&1; then echo answered >"$1"; else echo silent >"$1"; fi
      return
    fi
    sleep 0.01
  done
  echo never >"$1"
}

# A display no server holds, for the case of a display named in advance.
free=
for number in $(seq 150 399); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || { free=$number && break; }
done
[ -n "$free" ] || fail "no free display number"

# A server that takes connections a second and a half after it starts.
stand_in "sleep 1.5; exec $real \"\$@\""
for named in "$free" ""; do
  rm -f "$work/display"
  watch_display "$work/seen" &
  watcher=$!
  XVFB_DISPLAY=$named start_xvfb
  wait "$watcher"
  what=${named:+display :$named}
  what=${what:-a display the server picks}
  [ "$(cat "$work/seen")" = answered ] || fail "on $what the display file came before the server answered"
  [ "$DISPLAY" = ":$(cat "$work/display")" ] || fail "on $what DISPLAY is $DISPLAY"
  xset q >/dev/null 2>&1 || fail "on $what the server did not answer once started"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done

# A server that never answers, and one that ends at once: the start stops, saying which, without a display file.
for case in "silent|exec sleep 5|took no connection within 2 s" \
  "ending|echo 'Server is already active for display 7' >&2; exit 1|ended before it took a connection"; do
  IFS='|' read -r what script said <<<"$case"
  stand_in "$script"
  for named in "$free" ""; do
    status=0
    (XVFB_DISPLAY=$named XVFB_WAIT_SECONDS=2 start_xvfb) >"$work/start.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "a $what server on display '${named}' let the start go on"
    grep -qF "xvfb_server_test: the X server" "$work/start.log" && grep -qF "$said" "$work/start.log" ||
      fail "a $what server on display '${named}' was not said: $(cat "$work/start.log")"
    [ ! -e "$work/display" ] || fail "a $what server on display '${named}' left a display file"
    if [ "$what" = ending ]; then
      grep -q "already active" "$work/start.log" || fail "the ending server's log was not shown"
    fi
  done
done
echo "xvfb_server_test: the display file waits for the server, and a server that fails is said"
