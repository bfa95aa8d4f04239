#!/usr/bin/env bash
# The game started as a user starts it, headless, on a program folder of its own: each case is one
# way of starting it that must work, or be refused plainly.
# Usage: program_runs_test.sh PATH_TO_HALVORAN CASE
set -euo pipefail
game_dir=$(cd "$(dirname "$1")" && pwd)
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "program_runs_test $case_name: $*"
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }; done
  exit 1
}

# make_folder DIR: a program folder at DIR with its own executable; the data files that the game only
# reads are links into the build's folder, what it writes is its own: a copy of the cleared maps and
# custom colours, and no settings or saves (other tests write saves into the build's folder meanwhile;
# the game makes its save folders itself).
make_folder() {
  local dir=$1 entry name
  mkdir -p "$dir"
  ln "$game_dir/halvoran" "$dir/halvoran" 2>/dev/null || cp "$game_dir/halvoran" "$dir/halvoran"
  for entry in "$game_dir"/*; do
    name=$(basename "$entry")
    case "$name" in
      halvoran | halvoran.ini | save | *.lock | *.sock | *.tmp) ;;
      mapclear.dat | cstmcl.dat) cp "$entry" "$dir/$name" ;;
      *) ln -s "$entry" "$dir/$name" ;;
    esac
  done
}

# run LOG PROGRAM ARGS...: runs PROGRAM with ARGS, standard output in LOG.out, and both in LOG.log;
# answers its exit status in $status.
run() {
  local log=$1 program=$2
  shift 2
  status=0
  timeout 300 "$program" "$@" >"$work/$log.out" 2>"$work/$log.log" || status=$?
  cat "$work/$log.out" >>"$work/$log.log"
}

case "$case_name" in
  data_elsewhere)
    # The executable alone in a folder, every data file in the folder --data names.
    make_folder "$work/game"
    mkdir "$work/bin"
    cp "$game_dir/halvoran" "$work/bin/halvoran"
    run data "$work/bin/halvoran" --headless --data "$work/game"
    [ "$status" -eq 0 ] || fail "exit status $status"
    grep -q "^  map: " "$work/data.out" || fail "no map was reported"
    if grep -q "pal.bmp\|$work/bin" "$work/data.log"; then fail "a file was looked for beside the executable"; fi
    ;;
  bad_command_lines)
    # A value that is missing is never taken from the next option; each refusal shows the usage text
    # and ends with status 2 before anything is loaded.
    make_folder "$work/game"
    index=0
    while IFS= read -r line; do
      read -r -a arguments <<<"$line"
      index=$((index + 1))
      run "bad$index" "$work/game/halvoran" "${arguments[@]}"
      [ "$status" -eq 2 ] || fail "'$line' ended with status $status, not 2"
      grep -q "^usage: halvoran" "$work/bad$index.log" || fail "'$line' did not show the usage text"
      if grep -q "game object started" "$work/bad$index.log"; then fail "'$line' started the game"; fi
    done <<'EOF'
camplist.dat|-|camplist.dat|ファイルがありません
camplist.dat||camplist.dat|キャンペーン 1 の行がありません
camplist.dat|1campaign_jpn.dat\r\n|camplist.dat|1 行目が「番号,ファイル名」ではありません
camplist.dat|1,nosuch.dat\r\n|nosuch.dat|ファイルのオープンに失敗しました
map/campaign_jpn.dat|RAD|campaign_jpn.dat|キャンペーンファイルの識別子がありません
map/campaign_jpn.dat|RADUDE0000000002\x1c\0\0\0\x1c\0\0\0\xff\xff\0\0|campaign_jpn.dat|データ長 65535 が不正です
maplist.dat|-|maplist.dat|ファイルがありません
maplist.dat|\x02\0|maplist.dat|ファイルが短すぎます
maplist.dat|\x44\0\0\0|maplist.dat|マップ「南洋の門」がありません
EOF
    [ ! -e "$work/game/halvoran.ini" ] || fail "a refused command line wrote the settings file"
    ;;
  damaged_campaign_files)
    # Each damage of the campaign list, the map list or the campaign file is named on standard error
    # with the file and what is wrong, and the start fails with status 1.
    make_folder "$work/game"
    rm "$work/game/map"
    mkdir "$work/game/map"
    ln -s "$game_dir"/map/* "$work/game/map/"
    index=0
    while IFS='|' read -r file bytes named said; do
      index=$((index + 1))
      # FILE (under the folder) holds BYTES, or is missing for "-"; the bundled file comes back after.
      rm -f "$work/game/$file"
      [ "$bytes" = - ] || printf "$bytes" >"$work/game/$file"
      run "damaged$index" "$work/game/halvoran" --headless --autoplay --campaign 1 --turns 1
      rm -f "$work/game/$file"
      ln -s "$game_dir/$file" "$work/game/$file"
      [ "$status" -eq 1 ] || fail "$file ($bytes) ended with status $status"
      grep -q "$named" "$work/damaged$index.log" || fail "$file ($bytes) did not name $named"
      grep -q "$said" "$work/damaged$index.log" || fail "$file ($bytes) did not say '$said'"
      rm "$work/damaged$index.log" "$work/damaged$index.out"
    done <<'EOF'
camplist.dat|-|ファイルがありません
camplist.dat||キャンペーン 1 の行がありません
camplist.dat|1campaign_jpn.dat\r\n|1 行目が「番号,ファイル名」ではありません
camplist.dat|1,nosuch.dat\r\n|ファイルのオープンに失敗しました
map/campaign_jpn.dat|RAD|キャンペーンファイルの識別子がありません
map/campaign_jpn.dat|RADUDE0000000002\x1c\0\0\0\x1c\0\0\0\xff\xff\0\0|データ長 65535 が不正です
maplist.dat|-|ファイルがありません
maplist.dat|\x02\0|ファイルが短すぎます
maplist.dat|\x44\0\0\0|マップ「南洋の門」がありません
EOF
    ;;
  one_turn_campaign)
    # Every map of the campaign is seen as new, a replay of the same map too: each is cut to one
    # turn, and the run ends once the campaign has moved on twice.
    make_folder "$work/game"
    run campaign "$work/game/halvoran" --headless --autoplay --campaign 1 --turns 1 --stages 2
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ "$(grep -c '^campaign 1 stage ' "$work/campaign.out")" -eq 3 ] || fail "not three maps begun"
    if grep '^campaign 1 stage ' "$work/campaign.out" | grep -qv ', 1 turns$'; then fail "a map kept its own turns"; fi
    [ "$(grep -c '^result: ' "$work/campaign.out")" -ge 2 ] || fail "not two maps played"
    if grep '^result: ' "$work/campaign.out" | grep -qv 'game over after turn 1 '; then fail "a map ran on"; fi
    ;;
  autoplay_leaves_player_files)
    # A player's folder with settings (autosaves on), an autosave of a game of theirs and their
    # cleared-maps record: a map autoplay and a campaign autoplay beside it change no byte of it and
    # add no file.
    make_folder "$work/game"
    # The first map's draw leads on to the next map here, so a one-turn run records it as cleared.
    rm "$work/game/map"
    mkdir "$work/game/map"
    ln -s "$game_dir"/map/* "$work/game/map/"
    rm "$work/game/map/campaign_jpn.dat"
    cp "$game_dir/map/campaign_jpn.dat" "$work/game/map/campaign_jpn.dat"
    printf '\x03\x01' | dd of="$work/game/map/campaign_jpn.dat" bs=1 seek=69 conv=notrunc status=none
    printf '[Environment]\r\nAutoSave=1\r\n' >"$work/game/halvoran.ini"
    mkdir -p "$work/game/save/autosave/single/turn"
    printf 'the player'"'"'s own autosave' >"$work/game/save/autosave/single/turn/start001turn_b.ggs"
    printf 'the player'"'"'s own game end' >"$work/game/save/autosave/single/userend.ggs"
    snapshot() {  # every entry of the folder but the links to the bundled data, with its bytes
      (cd "$work/game" && find . -not -type l | LC_ALL=C sort | while IFS= read -r entry; do
        if [ -f "$entry" ]; then echo "$entry $(sha256sum <"$entry")"; else echo "$entry"; fi
      done)
    }
    snapshot >"$work/before.txt"
    # The run's own folder is made under TMPDIR and goes with the run.
    mkdir "$work/tmp"
    export TMPDIR="$work/tmp"
    run map "$work/game/halvoran" --headless --autoplay skirmish.map --turns 2
    [ "$status" -eq 0 ] || fail "the map autoplay ended with status $status"
    run campaign "$work/game/halvoran" --headless --autoplay --campaign 1 --turns 1 --stages 2
    [ "$status" -eq 0 ] || fail "the campaign autoplay ended with status $status"
    snapshot >"$work/after.txt"
    diff "$work/before.txt" "$work/after.txt" >"$work/changes.log" || fail "the autoplay changed the player's folder"
    rm "$work/changes.log"
    left=$(find "$work/tmp" -maxdepth 1 -name 'halvoran-autoplay-*')
    [ -z "$left" ] || fail "the autoplay left $left behind"
    ;;
  interrupted_autoplay)
    # Ctrl-C, SIGTERM or SIGHUP in the middle of a computer camp's turn, the signal at its default as from a
    # terminal: the autoplay stops within 5 s, says so, ends with the shell's status for the signal and
    # removes its own folder with the saves it wrote.
    make_folder "$work/game"
    mkdir "$work/tmp"
    set -m  # job control: a background job keeps SIGINT at its default
    for signal in INT:130 TERM:143 HUP:129; do
      name=${signal%%:*}
      # The small map's turns are quick under the sanitizers too, so that its second turn comes in time.
      TMPDIR="$work/tmp" "$work/game/halvoran" --headless --autoplay skirmish.map \
        >"$work/$name.out" 2>"$work/$name.log" &
      pid=$!
      # The first turn line is out once the camps play; the second turn is under way.
      for _ in $(seq 3000); do grep -q '^turn 2:' "$work/$name.out" && break; sleep 0.1; done
      grep -q '^turn 2:' "$work/$name.out" || fail "SIG$name: the autoplay did not reach turn 2"
      kill -s "$name" "$pid"
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      if kill -0 "$pid" 2>/dev/null; then
        kill -s KILL "$pid"
        fail "SIG$name: still running 5 s after the signal"
      fi
      status=0
      wait "$pid" || status=$?
      [ "$status" -eq "${signal#*:}" ] || fail "SIG$name: exit status $status"
      grep -q "^autoplay: stopped by SIG$name during turn " "$work/$name.out" || fail "SIG$name: the stop was not said"
      if grep -q '^result: ' "$work/$name.out"; then fail "SIG$name: a stopped game was reported as played"; fi
      left=$(find "$work/tmp" -maxdepth 1 -name 'halvoran-autoplay-*')
      [ -z "$left" ] || fail "SIG$name: the autoplay left $left behind"
    done
    ;;
  held_lock)
    # Another copy holds the program folder's lock: the start ends at once with status 1, nothing on
    # standard output, and standard error says why; once the lock is free the same start runs.
    make_folder "$work/game"
    status=0
    flock "$work/game/NRX_MAINWINDOW_CNAME.lock" timeout 300 "$work/game/halvoran" --headless \
      --map /nonexistent.map >"$work/held.out" 2>"$work/held.log" || status=$?
    [ "$status" -eq 1 ] || fail "exit status $status beside a running copy"
    [ ! -s "$work/held.out" ] || fail "a refused start printed on standard output"
    grep -q "^halvoran: the game is already running in $work/game/$" "$work/held.log" || fail "the refusal was not said"
    run free "$work/game/halvoran" --headless
    [ "$status" -eq 0 ] || fail "exit status $status once the lock was free"
    [ ! -e "$work/game/NRX_MAINWINDOW_CNAME.sock" ] || fail "the door stayed after the game ended"
    ;;
  accented_folder)
    # A program folder whose path holds characters Shift-JIS lacks starts, finds its data, writes its
    # settings there, and opens a --map path with such characters.
    folder="$work/josé ñ €🎲/halvoran"
    make_folder "$folder"
    cp "$game_dir/map/skirmish.map" "$work/josé ñ €🎲/café.map"
    run accented "$folder/halvoran" --headless --map "$work/josé ñ €🎲/café.map"
    [ "$status" -eq 0 ] || fail "exit status $status"
    grep -q "^  program folder: $folder/$" "$work/accented.out" || fail "the program folder was not kept"
    grep -q "^  map: " "$work/accented.out" || fail "the map was not loaded"
    [ -s "$folder/halvoran.ini" ] || fail "the settings were not written into the program folder"
    if grep -q "?" "$work/accented.log"; then fail "a path lost characters"; fi
    run accented_data "$folder/halvoran" --headless --data "$folder"
    [ "$status" -eq 0 ] || fail "exit status $status with --data"
    # A path that does not exist is named with 〓 where Shift-JIS has no character.
    run missing "$folder/halvoran" --headless --map "$work/josé ñ €🎲/none.map"
    [ "$status" -eq 1 ] || fail "a missing map ended with status $status"
    grep -q "jos〓 〓 〓〓/none.map does not exist" "$work/missing.log" || fail "the missing map was not named"
    ;;
  backslash_folder)
    # A '\' is a character of a host name: a program folder below a folder named a\b starts and finds its data,
    # and a --map path with one opens.
    folder="$work/a\\b/halvoran"
    make_folder "$folder"
    cp "$game_dir/map/skirmish.map" "$work/a\\b/c\\d.map"
    run backslash "$folder/halvoran" --headless --map "$work/a\\b/c\\d.map"
    [ "$status" -eq 0 ] || fail "exit status $status"
    grep -qF "  program folder: $folder/" "$work/backslash.out" || fail "the program folder was not kept"
    grep -q "^  map: " "$work/backslash.out" || fail "the map was not loaded"
    [ -s "$folder/halvoran.ini" ] || fail "the settings were not written into the program folder"
    [ ! -e "$work/a/b" ] || fail "a folder a/b was made"
    ;;
  long_folder)
    # The executable's path must fit in 259 bytes: a program folder of up to 250 bytes (259 less a separator and
    # "halvoran") starts and keeps its settings file's name; a longer one, or a longer --data folder, stops before
    # anything is read or made, with one line that names the whole path, its length and the limit. With a name of
    # two bytes, the folder's own field of 255 bytes with its separator is the limit.
    long_path() {  # long_path LENGTH: a path of LENGTH bytes below $work, in names of at most 100 bytes
      local path=$work/long
      while [ ${#path} -lt "$1" ]; do
        local name=$(($1 - ${#path} - 1))
        [ "$name" -le 100 ] || name=100
        [ "$name" -ge 1 ] || name=1
        path=$path/$(printf "%${name}s" "" | tr ' ' a)
      done
      printf '%s' "$path"
    }
    refused() {  # refused LOG FOLDER LENGTH LIMIT: the run said only that the folder is too long, and made nothing
      [ "$status" -eq 1 ] || fail "$1: exit status $status"
      [ "$(cat "$work/$1.log")" = "halvoran: the program folder's path is too long: $3 bytes, at most $4: $2" ] ||
        fail "$1: the refusal was not the one line"
      made=$(find "$2" -not -type l \( -newer "$work/$1.out" -o -name '*.ini' -o -name '*.lock' \))
      [ -z "$made" ] || fail "$1: files were made: $made"
    }
    for length in 250 251 300; do
      folder=$(long_path $length)
      [ ${#folder} -eq $length ] || fail "a path of ${#folder} bytes was made for $length"
      make_folder "$folder"
      run "long$length" "$folder/halvoran" --headless
      if [ $length -le 250 ]; then
        [ "$status" -eq 0 ] || fail "a folder of $length bytes ended with status $status"
        grep -q "^  map: " "$work/long$length.out" || fail "a folder of $length bytes loaded no map"
        [ -s "$folder/halvoran.ini" ] || fail "a folder of $length bytes did not keep halvoran.ini"
      else
        refused "long$length" "$folder" $length 250
      fi
    done
    mkdir "$work/bin"
    ln "$game_dir/halvoran" "$work/bin/halvoran" 2>/dev/null || cp "$game_dir/halvoran" "$work/bin/halvoran"
    run data "$work/bin/halvoran" --headless --data "$(long_path 300)"
    refused data "$(long_path 300)" 300 250
    for length in 254 255; do
      folder=$(long_path $length)
      make_folder "$folder"
      mv "$folder/halvoran" "$folder/hv"
      run "short_name$length" "$folder/hv" --headless
      if [ $length -le 254 ]; then
        [ "$status" -eq 0 ] || fail "hv in a folder of $length bytes ended with status $status"
        [ -s "$folder/hv.ini" ] || fail "hv in a folder of $length bytes did not keep hv.ini"
      else
        refused "short_name$length" "$folder" $length 254
      fi
    done
    ;;
  unloadable_maps)
    # A map file that is no map, named by its bare name or by a path, for --map and --autoplay: the start fails
    # with status 1, naming the file as the host writes it and what is wrong.
    make_folder "$work/game"
    rm "$work/game/map"
    mkdir "$work/game/map"
    ln -s "$game_dir"/map/* "$work/game/map/"
    rm "$work/game/map/twin_rivers.map"
    shown="$work/game/map/twin_rivers.map"
    index=0
    while IFS='|' read -r bytes said; do
      printf "$bytes" >"$work/game/map/twin_rivers.map"
      for how in "--map twin_rivers.map" "--map $shown" "--autoplay twin_rivers.map --turns 1"; do
        index=$((index + 1))
        read -r -a arguments <<<"$how"
        run "map$index" "$work/game/halvoran" --headless "${arguments[@]}"
        [ "$status" -eq 1 ] || fail "$how ($bytes) ended with status $status"
        grep -qF "[$shown] $shown" "$work/map$index.log" || fail "$how ($bytes) did not name the file"
        grep -qF "$said" "$work/map$index.log" || fail "$how ($bytes) did not say '$said'"
        grep -qxF "halvoran: the map $shown could not be loaded" "$work/map$index.log" || fail "$how ($bytes): no last word"
        if grep -qF '\' "$work/map$index.log"; then fail "$how ($bytes) named the file with backslashes"; fi
      done
    done <<'EOF2'
|ファイルが空です
RADU|ファイルが短すぎます（4 バイト、地図の識別子の16バイトがありません）
\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0|地図ファイルの識別子がありません
RADUDE0000000006\x01|ファイルがヘッダの途中で終わります
EOF2
    # A map that is not there is named the same way.
    run missing "$work/game/halvoran" --headless --map none.map
    [ "$status" -eq 1 ] || fail "a missing map ended with status $status"
    grep -qxF "halvoran: the map $work/game/map/none.map does not exist" "$work/missing.log" || fail "the missing map was not named"
    ;;
  *)
    echo "program_runs_test: no case $case_name"
    exit 2
    ;;
esac
