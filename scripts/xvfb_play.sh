#!/usr/bin/env bash
# Sourced by the scripts that play skirmish.map under Xvfb with the SDL display, every input going
# through the X server (xdotool) and every screenshot taken by it (xwd, converted by ffmpeg). The sourcing
# script sets `name` (for its messages), `folder` (the program folder) and `out` (where pictures go), and
# calls start_game; `fail` needs `shot`, so it is defined here too. Also here: the places of the title screen and
# of the results report, the developer mode's forced victory, and waits on what the screen shows.
for tool in Xvfb xdotool xwd ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "$name: $tool is missing"; exit 1; }
done
[ -x "$folder/halvoran" ] || { echo "$name: no program in $folder (bash scripts/build.sh first)"; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=
game_pid=
stop_game() {
  # The display turns a termination into a close request, which the game answers with the save question;
  # a game still there after five seconds is killed.
  kill "$game_pid" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}
cleanup() {
  [ -n "$game_pid" ] && stop_game
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  # KEEP_WORK=DIR keeps the working pictures, the program's log and its saves there for a look afterwards.
  if [ -n "${KEEP_WORK:-}" ]; then rm -rf "$KEEP_WORK" && cp -r "$work" "$KEEP_WORK"; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "$name: $*"
  [ -n "$game_pid" ] && shot "$out/failed.png" && echo "$name: the screen at that moment: $out/failed.png"
  exit 1
}
cp -r "$folder" "$work/game"
rm -f "$work/game/halvoran.ini"

# ---- The screen's geometry: a 1024 × 768 desktop, the main window maximised over it ----
# Window frame and bars of the platform layer (platform/window_geometry.h), the information panel's width
# (the list width with the small character size).
readonly desk_w=1024 desk_h=768 border=4 caption=18 menu_bar_height=18 scroll_bar=16 list_w=280
# The main window has a menu bar when the program has the file menu's save-as item.
menu_bar=0
python3 - "$work/game/halvoran" <<'EOF' && menu_bar=$menu_bar_height
import sys
data = open(sys.argv[1], 'rb').read()
sys.exit(0 if 'ｾｰﾌﾞﾃﾞｰﾀを選択して保存'.encode('cp932') in data else 1)
EOF
readonly map_x=$((border + list_w)) map_y=$((border + caption + menu_bar))
readonly view_w=$((desk_w - 2 * border - list_w - scroll_bar))
readonly view_h=$((desk_h - 2 * border - caption - menu_bar - scroll_bar))
# The tool window's phase button and the confirmation's "はい" (the tool window sits at the map window's
# top-left corner; dialogs are centred on the desktop).
readonly phase_x=$((map_x + 83)) phase_y=$((map_y + 176))
readonly yes_x=$((desk_w / 2 - 45)) yes_y=$((desk_h / 2 + 20))

start_game() {  # start_game [MAP]: the X server, then the game on the map (skirmish.map by default) in it;
  # MAP "-" starts the game without a map: the opening, then the title screen
  local started="^  map: " map_option=(--map "${1:-skirmish.map}")
  if [ "${1:-}" = "-" ]; then started="game object started" map_option=(); fi
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
  # A new server now and then refuses its first program although it answered the probe; the game then
  # says "x11 not available" and is tried again on a new server.
  for attempt in 1 2 3 4 5; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 ${desk_w}x${desk_h}x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "$name: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
    for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
    "$work/game/halvoran" --data "$work/game" "${map_option[@]}" >"$work/game.log" 2>&1 &
    game_pid=$!
    for _ in $(seq 600); do
      grep -q "$started\|x11 not available" "$work/game.log" && break
      kill -0 "$game_pid" 2>/dev/null || break
      sleep 0.05
    done
    grep -q "$started" "$work/game.log" && break
    stop_game
    game_pid=
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    grep -q "x11 not available" "$work/game.log" || break
  done
  grep -q "$started" "$work/game.log" || { echo "$name: the game did not start"; cat "$work/game.log"; exit 1; }
}

shot() {  # shot FILE.png: the whole screen as the X server has it
  xwd -root -silent >"$work/shot.xwd"
  ffmpeg -loglevel error -y -i "$work/shot.xwd" "$1"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
rclick() { xdotool mousemove "$1" "$2" click 3; sleep "${3:-1}"; }
# face_shown PICTURE.bmp PX PY SHOT.png X Y W H: whether the screen's rectangle at (X, Y) shows the picture's
# rectangle at (PX, PY) (all but a fiftieth of its pixels alike): a window painted from that picture is open there.
face_shown() {
  python3 - "$@" <<'EOF'
import subprocess, sys
picture, px, py, shot, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:4]), sys.argv[4], *map(int, sys.argv[5:9])
def pixels(path, x, y):
    return subprocess.run(['ffmpeg', '-loglevel', 'error', '-i', path, '-vf', f'crop={w}:{h}:{x}:{y}',
                           '-f', 'rawvideo', '-pix_fmt', 'gray', '-'], capture_output=True, check=True).stdout
pa, pb = pixels(picture, px, py), pixels(shot, x, y)
if len(pa) != len(pb):
    sys.exit(1)
diff = sum(1 for p, q in zip(pa, pb) if abs(p - q) > 16)
sys.exit(0 if diff * 50 < len(pa) else 1)
EOF
}
# changed A.png B.png X Y W H: whether the rectangle differs between the two pictures (in a fiftieth of its
# pixels: a new name or number in the information panel is enough).
changed() {
  python3 - "$@" <<'EOF'
import subprocess, sys
a, b, x, y, w, h = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:7])
def pixels(path):
    return subprocess.run(['ffmpeg', '-loglevel', 'error', '-i', path, '-vf', f'crop={w}:{h}:{x}:{y}',
                           '-f', 'rawvideo', '-pix_fmt', 'gray', '-'], capture_output=True, check=True).stdout
pa, pb = pixels(a), pixels(b)
diff = sum(1 for p, q in zip(pa, pb) if abs(p - q) > 16)
sys.exit(0 if diff * 50 >= len(pa) else 1)
EOF
}

# lit SHOT.png X Y W H N: whether at least N pixels of the rectangle are bright (grey level above 200): white text
# is drawn there (an enabled button's label, a line of the staff roll).
lit() {
  python3 - "$@" <<'EOF'
import subprocess, sys
shot, x, y, w, h, n = sys.argv[1], *map(int, sys.argv[2:7])
data = subprocess.run(['ffmpeg', '-loglevel', 'error', '-i', shot, '-vf', f'crop={w}:{h}:{x}:{y}', '-f', 'rawvideo',
                       '-pix_fmt', 'gray', '-'], capture_output=True, check=True).stdout
sys.exit(0 if sum(1 for p in data if p > 200) >= n else 1)
EOF
}
# wait_for SECONDS WHAT TEST [ARGS...]: takes the screen until `TEST SHOT.png ARGS...` holds, at most SECONDS, and
# then fails naming WHAT, the step that did not happen. $now is the last picture.
now=
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local until=$((SECONDS + seconds))
  now="$work/now.png"
  local test=$1
  shift
  while :; do
    shot "$now"
    "$test" "$now" "$@" && return 0
    [ "$SECONDS" -lt "$until" ] || fail "$what"
    sleep 0.3
  done
}
# wait_still SECONDS WHAT X Y W H: waits until the rectangle looks the same in two pictures half a second apart (a
# page drawn step by step has finished); $now is the last picture.
wait_still() {
  local seconds=$1 what=$2
  shift 2
  local until=$((SECONDS + seconds))
  shot "$work/still-a.png"
  while :; do
    sleep 0.5
    shot "$work/still-b.png"
    if ! changed "$work/still-a.png" "$work/still-b.png" "$@"; then
      now="$work/still-b.png"
      return 0
    fi
    [ "$SECONDS" -lt "$until" ] || fail "$what"
    mv "$work/still-b.png" "$work/still-a.png"
  done
}

# The developer mode's switch in the settings; called before start_game.
developer_mode() { printf '[Environment]\r\nLXTGZG_IAEC=MOSS\r\n' >"$work/game/halvoran.ini"; }
# In developer mode the Game menu opened with Shift held offers the end items: open_end_items opens it,
# choose_victory takes 勝利終了 (the third item from the end); the results report follows the game-end autosave.
open_end_items() {
  xdotool keydown shift
  xdotool key alt+g
  sleep 1
  xdotool keyup shift
}
choose_victory() { xdotool key Up Up Up Return; }

# The title screen: 960 × 680 without a frame, centred on the desktop; its buttons, 40 × 216 at y 216, by their x
# (終了 40, 設定 88, 単独再開 184, 単独開始 232, 戦役二再開 328, 戦役二開始 376, 戦役一再開 472, 戦役一開始 520).
readonly title_x=$(((desk_w - 960) / 2)) title_y=$(((desk_h - 680) / 2))
title_button() { click $((title_x + $1 + 20)) $((title_y + 216 + 108)) "${2:-1}"; }
# title_shown SHOT.png: the title's first button (new campaign 1, cell 7 of title_btn.bmp) where the screen puts it.
title_shown() { face_shown "$folder/bmp/title_btn.bmp" 280 0 "$1" $((title_x + 520)) $((title_y + 216)) 40 216; }
# The dialogs the title opens (map choice, map details, briefing, map setup) have a client area of 960 × 680 in a
# caption frame centred over the title: face_x, face_y is their client area's top-left corner.
readonly face_x=$title_x face_y=$((title_y - (caption + 2 * border) / 2 + border + caption))

# The results report: an 800 × 640 client area in a caption frame, centred over the main window's client area
# (the main window maximised); report_x, report_y is its client area's top-left corner. Its next button (cell 1 of
# end_btn.bmp, then cell 2 終了 on the last page) lies at (684, 588).
readonly report_x=$((border + (desk_w - 2 * border - 800 - 2 * border) / 2 + border))
readonly report_y=$((border + caption + menu_bar + (desk_h - 2 * border - caption - menu_bar - 640 - caption - 2 * border) / 2 + border + caption))
report_next() { click $((report_x + 684 + 50)) $((report_y + 588 + 18)) "${1:-1}"; }
# report_button SHOT.png CELL: the next button's place shows that cell of end_btn.bmp.
report_button() { face_shown "$folder/bmp/end_btn.bmp" $((100 * $2 + 10)) 8 "$1" $((report_x + 694)) $((report_y + 596)) 80 20; }
