#!/usr/bin/env bash
# Autoplays a map for a range of seeds (AUTOPLAY_JOBS games at a time, default four) to the map's last turn and
# reports every camp: one line a seed, then a table row (columns explained in docs/autoplay/seed_tables.md).
# Usage: scripts/autoplay_seeds.sh PATH_TO_HALVORAN MAP_FILE [FIRST_SEED [LAST_SEED]]
# The game logs stay in $AUTOPLAY_LOGS (default: a new temporary folder, named on the last line); with
# AUTOPLAY_REPORT_ONLY=1 the logs already there are read again without playing.
set -euo pipefail
bin=$(realpath "$1")
map=$(realpath "$2")
first=${3:-1}
last=${4:-20}
logs=${AUTOPLAY_LOGS:-$(mktemp -d)}
mkdir -p "$logs"
export bin map logs
if [ "${AUTOPLAY_REPORT_ONLY:-0}" != 1 ]; then
  seq "$first" "$last" | xargs -P "${AUTOPLAY_JOBS:-4}" -I{} sh -c \
    'HALVORAN_HEADLESS=1 timeout 3000 "$bin" --headless --autoplay "$map" --seed {} >"$logs/seed{}.log" 2>/dev/null || true'
fi
python3 - "$map" "$logs" "$first" "$last" <<'EOF'
import re, statistics, sys, os
map_path, logs, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
camp_re = re.compile(r'\| (\d+) (\S+) money (-?\d+) fuel -?\d+ troops (\d+) made (\d+) buildings (\d+) sees \d+'
                     r'(?: produced (\d+)/(\d+))?')
result_re = re.compile(r'\| (\d+) (\S+) (won|lost|undecided) \(result -?\d+\) in play (\d+) made (\d+) money (-?\d+)'
                       r'(?: alliance (\d+))?')


def median(values):
    return '%g' % statistics.median(values) if values else '-'


decided_turns, winners, landings, games = [], {}, 0, 0
stretches, first_losses, quarter, landed_games = [], [], 0, 0
names, sides, money = {}, {}, {}
limit_turns, limit_never = {}, {}
late_made, late_games, late_silent = {}, {}, {}
for seed in range(first, last + 1):
    path = os.path.join(logs, 'seed%d.log' % seed)
    text = open(path, encoding='utf-8', errors='replace').read() if os.path.exists(path) else ''
    head = re.search(r'^autoplay: .*, (\d+) turns', text, re.M)
    result = re.search(r'^result: game over after turn (\d+) .*$', text, re.M)
    if not head or not result:
        print('seed %d: no result' % seed)
        continue
    games += 1
    turns, end = int(head.group(1)), int(result.group(1))
    half = turns // 2
    lines = {int(m.group(1)): camp_re.findall(m.group(0)) for m in re.finditer(r'^turn (\d+):.*$', text, re.M)}
    # Each camp's production count on the line that opens the turn after the half (made in the first half) and
    # whether it was still in play then (it held a building). A game over at the half has that line too but no turn
    # after it, so only a game that goes on past the half counts its camps.
    at_half = {int(c): (int(made), int(b) > 0) for c, n, mo, tr, made, b, p, l in lines.get(half + 1, [])}
    reached = {}
    for turn in sorted(lines):
        for c, n, mo, tr, made, b, produced, limit in lines[turn]:
            if produced and int(produced) >= int(limit) and int(c) not in reached:
                reached[int(c)] = turn
    # The longest stretch of turns in which no camp's troops, buildings or production count changes, and the first
    # turn in which a camp lost troops: its troop count fell by more than it produced, from one turn line to the next.
    counts = [(turn, {int(c): (int(tr), int(b), int(made)) for c, n, mo, tr, made, b, p, l in lines[turn]})
              for turn in sorted(lines)]
    stretch, run, first_loss = 0, 0, None
    for (t0, a), (t1, b) in zip(counts, counts[1:]):
        run = run + (t1 - t0) if a == b else 0
        stretch = max(stretch, run)
        if first_loss is None and any(c in b and a[c][0] + b[c][2] - a[c][2] > b[c][0] for c in a):
            first_loss = t0
    stretches.append(stretch)
    if first_loss is not None:
        first_losses.append(first_loss)
        quarter += first_loss < turns / 4
    camps = result_re.findall(result.group(0))
    decided = end < turns
    won_sides = set()
    for c, n, outcome, play, made, mo, mask in camps:
        c = int(c)
        names[c] = n
        sides[c] = int(mask) if mask else 1 << c
        money.setdefault(c, []).append(int(mo))
        if c in reached:
            limit_turns.setdefault(c, []).append(reached[c])
        else:
            limit_never[c] = limit_never.get(c, 0) + 1
        if end > half and c in at_half and at_half[c][1]:
            late = int(made) - at_half[c][0]
            late_made.setdefault(c, []).append(late)
            late_games[c] = late_games.get(c, 0) + 1
            if late == 0:
                late_silent[c] = late_silent.get(c, 0) + 1
        if outcome == 'won':
            won_sides.add(sides[c])
    land = re.search(r'^landings: (\d+) troops', text, re.M)
    landings += int(land.group(1)) if land else 0
    landed_games += bool(land and int(land.group(1)))
    side_name = lambda mask: '+'.join(names[c] for c in sorted(names) if mask >> c & 1) or '?'
    if decided:
        decided_turns.append(end)
        key = ', '.join(side_name(s) for s in sorted(won_sides)) or 'draw'
        winners[key] = winners.get(key, 0) + 1
    print('seed %d: %s after turn %d of %d, longest unchanged %d, first loss %s' % (
        seed, ('won by ' + ', '.join(side_name(s) for s in sorted(won_sides)))
        if won_sides else ('decided, no winner' if decided else 'undecided'), end, turns, stretch,
        first_loss if first_loss is not None else '-'))
order = sorted(names)
won = ', '.join('%s %d' % kv for kv in sorted(winners.items(), key=lambda kv: -kv[1]))
limit = ' '.join('%s %s%s' % (names[c], median(limit_turns.get(c, [])),
                              (' (%d never)' % limit_never[c]) if c in limit_never else '') for c in order)
late = ' '.join('%s %s (%d/%d)' % (names[c], median(late_made.get(c, [])),
                                   late_games.get(c, 0) - late_silent.get(c, 0), late_games.get(c, 0))
                for c in order)
cash = ' '.join('%s %s' % (names[c], median(money[c])) for c in order)
unchanged = '%s (%d/%d at most 8)' % (median(stretches), sum(s <= 8 for s in stretches), games)
loss = '%s (%d/%d before a quarter)' % (median(first_losses), quarter, games)
print('| map | decided | winners | median turn | first turn | limit reached | made after half | money at end '
      '| landings | longest unchanged | first loss |')
print('| %s | %d/%d | %s | %s | %s | %s | %s | %s | %d (%d games) | %s | %s |' % (
    os.path.basename(map_path), len(decided_turns), games, won or '-', median(decided_turns),
    min(decided_turns) if decided_turns else '-', limit, late, cash, landings, landed_games, unchanged, loss))
print('logs: %s' % logs)
EOF
