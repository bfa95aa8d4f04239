#!/usr/bin/env python3
# Writes the bundled map sources of data/maps/ from fixed seeds (deterministic); halvoran-mapc compiles them.
# Usage: generate_maps.py <data folder>. The committed sources are this output passed once through
# "halvoran-mapc compile" and "halvoran-mapc view", which puts them in the compiler's own form.
import math
import os
import random
import sys

SEA, SHALLOW, SHOAL, PLAIN, BUSH, WOOD, FOREST, HILL, MOUNT = 30, 29, 28, 1, 2, 3, 4, 9, 11
CAPITAL, BIG_CITY, MID_CITY, SMALL_CITY, AIRBASE, FACTORY, NAVAL_BASE, PORT, FORTRESS, BRIDGE = (
    31, 32, 33, 34, 35, 38, 39, 40, 42, 43)
WATER = {SEA, SHALLOW, SHOAL}
NAMES = {1: '平地', 2: '藪', 3: '林', 4: '森', 9: '丘陵', 11: '山', 28: '浅瀬', 29: '浅い海', 30: '海', 31: '首都',
         32: '大都市', 33: '中都市', 34: '小都市', 35: '空軍基地', 38: '工場', 39: '海軍基地',
         40: '港', 42: '要塞', 43: '橋'}
CODES = {1: '..', 2: 'bs', 3: 'wd', 4: 'fo', 9: 'hl', 11: 'mt', 28: '~.', 29: '~~', 30: '==', 31: 'C*', 32: 'C3',
         33: 'C2', 34: 'C1', 35: 'AB', 38: 'FC', 39: 'NB', 40: 'PT', 42: 'FT', 43: 'BR'}
TILES = {31: 5, 32: 6, 33: 7, 34: 8, 35: 9, 38: 12, 39: 13, 40: 14, 42: 16, 43: 17}

# Weapons of each production type: infantry, tank, artillery, fighter, bomber, destroyer, transport.
KINDS = ['infantry', 'tank', 'artillery', 'fighter', 'bomber', 'destroyer', 'transport']
ARMY = {
    0: [1101, 1112, 1122, 1004, 1020, 1201, 1221],
    1: [2101, 2107, 2122, 2004, 2014, 2201, 2221],
    2: [3101, 3103, 3105, 3001, 3004, 3203, 3204],
    3: [4101, 4103, 4107, 4001, 4003, 3203, 3204],
    4: [5101, 5103, 5106, 5001, 5004, 5201, 5201],
    5: [6101, 6104, 6103, 6001, 6001, 3203, 3204],
}
# The landing ship each camp of a map starts with in place of its transport, where its camps cross the sea to
# beaches (shoals) near each capital (only the Imperial and Union weapons have them). On the great continent, whose
# camps all stand on one land mass, a transport lands only on another; a landing ship puts its troops ashore on the
# continent's own coast nearer the enemy's capital.
LANDING_SHIPS = {'four_shores.map': {0: 1222, 1: 2222},
                 'great_continent.map': {0: 1222, 1: 2222, 6: 1222, 7: 2222}}
# Maps whose landing ships start stored in their camp's port, where ground troops can board them: a ship loads only
# where it may be based (a beach, which no ground troop can enter, or stored in a port), and one that puts into
# port on its own stands there without being stored. On the four shores, with one of each camp's four there,
# 連邦's alliance won most games and fewer saw a landing. On the twin rivers, with its ports beside the capitals, the
# ships waited in port for their troops and troops were lost later than with the ships at sea.
LANDING_SHIPS_IN_PORT = {'four_shores.map', 'skirmish.map', 'twin_rivers.map'}
# The troop flag of a troop in the garrison of the building on its cell.
STORED_FLAG = 0x08
# Neutral towns placed by hand, one in each camp's land within a turn's march of its infantry, so that a
# building can be taken early; they mirror each other for balance.
TOWNS = {'skirmish.map': [(17, 9), (6, 10)]}
# Starting money and production limit of each camp where a map's war is leaner than the default 6000 and 60: an
# army that fills the land at once stands still, one that grows with its income keeps moving. Where a map limits
# the troops a camp fields at once (TROOP_LIMIT), the production limit lasts the war and losses are replaced.
ECONOMY = {'skirmish.map': (2000, 150), 'twin_rivers.map': (2000, 300), 'four_shores.map': (2000, 300),
           'great_continent.map': (2000, 200)}
# Starting money of the camps that start with more than their map's: on the great continent ソビエト, the only camp
# that fights for 第三帝国's city and one that spends all it earns, fell in most games, and the camps left then
# stood at their troop limits to the last turn with that city in 第三帝国's hands.
START_MONEY = {'great_continent.map': {3: 8000}}
# Maps won by holding the cities on the roads between these pairs of neighbouring capitals (one camp of either
# alliance), instead of every camp's objective. The third camp holds the city at the start with a garrison of
# OBJECTIVE_GARRISON troops; it stands OBJECTIVE_SHARE of the way along the road from that camp's capital. On the
# great continent each alliance holds one city against a camp with the stronger weapons and one against a camp with
# the weaker (英連邦 against 連邦, 第三帝国 against ソビエト; 中華民国 against 北方同盟, 南方連合 against 帝国): a city
# held against the weak 中華民国 almost never fell, which gave 帝国's alliance most games. The fourth value says
# whether the city is a victory objective: only the southern and northern ones, each held against the stronger
# weapons, are; the western and eastern ones stay large cities of their holders. A flattened objective counts for
# the side whose enemy holds it and against the side that holds it until an engineer repairs it: with all four,
# a war won on the map stood to the last turn while the side ahead held a flattened one of its own or the enemy
# still held one intact out of its reach (第三帝国's western city, whose only attacker ソビエト fell in most games).
ROAD_OBJECTIVES = {'great_continent.map': [(1, 2, 2, True), (3, 4, 4, False), (5, 6, 5, True), (7, 0, 7, False)]}
OBJECTIVE_SHARE = 0.4
OBJECTIVE_GARRISON = 2
# Maps whose camps hold supply towns a quarter of the way along the roads to both neighbouring capitals, where an
# army far from its capital refuels.
SUPPLY_TOWNS = {'great_continent.map'}
# Starting fuel where a map's armies need more than the default 4000 to carry their upkeep: the computer produces only
# while its fuel, spread over the turns left, covers what its troops use beyond its income.
FUEL = {'great_continent.map': 12000}
# The troops a camp may field at once where it is not 250 (by camp where the camps differ): with a production limit
# that lasts the whole war, a camp replaces its losses instead of filling the land. On the four shores the camps
# whose weapons are the weaker (帝国 and its ally against 連邦's side) field more of them; across the small strait,
# where the armies meet on the necks, 帝国 with as many troops as 連邦 won most games, so 連邦 fields more; on the
# great continent 帝国's alliance, which won most games with equal numbers, starts at its limit and replaces what it
# loses, while 連邦's alliance may grow by a quarter. On the twin rivers the armies grow with their income all war
# long, which their front keeps spending. On the four shores, with 88 and 50, the camps still fighting after half the
# war stood full with money to spare.
TROOP_LIMIT = {'skirmish.map': {0: 24, 1: 27},
               'four_shores.map': {0: 110, 1: 64, 2: 110, 3: 64},
               'great_continent.map': {k: 140 if k % 2 == 0 else 175 for k in range(8)}}
# The turn the heavy bombers join where it is not a fifth of the map's turns (by camp where the camps differ: on the
# jungle island the invader's bombers come only once its landing has held for a while; on the four shores sooner
# than turn 16 they and its large armies decide the war before its first third is over; on the twin rivers they
# flatten the front's cities, so they come after the land war's first third, 帝国's a little before 連邦's stronger
# ones; across the small strait they join a land war well under way; on the great continent its two objective
# cities fall within a few turns of their coming, so that at turn 16 most wars were over before their first third;
# with 帝国's alliance's a little sooner than 連邦's, 帝国's side won most games).
BOMBERS_ARRIVE = {'skirmish.map': 28, 'twin_rivers.map': {0: 24, 1: 28}, 'four_shores.map': 16,
                  'great_continent.map': 28, 'campaign_usa_1.map': {1: 10}}
# Maps laid out mirrored so that no side wins by its place: two camps by a half turn round the map's middle, four
# camps by a reflection across the middle column (camps 0 and 3 on the right, 1 and 2 their mirror images on the
# left, so that each alliance gets one camp of every place). Each camp's half is built, then copied onto the other.
MIRRORED = {'skirmish.map', 'twin_rivers.map', 'four_shores.map'}
# The angle of camp 0's capital round the middle where it is not 0.4 (four mirrored camps stand on the diagonals).
FIRST_ANGLE = {'four_shores.map': math.pi / 4}
# Maps won by holding the cities on the front between the camps (…の要衝, neutral at the start) instead of the city
# beside each capital, which keeps its place but no victory label: each entry is a distance from the map's middle
# along the line where the camps meet, 0 for the middle itself, any other a pair of cities mirroring each other.
# The armies fight for the front and replace their losses there.
FRONT_OBJECTIVES = {'twin_rivers.map': [0, 6], 'four_shores.map': [0, 12]}
# Maps where land this many cells wide on either side of the line between two enemy capitals reaches across the sea
# between their shores. On a mirrored map the copied half overwrites the half of the line on its side, so that the
# line alone leaves each shore a cape (the twin rivers' two capes, which stop short of the other island).
LAND_BRIDGES = {'twin_rivers.map': 2, 'skirmish.map': 1}
# Mirrored maps whose necks follow the line between the capitals and its mirror image: each of the two runs whole
# from shore to shore, so that the armies meet on land on either side of the water between them.
WHOLE_NECKS = {'skirmish.map'}
# Maps whose camps' ports stand on the coast nearest the cell this share of the way along the line to the next
# camp's capital instead of nearest their own: on the twin rivers each port lies on its camp's cape, across the
# strait from the enemy's, where the fleets meet from the first turns (with the ports beside the capitals, on the
# far coasts, troops were first lost at a median turn 20-23).
FORWARD_PORTS = {'twin_rivers.map': 0.4}
# The camps of a map whose port is a naval base, where new ships and seaplanes are placed (a plain port only
# takes them in).
NAVAL_PORTS = {}
CAMP_NAMES = ['帝国', '連邦', '英連邦', 'ソビエト', '第三帝国', '中華民国', '北方同盟', '南方連合']


def bomber_turn(name, k, turns):
    # The turn camp k's heavy bombers join on the map (BOMBERS_ARRIVE).
    arrive = BOMBERS_ARRIVE.get(name, max(4, turns // 5))
    return arrive.get(k, max(4, turns // 5)) if isinstance(arrive, dict) else arrive


def troop_name(row):
    # The name the game gives a new troop of the weapon: second name and name, or the name alone when the two
    # pass the 32 bytes of a troop's name.
    second, name = (row[k] if row[k] != '-' else '' for k in ('second', 'name'))
    both = ' '.join(x for x in (second, name) if x)
    return both if len(both.encode('cp932')) <= 32 else (name or second)


def load_weapons(data):
    weapons = {}
    header = None
    for line in open(os.path.join(data, 'weapon.tsv'), encoding='utf-8'):
        if line.startswith('#') or not line.strip():
            continue
        cells = line.rstrip('\n').split('\t')
        if header is None:
            header = cells
            continue
        row = dict(zip(header, cells))
        init = int(row['init'])
        arms = row['set%d' % init].split('/')
        weapons[int(row['id'])] = {
            'name': troop_name(row), 'machines': int(row['machines']), 'strength': int(row['strength']), 'set': init,
            'ammo': [int(x) for x in arms[0].split()], 'fuel': int(arms[2]), 'layer': row['layer']}
    return weapons


def neighbour(c, r, d):
    odd = r & 1
    return [(c - 1, r), (c - 1 + odd, r + 1), (c + odd, r + 1), (c + 1, r), (c + odd, r - 1), (c - 1 + odd, r - 1)][d]


def cube(c, r):
    x = c - (r - (r & 1)) // 2
    return x, r, -x - r


def distance(a, b):
    ax, ay, az = cube(*a)
    bx, by, bz = cube(*b)
    return max(abs(ax - bx), abs(ay - by), abs(az - bz))


class Map:
    def __init__(self, name, width, height, seed):
        self.name, self.w, self.h = name, width, height
        self.rng = random.Random(seed)
        n = width * height
        self.terrain = [PLAIN] * n
        self.owner = [0] * n
        self.territory = [0] * n
        self.roads = [0] * n
        self.rails = [0] * n
        self.rivers = [0] * n
        self.extra = {}
        self.labels = []
        self.troops = {}
        self.occupied = set()
        self.armies = {}

    def inside(self, c, r):
        return 0 <= c < self.w and 0 <= r < self.h

    def i(self, c, r):
        return r * self.w + c

    def noise(self, scale):
        gw, gh = self.w // scale + 2, self.h // scale + 2
        grid = [[self.rng.random() for _ in range(gw)] for _ in range(gh)]
        out = []
        for r in range(self.h):
            for c in range(self.w):
                fx, fy = c / scale, r / scale
                x0, y0 = int(fx), int(fy)
                tx, ty = fx - x0, fy - y0
                top = grid[y0][x0] * (1 - tx) + grid[y0][x0 + 1] * tx
                bottom = grid[y0 + 1][x0] * (1 - tx) + grid[y0 + 1][x0 + 1] * tx
                out.append(top * (1 - ty) + bottom * ty)
        return out

    def shape_land(self, centres, land_radius, sea_level=0.42):
        height = self.noise(max(3, self.w // 8))
        moist = self.noise(max(2, self.w // 12))
        for r in range(self.h):
            for c in range(self.w):
                k = self.i(c, r)
                near = min(distance((c, r), p) for p in centres)
                h = height[k] * 0.6 + max(0.0, 1.0 - near / land_radius) * 0.7
                edge = min(c, r, self.w - 1 - c, self.h - 1 - r)
                if edge < 2:
                    h -= 0.3
                if h < sea_level - 0.1:
                    t = SEA
                elif h < sea_level:
                    t = SHALLOW
                elif h > 0.95:
                    t = MOUNT
                elif h > 0.85:
                    t = HILL
                elif moist[k] > 0.72:
                    t = FOREST
                elif moist[k] > 0.6:
                    t = WOOD
                elif moist[k] > 0.5:
                    t = BUSH
                else:
                    t = PLAIN
                self.terrain[k] = t
        for p in centres:
            for r in range(self.h):
                for c in range(self.w):
                    if distance((c, r), p) <= 2:
                        self.terrain[self.i(c, r)] = PLAIN

    def is_land(self, c, r):
        return self.inside(c, r) and self.terrain[self.i(c, r)] not in WATER and self.terrain[self.i(c, r)] not in (PORT, NAVAL_BASE)

    def is_sea(self, c, r):
        return self.inside(c, r) and self.terrain[self.i(c, r)] in WATER

    def walk(self, a, b):
        path = [a]
        c, r = a
        while (c, r) != b and len(path) < self.w * self.h:
            best = None
            for d in range(6):
                n = neighbour(c, r, d)
                if self.inside(*n) and (best is None or distance(n, b) < distance(best[0], b)):
                    best = (n, d)
            c, r = best[0]
            path.append((c, r))
        return path

    def link(self, layer, path, stop_at_sea=True):
        for a, b in zip(path, path[1:]):
            if stop_at_sea and (self.is_sea(*a) or self.is_sea(*b)):
                return
            for d in range(6):
                if neighbour(a[0], a[1], d) == b:
                    layer[self.i(*a)] |= 1 << d
                    layer[self.i(*b)] |= 1 << ((d + 3) % 6)

    def river(self, start, end):
        path = self.walk(start, end)
        for k, p in enumerate(path):
            if self.is_sea(*p) or self.terrain[self.i(*p)] >= CAPITAL:
                path = path[:k]
                break
        self.link(self.rivers, path)
        if len(path) == 1:
            self.rivers[self.i(*path[0])] |= 1

    def road(self, a, b, rail=False):
        path = self.walk(a, b)
        self.link(self.roads, path)
        if rail:
            self.link(self.rails, path)
        for p in path[1:-1]:
            k = self.i(*p)
            if self.rivers[k] and self.terrain[k] < CAPITAL and self.roads[k]:
                self.terrain[k] = BRIDGE
                self.rivers[k] = 0
                self.extra[p] = {'shape': 1}

    def place(self, p, terrain, owner, capital=0):
        k = self.i(*p)
        self.terrain[k] = terrain
        self.owner[k] = owner
        self.rivers[k] = 0
        if capital:
            self.extra.setdefault(p, {})['capital'] = capital

    def free_land_near(self, p, radius, avoid, fits=lambda q: True):
        for rad in range(1, radius + 1):
            ring = [(c, r) for r in range(self.h) for c in range(self.w) if distance((c, r), p) == rad]
            self.rng.shuffle(ring)
            for q in ring:
                if self.is_land(*q) and self.terrain[self.i(*q)] < CAPITAL and q not in avoid and fits(q):
                    return q
        return None

    def coast_near(self, p, radius):
        best = None
        for r in range(self.h):
            for c in range(self.w):
                if not self.is_land(c, r) or self.terrain[self.i(c, r)] >= CAPITAL:
                    continue
                if any(self.is_sea(*neighbour(c, r, d)) for d in range(6)):
                    d = distance((c, r), p)
                    if d <= radius and (best is None or d < best[0]):
                        best = (d, (c, r))
        return best[1] if best else None

    def beaches_near(self, p, count, radius):
        # The shallow cells beside open land nearest to p become shoals, where landing ships put in.
        cells = []
        for r in range(self.h):
            for c in range(self.w):
                d = distance((c, r), p)
                if self.terrain[self.i(c, r)] != SHALLOW or d > radius:
                    continue
                if any(self.is_land(*n) and self.terrain[self.i(*n)] < CAPITAL for n in
                       (neighbour(c, r, k) for k in range(6))):
                    cells.append((d, (c, r)))
        for _, (c, r) in sorted(cells)[:count]:
            self.terrain[self.i(c, r)] = SHOAL

    def add_troop(self, country, weapon, p, weapons, arrival=1, stored=False):
        # arrival: the turn the troop comes onto the map (1: it stands there from the start); stored: it starts
        # in the garrison of the building on its cell.
        w = weapons[weapon]
        self.troops.setdefault(country, []).append(
            {'weapon': weapon, 'name': w['name'], 'col': p[0], 'row': p[1], 'set': w['set'], 'fuel': w['fuel'], 'ammo': w['ammo'],
             'strengths': [w['strength']] * w['machines'], 'state': arrival})
        if stored:
            self.troops[country][-1]['flags'] = STORED_FLAG
        self.occupied.add(p)

    def spread(self, start, count, ok):
        seen, queue, out = {start}, [start], []
        while queue and len(out) < count:
            p = queue.pop(0)
            if ok(*p) and p not in self.occupied:
                out.append(p)
            for d in range(6):
                n = neighbour(p[0], p[1], d)
                if self.inside(*n) and n not in seen:
                    seen.add(n)
                    queue.append(n)
        return out


# Maps whose armies are laid out by hand rules rather than massed round the capital, and each camp's share of
# infantry, tanks and artillery there.
DESIGNED_ARMIES = {'great_continent.map'}
GROUND_MIX = [(5, 3, 2), (4, 4, 2), (6, 2, 2), (3, 5, 2), (4, 3, 3), (6, 3, 1), (5, 4, 1), (4, 2, 4)]


def lay_out_army(m, k, capital, buildings, centres, ground, count, weapons):
    # A camp's ground army as a scenario designer sets it: a garrison in each of its towns, a front line of
    # infantry and tanks facing the nearest enemy capital with the guns behind it, and the reserve round the
    # capital. The camp's own mix decides how many of each kind it fields.
    infantry, tanks, guns = GROUND_MIX[k % len(GROUND_MIX)]
    total = infantry + tanks + guns
    kinds = [ground[0]] * (count * infantry // total) + [ground[1]] * (count * tanks // total)
    kinds += [ground[2]] * (count - len(kinds))
    pool = {0: [w for w in kinds if w == ground[0]], 1: [w for w in kinds if w == ground[1]],
            2: [w for w in kinds if w == ground[2]]}

    def take(order):
        for kind in order:
            if pool[kind]:
                return pool[kind].pop()
        return None

    land = lambda c, r: m.is_land(c, r)
    # Garrisons: two troops in and beside each of the camp's buildings, infantry first.
    for place in buildings:
        if place is None:
            continue
        for q in m.spread(place, 2, land):
            w = take((0, 2, 1))
            if w:
                m.add_troop(k, w, q, weapons)
    # The front: land cells a third of the way to the nearest enemy capital, across the line between them.
    enemy = min((c for j, c in enumerate(centres) if j != k), key=lambda c: distance(c, capital))
    span = distance(capital, enemy)
    front = [(c, r) for r in range(m.h) for c in range(m.w)
             if land(c, r) and (c, r) not in m.occupied and m.terrain[m.i(c, r)] < CAPITAL
             and abs(distance((c, r), capital) - span // 3) <= 1 and distance((c, r), enemy) < span]
    front.sort(key=lambda q: distance(q, enemy))
    line = front[:len(pool[0]) // 2 + len(pool[1]) * 2 // 3]
    for n, q in enumerate(line):
        w = take((1, 0) if n % 3 == 0 else (0, 1))
        if w:
            m.add_troop(k, w, q, weapons)
    # The guns a step behind the front.
    behind = [(c, r) for r in range(m.h) for c in range(m.w)
              if land(c, r) and (c, r) not in m.occupied and m.terrain[m.i(c, r)] < CAPITAL
              and distance((c, r), capital) == max(2, span // 3 - 2) and distance((c, r), enemy) < span]
    behind.sort(key=lambda q: distance(q, enemy))
    for q in behind[:len(pool[2]) * 2 // 3]:
        m.add_troop(k, take((2,)), q, weapons)
    # The reserve round the capital.
    rest = [w for kind in (0, 1, 2) for w in pool[kind]]
    for w, q in zip(rest, m.spread(capital, len(rest), land)):
        m.add_troop(k, w, q, weapons)


def build(name, title, width, height, seed, camps, troop_mix, alliances, turns, neutral_cities, extra_text):
    m = Map(name, width, height, seed)
    cx, cy = width / 2, height / 2
    centres = []
    for k in range(camps):
        angle = 2 * math.pi * k / camps + FIRST_ANGLE.get(name, 0.4)
        centres.append((int(cx + math.cos(angle) * width * 0.33), int(cy + math.sin(angle) * height * 0.33)))
    if name in MIRRORED:
        centres = [centres[k] if mirror_source(camps, k) else mirror_cell(m, camps, centres[mirror_camp(camps, k)])
                   for k in range(camps)]
    m.centres = centres
    m.shape_land(centres, land_radius=max(5, width // 4))
    if name in LAND_BRIDGES:
        line = m.walk(centres[0], centres[1])
        if name in WHOLE_NECKS:
            # The walk takes the first of equal steps, so its two halves differ: the neck follows it and its mirror
            # image, which the copied half then keeps whole.
            line += [mirror_cell(m, camps, q) for q in line]
        for r in range(height):
            for c in range(width):
                if m.is_sea(c, r) and min(distance((c, r), p) for p in line) <= LAND_BRIDGES[name]:
                    m.terrain[m.i(c, r)] = PLAIN
    weapons = m.weapons
    camp_data = []
    garrisons = {}  # camp: further buildings it holds and garrisons
    def forward(k, share):
        # The cell this share of the way along the line from camp k's capital to the next camp's.
        line = m.walk(centres[k], centres[(k + 1) % camps])
        return line[int(len(line) * share)]

    for k, p in enumerate(centres):
        o = k + 1
        m.place(p, CAPITAL, o, capital=1)
        factory = m.free_land_near(p, 3, set())
        m.place(factory, FACTORY, o)
        air = m.free_land_near(p, 4, {factory})
        m.place(air, AIRBASE, o)
        # A labelled city stays off the capital's row: its label and the capital's name are both drawn centred on
        # their hex's row, and the wider label would run under the name.
        labelled = name not in ROAD_OBJECTIVES
        city = m.free_land_near(p, max(4, width // 10), {factory, air}, lambda q: not labelled or q[1] != p[1])
        m.place(city, MID_CITY, o, capital=2)
        port = m.coast_near(forward(k, FORWARD_PORTS[name]) if name in FORWARD_PORTS else p, width)
        if port:
            m.place(port, NAVAL_BASE if k in NAVAL_PORTS.get(name, ()) else PORT, o)
        camp_data.append((p, factory, air, city, port))
        # The victory objective is the city beside the capital: the capital itself shows its country's name.
        if labelled and name not in FRONT_OBJECTIVES:
            m.labels.append((CAMP_NAMES[k] + 'の要衝', city, 1))
    for k in range(neutral_cities):
        q = (m.rng.randrange(3, width - 3), m.rng.randrange(3, height - 3))
        if m.is_land(*q) and m.terrain[m.i(*q)] < CAPITAL and min(distance(q, c) for c in centres) > 3:
            m.place(q, SMALL_CITY if k % 2 else BIG_CITY, 0)
            m.labels.append(('中立都市%d' % (k + 1), q, 0))
    for n, q in enumerate(front_cells(m, camps, alliances, FRONT_OBJECTIVES.get(name, []))):
        m.place(q, BIG_CITY, 0)
        m.labels.append(('前線の要衝%d' % (n + 1), q, 1))
    # Where many camps fight, the objectives are cities on the roads between neighbouring capitals of either
    # alliance, each held at the start by one of the two camps.
    objectives = 0
    for a, b, holder, objective in ROAD_OBJECTIVES.get(name, []):
        path = [q for q in m.walk(centres[a], centres[b]) if m.is_land(*q) and m.terrain[m.i(*q)] < CAPITAL]
        near = OBJECTIVE_SHARE * distance(centres[a], centres[b])
        q = min(path, key=lambda q: abs(distance(q, centres[holder]) - near))
        m.place(q, BIG_CITY, holder + 1)
        garrisons.setdefault(holder, []).extend([q] * (OBJECTIVE_GARRISON // 2))
        if objective:
            objectives += 1
            m.labels.append(('決戦都市%d' % objectives, q, 1))
    if name in SUPPLY_TOWNS:
        for k, p in enumerate(centres):
            for other in (centres[(k + 1) % camps], centres[(k - 1) % camps]):
                path = m.walk(p, other)
                q = path[len(path) // 4]
                if m.is_land(*q) and m.terrain[m.i(*q)] < CAPITAL:
                    m.place(q, SMALL_CITY, k + 1)
    for q in TOWNS.get(name, []):
        m.place(q, SMALL_CITY, 0)
        m.labels.append(('中立の町', q, 0))
    for k in range(max(1, camps // 2 + width // 40)):
        a = centres[k % camps]
        b = centres[(k + 1) % camps]
        mid = ((a[0] + b[0]) // 2 + m.rng.randrange(-3, 4), (a[1] + b[1]) // 2 + m.rng.randrange(-3, 4))
        m.river(mid, (m.rng.choice([1, width - 2]), m.rng.randrange(2, height - 2)))
    for k, (p, factory, air, city, port) in enumerate(camp_data):
        m.road(p, city)
        m.road(p, factory, rail=True)
        m.road(p, air)
        if port:
            m.road(p, port)
        m.road(p, centres[(k + 1) % camps])
    for r in range(height):
        for c in range(width):
            if m.is_sea(c, r):
                continue
            d = [distance((c, r), q) for q in centres]
            best = min(range(camps), key=lambda k: (d[k], k))
            if d[best] <= max(4, width // (2 if camps <= 2 else 4)):
                m.territory[m.i(c, r)] = best + 1
    if camps == 2 or name in MIRRORED or name in LANDING_SHIPS:
        # The camps cross the sea to each other's shore: beaches below each capital, a landing ship each.
        for p in centres:
            m.beaches_near(p, 3, max(6, width // 4))
    if camps > 2 and name in MIRRORED:
        # Across the water from its mirror image, each camp's shore facing that enemy gets beaches too.
        for k, p in enumerate(centres):
            enemy = centres[mirror_camp(camps, k)]
            shore = [(distance(q, enemy), q) for r in range(height) for q in ((c, r) for c in range(width))
                     if m.territory[m.i(*q)] == k + 1 and m.is_land(*q)
                     and any(m.is_sea(*neighbour(q[0], q[1], d)) for d in range(6))]
            if shore:
                m.beaches_near(min(shore)[1], 3, 4)
    for k, (p, factory, air, city, port) in enumerate(camp_data):
        army = list(ARMY[k % 6] if camps > 2 else ARMY[k])
        landing = True
        if k in LANDING_SHIPS.get(name, {}):
            army[6] = LANDING_SHIPS[name][k]
        elif camps == 2:
            army[6] = LANDING_SHIPS['four_shores.map'][k]
        else:
            landing = False
        m.armies[k] = army
        ground = [army[0], army[1], army[2]]
        air_w = [army[3], army[4]]
        sea_w = [army[5], army[6]]
        want_ground, want_air, want_sea = troop_mix
        # The heavy bombers join the air force as reinforcements, so that no capital falls to a raid in the first
        # turns; fighters hold the airfield until then.
        bombers_arrive = bomber_turn(name, k, turns)
        if name in DESIGNED_ARMIES:
            lay_out_army(m, k, p, camp_data[k][1:] + tuple(garrisons.get(k, [])), centres, ground, troop_mix[0],
                         weapons)
        else:
            for n, q in enumerate(m.spread(p, want_ground, lambda c, r: m.is_land(c, r))):
                m.add_troop(k, ground[n % 3], q, weapons)
        for n, q in enumerate(m.spread(air, want_air, lambda c, r: m.is_land(c, r))):
            m.add_troop(k, air_w[n % 2], q, weapons, bombers_arrive if n % 2 else 1)
        if port:
            for n, q in enumerate(m.spread(port, want_sea, lambda c, r: m.is_sea(c, r))):
                if n % 2 and landing and name in LANDING_SHIPS_IN_PORT:
                    m.add_troop(k, sea_w[1], port, weapons, stored=True)
                else:
                    m.add_troop(k, sea_w[n % 2], q, weapons)
    if name in MIRRORED:
        mirror(m, camps, turns)
    place_labels(m)
    return write_source(m, title, camps, alliances, turns, extra_text)


# The map draws a label centred on its hex after the cells, 7 pixels a byte at its smaller size, over hexes 32
# pixels wide: a label covers its hex and, when wider than a hex, the hexes beside it on its row.
LABEL_PIXELS_PER_BYTE, HEX_PIXELS = 7, 32


def label_span(text):
    return max(0, (len(text.encode('cp932')) * LABEL_PIXELS_PER_BYTE - HEX_PIXELS + HEX_PIXELS - 1) // (2 * HEX_PIXELS))


def place_labels(m):
    # A victory label stays on its building (the game counts the building under it). A name label stands on the
    # cell near its building whose row, as far as the text runs, covers the fewest buildings, troops and roads,
    # above the building where that is as clear.
    troops = {(t['col'], t['row']) for camp in m.troops.values() for t in camp}
    buildings = {(c, r) for r in range(m.h) for c in range(m.w) if m.terrain[m.i(c, r)] >= CAPITAL}
    fixed = [(p, label_span(text)) for text, p, victory in m.labels if victory]

    def cost(q, span):
        covered = [(q[0] + d, q[1]) for d in range(-span, span + 1)]
        if not m.inside(*q) or any(abs(q[1] - p[1]) <= 0 and abs(q[0] - p[0]) <= span + s + 1 for p, s in fixed):
            return None
        return sum(10 * (x in buildings) + 3 * (x in troops) + (m.inside(*x) and m.roads[m.i(*x)] > 0)
                   for x in covered if m.inside(*x))

    placed = []
    for text, p, victory in m.labels:
        if not victory:
            span = label_span(text)
            spots = []
            for d in range(6):
                q = neighbour(p[0], p[1], d)
                c = cost(q, span)
                if c is not None and q not in [x for _, x, _ in placed]:
                    spots.append((c, 0 if d in (4, 5) else 1, d, q))
            if spots:
                p = min(spots)[3]
            fixed.append((p, span))
        placed.append((text, p, victory))
    m.labels = placed


def front_cells(m, camps, alliances, offsets):
    # The land cells where neighbouring enemy capitals meet (as near the one as the other), the given distances
    # from the middle of the map, each with its mirror image.
    middle = (m.w // 2, m.h // 2)
    meet = set()
    for a in range(camps):
        for b in range(camps):
            if a < b and not allied(alliances, a, b) and distance(m.centres[a], m.centres[b]) == min(
                    distance(m.centres[a], m.centres[j]) for j in range(camps) if not allied(alliances, a, j)):
                meet |= {(c, r) for r in range(m.h) for c in range(m.w)
                         if abs(distance((c, r), m.centres[a]) - distance((c, r), m.centres[b])) <= 1}
    ways = sorted(q for q in meet if m.is_land(*q) and m.terrain[m.i(*q)] < CAPITAL
                  and min(distance(q, c) for c in m.centres) > 3 and q not in TOWNS.get(m.name, [])
                  and (m.name not in MIRRORED or distance(q, mirror_cell(m, camps, q)) not in (1, 2)))
    cells = []
    for offset in offsets:
        free = [q for q in ways if all(distance(q, x) > 2 for x in cells)]
        if not free:
            break
        q = min(free, key=lambda q: (abs(distance(q, middle) - offset), q))
        cells.append(q)
        if m.name in MIRRORED and mirror_cell(m, camps, q) not in cells:
            cells.append(mirror_cell(m, camps, q))
    return cells


def allied(alliances, a, b):
    return a == b or any(a in group and b in group for group in alliances)


def mirror_cell(m, camps, p):
    # Two camps: a half turn round the middle (an exact hex symmetry on a map of even height). More camps: a
    # reflection across the middle column (odd rows stand half a hex to the right).
    c, r = p
    if camps == 2:
        return m.w - 1 - c, m.h - 1 - r
    return (m.w - 1 - c if r % 2 == 0 else m.w - 2 - c), r


def mirror_camp(camps, k):
    return 1 - k if camps == 2 else k ^ 1 if k < 2 else 5 - k


def mirror_source(camps, k):
    return k == 0 if camps == 2 else k in (0, 3)


def mirror_direction(camps, d):
    return (d + 3) % 6 if camps == 2 else [3, 2, 1, 0, 5, 4][d]


def mirror(m, camps, turns):
    # Copies the half of the map that holds the source camps onto the other half, camp for camp.
    def source(p):
        q = mirror_cell(m, camps, p)
        if camps == 2:
            return p <= q if distance(p, m.centres[0]) == distance(p, m.centres[1]) else \
                distance(p, m.centres[0]) < distance(p, m.centres[1])
        return p[0] >= q[0]

    camp = lambda owner: mirror_camp(camps, owner - 1) + 1 if owner else 0
    for r in range(m.h):
        for c in range(m.w):
            q = mirror_cell(m, camps, (c, r))
            if source((c, r)) or not m.inside(*q):
                continue
            k, j = m.i(c, r), m.i(*q)
            m.terrain[k] = m.terrain[j]
            m.owner[k] = camp(m.owner[j])
            m.territory[k] = camp(m.territory[j])
            for layer in (m.roads, m.rails, m.rivers):
                layer[k] = sum(1 << mirror_direction(camps, d) for d in range(6) if layer[j] >> d & 1)
            m.extra.pop((c, r), None)
            if q in m.extra:
                m.extra[(c, r)] = dict(m.extra[q])
    # Links that cross the middle are made two-way.
    for layer in (m.roads, m.rails, m.rivers):
        for r in range(m.h):
            for c in range(m.w):
                for d in range(6):
                    n = neighbour(c, r, d)
                    if layer[m.i(c, r)] >> d & 1 and m.inside(*n):
                        layer[m.i(*n)] |= 1 << ((d + 3) % 6)
    labels = [x for x in m.labels if source(x[1])]
    for text, p, victory in list(labels):
        for k in range(camps):
            text = text.replace(CAMP_NAMES[k], '%' + str(k))
        for k in range(camps):
            text = text.replace('%' + str(k), CAMP_NAMES[mirror_camp(camps, k)])
        if mirror_cell(m, camps, p) != p:
            labels.append((text, mirror_cell(m, camps, p), victory))
    numbers = {}
    m.labels = []
    for text, p, victory in labels:
        for prefix in ('中立都市', '前線の要衝'):
            if text.startswith(prefix):
                numbers[prefix] = numbers.get(prefix, 0) + 1
                text = prefix + str(numbers[prefix])
        m.labels.append((text, p, victory))
    for k in range(camps):
        if not mirror_source(camps, k):
            continue
        j = mirror_camp(camps, k)
        m.troops[j] = []
        for t in m.troops.get(k, []):
            weapon = m.armies[j][m.armies[k].index(t['weapon'])]
            w = m.weapons[weapon]
            m.troops[j].append(dict(t, weapon=weapon, name=w['name'], set=w['set'], fuel=w['fuel'], ammo=w['ammo'],
                                    strengths=[w['strength']] * w['machines']))
            m.troops[j][-1]['col'], m.troops[j][-1]['row'] = mirror_cell(m, camps, (t['col'], t['row']))
            # The bombers, the only reinforcements, come on the copied camp's own turn.
            if t['state'] != 1:
                m.troops[j][-1]['state'] = bomber_turn(m.name, j, turns)


def troop_limit(name, k):
    limit = TROOP_LIMIT.get(name, 250)
    return limit.get(k, 250) if isinstance(limit, dict) else limit


def write_source(m, title, camps, alliances, turns, extra_text):
    out = ['halvoran-map 6', '', '[header]']
    out += ['turns %d' % turns, 'name "%s"' % title, 'width %d' % m.w, 'height %d' % m.h, 'slot 1',
            'great-victory %d' % (turns * 2 // 3), 'year 1942', 'month 7', 'day 1', 'climate 1', 'allied-serves 1',
            'allied-refits 1', 'allied-admits 1']
    world_x, world_y = WORLD_PLACES[m.name]
    out += ['', '[map-text]', 'world-x %d' % world_x, 'world-y %d' % world_y]
    out += ['', '[text title]', '|' + title, '', '[text briefing]'] + ['|' + line for line in extra_text]
    out += ['', '[text paragraph1]', '|' + VICTORY_TEXTS.get(m.name, VICTORY_TEXT),
            '|%dターン目までの勝利は大勝利となる。' % (turns * 2 // 3)]
    out += ['', '[text paragraph2]', '|' + DEFEAT_TEXT]
    out += ['', '[text caption]', '|' + title]
    out += ['', '[countries]']
    for k in range(camps):
        mask = 0
        for group in alliances:
            if k in group:
                for j in group:
                    mask |= 1 << j
        ptype = k % 6 if camps > 2 else k
        money, limit = ECONOMY.get(m.name, (6000, 60))
        money = START_MONEY.get(m.name, {}).get(k, money)
        # A single map gives camp 0 to the player; a campaign's stages keep every camp with the computer until the
        # campaign's own set-up gives the player's side.
        participation = 1 if k == 0 and m.name in SINGLE_MAPS else 2
        out.append('country %d name="%s" policy=%d participation=%d alliance=%d type=%d anthem=%d troop-limit=%d '
                   'money=%d production-limit=%d money-cap=99999 fuel=%d fuel-cap=99999'
                   % (k, CAMP_NAMES[k], k % 3, participation, mask, ptype, k, troop_limit(m.name, k), money,
                      limit, FUEL.get(m.name, 4000)))
    out += ['', '[legend]']
    used = sorted(set(m.terrain))
    for t in used:
        out.append('%s %s %d' % (CODES[t], NAMES[t], TILES.get(t, t)))
    out += ['', '[terrain]']
    for r in range(m.h):
        out.append(''.join(CODES[m.terrain[m.i(c, r)]] for c in range(m.w)))
    for title_, layer, digits in [('owners', m.owner, 1), ('territory', m.territory, 1), ('roads', m.roads, 2),
                                  ('rails', m.rails, 2), ('rivers', m.rivers, 2)]:
        if not any(layer):
            continue
        out += ['', '[%s]' % title_]
        for r in range(m.h):
            row = ''
            for c in range(m.w):
                v = layer[m.i(c, r)]
                row += ('.' if v == 0 else str(v)) if digits == 1 else ('..' if v == 0 else '%02x' % v)
            out.append(row)
    out += ['', '[cells]']
    for (c, r), fields in sorted(m.extra.items(), key=lambda x: (x[0][1], x[0][0])):
        out.append('cell %d %d ' % (c, r) + ' '.join('%s=%d' % kv for kv in sorted(fields.items())))
    out += ['', '[labels]']
    for n, (text, p, victory) in enumerate(m.labels):
        out.append('label %d col=%d row=%d victory=%d text="%s"' % (n, p[0], p[1], victory, text))
    out += ['', '[troops]']
    for country in sorted(m.troops):
        for slot, t in enumerate(m.troops[country]):
            flags = ' flags=%d' % t['flags'] if t.get('flags') else ''
            out.append('troop %d %d weapon=%d col=%d row=%d state=%d set=%d strengths=%s fuel=%d ammo=%s%s name="%s"'
                       % (country, slot, t['weapon'], t['col'], t['row'], t['state'], t['set'],
                          ','.join(map(str, t['strengths'])), t['fuel'], ','.join(map(str, t['ammo'])), flags,
                          t['name']))
    return '\n'.join(out) + '\n'


# Where each map's mark stands on the world map of the map details (clear of the text panel).
WORLD_PLACES = {
    'skirmish.map': (560, 560), 'twin_rivers.map': (1040, 1010), 'four_shores.map': (1400, 760),
    'great_continent.map': (1760, 640), 'campaign_jpn_0.map': (1560, 260), 'campaign_jpn_1.map': (1330, 420),
    'campaign_jpn_2.map': (980, 620), 'campaign_jpn_3.map': (720, 240), 'campaign_usa_0.map': (400, 920),
    'campaign_usa_1.map': (860, 1120), 'campaign_usa_2.map': (1240, 820), 'campaign_usa_3.map': (1500, 300),
}
# The briefing's victory and defeat conditions, as the victory rules decide a game: every victory label held, or
# every camp outside the alliance eliminated (its capital taken or its troops destroyed); a camp is out when it
# loses its capital or its last troop.
VICTORY_TEXT = '全要衝の確保、または敵陣営の首都占領か部隊の全滅。'
DEFEAT_TEXT = '自陣営の首都を失うか、自陣営の部隊がすべて撃破される。'
# Maps whose victory labels have a name of their own.
VICTORY_TEXTS = {'great_continent.map': '南北二つの決戦都市の確保、または敵陣営の首都占領か部隊の全滅。'}

MAPS = [
    # file, title, width, height, seed, camps, (ground, air, sea) per camp, alliances, turns, neutral cities
    ('skirmish.map', '小さな海峡', 24, 20, 11, 2, (3, 5, 2), [], 50, 2,
     ['海峡を挟む二つの島を二本の地峡が結ぶ。', '地峡を越えて敵の要衝を奪え。']),
    ('twin_rivers.map', '双河の戦線', 56, 48, 23, 2, (24, 8, 6), [], 80, 6,
     ['二つの島から延びる岬が海峡を挟んで向き合う。', '両岬の四つの前線の要衝をすべて確保せよ。']),
    ('four_shores.map', '四つの岸辺', 72, 64, 37, 4, (22, 8, 8), [[0, 2], [1, 3]], 75, 10,
     ['内海を囲む四つの国が二つの同盟に分かれて戦う。', '内海に臨む三つの前線の要衝をすべて確保せよ。']),
    ('great_continent.map', '大陸決戦', 128, 128, 59, 8, (90, 30, 20), [[0, 2, 4, 6], [1, 3, 5, 7]], 80, 24,
     ['八つの国が二つの陣営に分かれて大陸の覇権を争う。', '南北の街道の二つの決戦都市をともに確保せよ。']),
]


SINGLE_MAPS = {entry[0] for entry in MAPS}


def main():
    data = sys.argv[1]
    weapons = load_weapons(data)
    Map.weapons = weapons
    for name, title, w, h, seed, camps, mix, alliances, turns, neutral, text in MAPS:
        source = build(name, title, w, h, seed, camps, mix, alliances, turns, neutral, text)
        with open(os.path.join(data, 'maps', name.replace('.map', '.txt')), 'w', encoding='utf-8') as f:
            f.write(source)


if __name__ == '__main__':
    main()
