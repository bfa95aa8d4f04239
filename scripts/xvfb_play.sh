#!/usr/bin/env bash
# Sourced by the scripts that play skirmish.map under Xvfb with the SDL display, every input going
# through the X server (xdotool) and every screenshot taken by it (xwd, converted by ffmpeg). The sourcing
# script sets `name` (for its messages), `folder` (the program folder) and `out` (where pictures go), and
# calls start_game, which starts the X server (scripts/xvfb_server.sh) and the game in it; `fail` needs `shot`, so
# it is defined here too. Also here: the places of the title screen and of the results report, the developer mode's
# forced victory, and waits on what the screen shows.
for tool in Xvfb xset xdotool xwd ffmpeg python3; do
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
# end_game: the game stopped, then its X server, so that the next start_game begins anew.
end_game() {
  stop_game
  game_pid=
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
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
# shellcheck source=scripts/xvfb_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_server.sh"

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
    # XVFB_DISPLAY=N takes display :N; otherwise the server picks a free one.
    start_xvfb
    "$work/game/halvoran" --data "$work/game" "${map_option[@]}" >"$work/game.log" 2>&1 &
    game_pid=$!
    for _ in $(seq 600); do
      grep -q "$started\|x11 not available" "$work/game.log" && break
      kill -0 "$game_pid" 2>/dev/null || break
      sleep 0.05
    done
    grep -q "$started" "$work/game.log" && break
    end_game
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
# title_shown SHOT.png: the title's first button (new campaign 1, cell 7 of title_btn.bmp) where the screen puts it,
# in its normal face or, as the title opens with the keyboard focus on it, its focused one.
title_shown() {
  face_in "$folder/bmp/title_btn.bmp" 280 "0 216" "$1" $((title_x + 520)) $((title_y + 216)) 40 216
}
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
# After a won single map's evaluation the ending picture fades in (ending_shown SHOT.png), holds two seconds, gives
# way to black and the staff roll (roll_shown SHOT.png: the picture gone, white lines in the report's middle).
ending_shown() { face_shown "$folder/bmp/staffjw01.bmp" 300 200 "$1" $((report_x + 300)) $((report_y + 200)) 200 100; }
roll_shown() { ! ending_shown "$1" && lit "$1" $((report_x + 200)) $((report_y + 60)) 400 480 300; }

# await WHAT CHECK...: takes the screen into $work/now.png about four times a second until the check command
# (which may read that picture) succeeds; after AWAIT_SECONDS (30 by default) fails with "WHAT did not happen".
await() {
  local what=$1 i
  shift
  for ((i = 0; i < ${AWAIT_SECONDS:-30} * 4; i++)); do
    shot "$work/now.png"
    "$@" && return 0
    sleep 0.25
  done
  fail "$what did not happen"
}
# await_steady X Y W H: waits until the rectangle stays the same over half a second (an animation has ended).
await_steady() {
  local i
  shot "$work/steady-a.png"
  for ((i = 0; i < 60; i++)); do
    sleep 0.5
    shot "$work/steady-b.png"
    changed "$work/steady-a.png" "$work/steady-b.png" "$@" || return 0
    mv "$work/steady-b.png" "$work/steady-a.png"
  done
  fail "the screen at ($1, $2) did not come to rest within half a minute"
}

# skip_opening: clicks the opening film (at a point of it where the title has no button) until the title shows.
skip_opening() {
  local i
  for ((i = 0; i < 60; i++)); do
    shot "$work/now.png"
    title_shown "$work/now.png" && return 0
    click $((title_x + 800)) $((title_y + 600)) 0.5
  done
  fail "the title screen did not show after the opening"
}

# The dialogs of a campaign's way between maps (map details, briefing, map set-up) stand centred over the main
# window's client area: main_face_x, main_face_y is their face's top-left corner.
main_client_w=$((desk_w - 2 * border)) main_client_h=$((desk_h - 2 * border - caption - menu_bar))
main_face_x=$((border + (main_client_w - 960 - 2 * border) / 2 + border))
main_face_y=$((border + caption + menu_bar + (main_client_h - 680 - 2 * border - caption) / 2 + border + caption))

# phase_badge COUNTRY PHASE SHOT.png: the information panel shows the phase badge of the country's phase.
phase_badge() {
  face_shown "$folder/bmp/panel_btn16.bmp" $((48 * $1)) $((224 + 24 * $2)) "$3" $((border + 224)) \
    $((border + caption + menu_bar + 171)) 48 24
}
# acting SHOT.png: camp 0 can act: the information panel shows camp 0's action-phase badge (cell 0 of
# panel_btn16.bmp's phase 4 row, at (224, 171) of the panel) and the tool window's phase button, greyed while the
# game prepares or another camp plays, has its white label.
acting() {
  face_shown "$folder/bmp/panel_btn16.bmp" 0 320 "$1" $((border + 224)) $((border + caption + menu_bar + 171)) 48 24 &&
    lit "$1" $((phase_x - 70)) $((phase_y - 8)) 140 16 60
}

# ---- Pictures a script keeps: keep NAME takes the screen (the pointer first parked by the script's park) as
# $out/NN-NAME.png, numbered in order, $last its path; snap_before takes the working picture that
# changed_since SHOT.png X Y W H compares the rectangle with (a dialog opened or closed there) ----
step=0
keep() {
  step=$((step + 1))
  last=$(printf '%s/%02d-%s.png' "$out" "$step" "$1")
  park
  shot "$last"
}
# Moves the pointer out of the way (to the desktop's corner) before a screenshot; a script may park elsewhere.
park() { xdotool mousemove $((desk_w - 8)) $((desk_h - 8)); sleep 0.2; }
snap_before() { park; shot "$work/before.png"; }
changed_since() { changed "$work/before.png" "$1" "${@:2}"; }
# face_in PICTURE PX "PY..." SHOT X Y W H: the screen's rectangle shows the picture's cell at (PX, PY) for one of
# the rows given (a button's normal, focused or hovered face).
face_in() {
  local picture=$1 px=$2 rows=$3 shot=$4 row
  shift 4
  for row in $rows; do face_shown "$picture" "$px" "$row" "$shot" "$@" && return 0; done
  return 1
}
# details_shown, briefing_shown, setup_shown SHOT.png [FACE_X FACE_Y]: the 960 × 680 dialog with its face there
# (main_face_x, main_face_y by default) is open, by its button: the map details' 開始 (mission_btn.bmp, 120 × 40 at 480) at
# (824, 624), the briefing's 開始 (its cell 4, 96 × 32) at (852, 12), the map set-up's 決定 (sel_map_btn.bmp,
# 144 × 36 at 144) at (810, 632).
details_shown() {
  face_in "$folder/bmp/mission_btn.bmp" 480 "0 40" "$1" $((${2:-$main_face_x} + 824)) $((${3:-$main_face_y} + 624)) 120 40
}
briefing_shown() {
  face_in "$folder/bmp/mission_btn.bmp" 384 "0 32" "$1" $((${2:-$main_face_x} + 852)) $((${3:-$main_face_y} + 12)) 96 32
}
setup_shown() {
  face_in "$folder/bmp/sel_map_btn.bmp" 144 "128 164" "$1" $((${2:-$main_face_x} + 810)) $((${3:-$main_face_y} + 632)) 144 36
}
