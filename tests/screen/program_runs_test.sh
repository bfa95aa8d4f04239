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
# reads are links into the build's folder, what it writes (settings, saves, cleared maps, custom
# colours) is its own copy.
make_folder() {
  local dir=$1 entry name
  mkdir -p "$dir"
  ln "$game_dir/halvoran" "$dir/halvoran" 2>/dev/null || cp "$game_dir/halvoran" "$dir/halvoran"
  for entry in "$game_dir"/*; do
    name=$(basename "$entry")
    case "$name" in
      halvoran | halvoran.ini | *.lock | *.tmp) ;;
      save | mapclear.dat | cstmcl.dat) cp -r "$entry" "$dir/$name" ;;
      *) ln -s "$entry" "$dir/$name" ;;
    esac
  done
}

# run LOG ARGS...: runs the folder's game with ARGS, standard output and error in LOG.out and
# LOG.log; answers its exit status in $status.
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
--headless --map
--map --headless
--data --headless
--headless --autoplay --campaign --turns 1
--headless --autoplay skirmish.map --turns --seed 3
--headless --bogus
EOF
    [ ! -e "$work/game/halvoran.ini" ] || fail "a refused command line wrote the settings file"
    ;;
  *)
    echo "program_runs_test: no case $case_name"
    exit 2
    ;;
esac
