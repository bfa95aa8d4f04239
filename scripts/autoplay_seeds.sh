#!/usr/bin/env bash
# Autoplays a map for a range of seeds (four games at a time) to the map's last turn and reports every camp:
# one line a seed, then a table row: games decided before the last turn, the winners, the median turn of the
# decided games, the troops each camp made after turn 2 (median over the seeds, and the seeds in which a camp
# still in play after turn 10 made none), each camp's median money at the end, and the troops landed.
# Usage: scripts/autoplay_seeds.sh PATH_TO_HALVORAN MAP_FILE [FIRST_SEED [LAST_SEED]]
# The game logs stay in $AUTOPLAY_LOGS (default: a new temporary folder, named on the last line).
set -euo pipefail
bin=$(realpath "$1")
map=$(realpath "$2")
first=${3:-1}
last=${4:-20}
logs=${AUTOPLAY_LOGS:-$(mktemp -d)}
mkdir -p "$logs"
export bin map logs
seq "$first" "$last" | xargs -P "${AUTOPLAY_JOBS:-4}" -I{} sh -c \
  'HALVORAN_HEADLESS=1 timeout 3000 "$bin" --headless --autoplay "$map" --seed {} >"$logs/seed{}.log" 2>/dev/null || true'
python3 - "$map" "$logs" "$first" "$last" <<'EOF'
import re, statistics, sys, os
map_path, logs, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
camp_re = re.compile(r'\| (\d+) (\S+) money (-?\d+) fuel -?\d+ troops (\d+) made (\d+) buildings (\d+)')
result_re = re.compile(r'\| (\d+) (\S+) (won|lost|undecided) \(result -?\d+\) in play (\d+) made (\d+) money (-?\d+)')
decided_turns, winners, landings = [], {}, 0
names, after2, money, silent = {}, {}, {}, {}
for seed in range(first, last + 1):
    text = open(os.path.join(logs, 'seed%d.log' % seed), encoding='utf-8').read()
    head = re.search(r'^autoplay: .*, (\d+) turns', text, re.M)
    result = re.search(r'^result: game over after turn (\d+) .*$', text, re.M)
    if not head or not result:
        print('seed %d: no result' % seed)
        continue
    turns, end = int(head.group(1)), int(result.group(1))
    turn_lines = {int(m.group(1)): m.group(0) for m in re.finditer(r'^turn (\d+):.*$', text, re.M)}
    made3 = {int(c): int(made) for c, n, *_, made, b in camp_re.findall(turn_lines.get(3, ''))}
    held11 = {int(c): int(b) > 0 for c, n, mo, tr, made, b in camp_re.findall(turn_lines.get(11, ''))}
    won = [n for c, n, o, p, m, mo in result_re.findall(result.group(0)) if o == 'won']
    decided = end < turns
    for c, n, o, p, made, mo in result_re.findall(result.group(0)):
        c = int(c)
        names[c] = n
        late = int(made) - made3.get(c, int(made))
        after2.setdefault(c, []).append(late)
        money.setdefault(c, []).append(int(mo))
        if held11.get(c) and late == 0:
            silent[c] = silent.get(c, 0) + 1
    land = re.search(r'^landings: (\d+) troops', text, re.M)
    landings += int(land.group(1)) if land else 0
    if decided:
        decided_turns.append(end)
        key = ', '.join(won) if won else 'draw'
        winners[key] = winners.get(key, 0) + 1
    print('seed %d: %s after turn %d of %d' % (seed, ('won by ' + ', '.join(won)) if won else
                                              ('decided, no winner' if decided else 'undecided'), end, turns))
median = statistics.median(decided_turns) if decided_turns else 0
made = ' '.join('%s %g%s' % (names[c], statistics.median(after2[c]), (' (%d silent)' % silent[c]) if c in silent else '')
                for c in sorted(names))
cash = ' '.join('%s %g' % (names[c], statistics.median(money[c])) for c in sorted(names))
won = ', '.join('%s %d' % kv for kv in sorted(winners.items(), key=lambda kv: -kv[1]))
print('| map | decided | winners | median turns | made after turn 2 | money at end | landings |')
print('| %s | %d/%d | %s | %g | %s | %s | %d |' % (os.path.basename(map_path), len(decided_turns), last - first + 1,
                                                 won or '-', median, made, cash, landings))
print('logs: %s' % logs)
EOF
