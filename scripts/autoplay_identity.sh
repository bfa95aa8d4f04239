#!/usr/bin/env bash
# Autoplays maps with two executables (or one executable twice) and reports any difference in the printed lines.
# Usage: scripts/autoplay_identity.sh FIRST SECOND [SEEDS] [MAP...]
#   FIRST, SECOND  halvoran executables (may be the same file)
#   SEEDS          space-separated seeds, default "1 2 3"
#   MAP            map files; default every map in the second executable's map/ folder
#   SECOND_ENV     environment assignments for the second executable's runs only, e.g.
#                  SECOND_ENV=HALVORAN_NO_RANGE_COPY=1
#   JOBS           runs at a time, default 4
# Exits 0 when every pair printed the same lines, 1 otherwise.
set -u
first=$1; second=$2
seeds=${3:-1 2 3}
shift $(( $# < 3 ? $# : 3 ))
maps=("$@")
if [ ${#maps[@]} -eq 0 ]; then
  for map in "$(dirname "$second")"/map/*.map; do maps+=("$map"); done
fi
jobs=${JOBS:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One run: its lines go to a file named after the side, map and seed.
run() {
  local side=$1 bin=$2 env=$3 map=$4 seed=$5
  local out="$work/$side.$(basename "$map" .map).$seed"
  # shellcheck disable=SC2086
  env HALVORAN_HEADLESS=1 $env "$bin" --headless --autoplay "$map" --seed "$seed" >"$out" 2>/dev/null
  echo $? >>"$out.status"
}
export -f run
export work
for map in "${maps[@]}"; do
  for seed in $seeds; do
    printf '%s\0' first "$first" "" "$map" "$seed" second "$second" "${SECOND_ENV:-}" "$map" "$seed"
  done
done | xargs -0 -n 5 -P "$jobs" bash -c 'run "$@"' _
status=0
for map in "${maps[@]}"; do
  name=$(basename "$map" .map)
  for seed in $seeds; do
    a="$work/first.$name.$seed"; b="$work/second.$name.$seed"
    if cmp -s "$a" "$b" && cmp -s "$a.status" "$b.status" && [ -s "$a" ]; then
      echo "same: $name seed $seed ($(wc -l <"$a") lines, $(grep -m1 '^result:' "$a" | sed -E 's/^result: ([^|]*).*/\1/'))"
    else
      echo "DIFFERENT: $name seed $seed"
      diff "$a" "$b" | head -5
      status=1
    fi
  done
done
exit $status
