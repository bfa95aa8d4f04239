#!/usr/bin/env bash
# Autoplays a map for seeds 1-20 and counts, from camp 0's side, victories, defeats and draws, with the median last turn.
# Usage: scripts/autoplay_seeds.sh PATH_TO_HALVORAN MAP_FILE
bin=$1; map=$2
outcomes=(); turns=()
for seed in $(seq 1 20); do
  line=$(HALVORAN_HEADLESS=1 timeout 600 "$bin" --headless --autoplay "$map" --seed "$seed" 2>/dev/null | grep '^result:')
  turn=$(sed -E 's/.*after turn ([0-9]+).*/\1/' <<<"$line")
  camp0=$(sed -E 's/.*\| 0 [^ ]+ (won|lost|undecided).*/\1/' <<<"$line")
  case $camp0 in won) o=victory ;; lost) o=defeat ;; *) o=draw ;; esac
  outcomes+=("$o"); turns+=("$turn")
  echo "seed $seed: $o at turn $turn"
done
printf '%s\n' "${outcomes[@]}" | sort | uniq -c
median=$(printf '%s\n' "${turns[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "median turn $median"
