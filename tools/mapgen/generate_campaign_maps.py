#!/usr/bin/env python3
# Writes the stage maps of the two bundled campaigns into data/maps/ from fixed seeds (deterministic), with the
# cells, troops and source form of generate_maps.py; halvoran-mapc compiles them. Usage:
# generate_campaign_maps.py <data folder>. The committed sources are this output passed once through
# "halvoran-mapc compile" and "halvoran-mapc view".
#
# Every stage is laid out as a scenario designer sets a fair fight between two camps: the map is point-symmetric
# (the second camp's half is the first camp's turned by half a circle, cells, buildings and troops alike), so that
# neither camp wins by its place on the map. Each camp's home land lies round its capital; a neck of land joins
# the two across the middle of the map, with a bay of sea on either side of it (the water between the camps, where
# the fleets meet and the landing ships cross to the beaches below the other capital). On the neck each camp holds
# a building (a large city on most stages), its victory objective: a camp wins by holding both (or by taking the
# other capital), so the armies meet on the way between the capitals and each stands between the enemy and its own
# capital.
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_maps as gm  # noqa: E402

# The shape and economy of a stage. neck: half-width of the land between the camps; home: radius of each camp's
# home land; gap: how far each camp's objective stands short of the middle of the neck; woods: how much of the land
# is wooded (moisture threshold shift, higher = more forest); bombers: the turn the heavy bombers join; money, troops,
# limit: each camp's starting money, the troops it may field at once and its production limit, each a pair where the
# two camps' differ. The production limit lasts the stage, so that a camp still fighting replaces its losses to the
# end; the troop limit holds each army to a size the stage's land can fight out, and a campaign side deploys the
# troops it carried only up to it (the rest wait in the pool), so that a later stage's other camp, which starts with
# its own troops and buys up to its limit, meets a carried army of its own size. garrison: ground troops standing in
# and round each objective at the start (the rest stand round the capital). middle: pairs of neutral towns beside
# the middle of the neck, between the objectives, which the armies contest through the stage. objective: the
# objectives' building (a large city unless a stage names another).
DEFAULT_DESIGN = {'neck': 3, 'home': 8, 'gap': 6, 'woods': 0.0, 'bombers': 9, 'money': 3000, 'limit': 300,
                  'troops': 36, 'garrison': 3, 'middle': 0, 'objective': gm.BIG_CITY}

STAGES = [
    # file, title, width, height, seed, (ground, air, sea) per camp, turns, neutral town pairs, start date, briefing,
    # design (changes from DEFAULT_DESIGN)
    # The first stages: a campaign's funds start with its first map's money, so these give a war chest that pays the
    # army bought before the map, and the troop limit keeps most of that army in the pool, where it needs no refit:
    # a tenth of the money left at the end then pays the refit of the troops that fought and a development. The
    # armies stand at their troop limits from the first turns and lose troops mostly at sea, where the ships they
    # buy meet: a larger limit (more ships) and objectives deeper on the neck (the fights come later in the stage)
    # keep more of the camps still fighting buying after half. 反攻の浜辺's larger war chest pays the refit of its
    # larger army after a lost map. The heavy bombers join after half the stage, when the armies stood full.
    # Neutral towns in the middle of the neck, which both armies contest, bring fights that cost troops nearly every
    # turn between the objectives: without them most games still in play after half bought nothing after it.
    ('campaign_jpn_0.map', '南洋の門', 32, 26, 101, (6, 3, 2), 24, 1, (1942, 1, 10),
     ['南方資源地帯への入口を押さえる。', '連邦の前進基地を攻略し、首都を占領せよ。'],
     {'money': 20000, 'troops': 24, 'bombers': 13, 'gap': 8, 'middle': 3}),
    ('campaign_jpn_1.map', '珊瑚の海', 36, 30, 402, (7, 6, 3), 30, 2, (1942, 5, 1),
     ['珊瑚の海で連邦艦隊が反撃の構えを見せている。', '制海権を確保し、敵の拠点を奪え。'],
     # On the narrow neck the armies stood full at 36 troops, and at 48 before half the stage: here they grow with
     # their income past it, so that the camps still fighting then go on buying. 帝国, whose cheaper troops filled
     # the same limit four turns sooner, starts with no money and may field more; two turns more and a third heavy
     # bomber a camp decide more of the games in which the larger armies stand.
     {'neck': 2, 'troops': (80, 70), 'money': (0, 2000)}),
    ('campaign_jpn_2.map', '最後の環礁', 40, 34, 107, (8, 8, 3), 30, 2, (1942, 9, 1),
     ['連邦最後の拠点となる環礁へ進攻する。', 'この戦いに勝てば南方の戦いは終わる。'],
     # Armies of 36 stood full from turn 5 with money to spare: each camp starts with 1000 and may field 80, so
     # that its army grows with its income past half the stage. With larger armies more games stood undecided to
     # the end: four heavy bombers a camp (with four fighters) joining at turn 13 decide most of them. A won stage
     # ends the campaign, so the side carries these bombers on only after a loss, into the defence of 本土防衛線.
     # The heavy bombers a campaign carries here from its earlier maps flattened a large city on the stage's first
     # turns and so won it: the objectives are fortresses, which stand longer under bombs and yield no income. 帝国,
     # whose early wins that takes away, starts with more money.
     {'home': 9, 'troops': 80, 'money': (2500, 1000), 'bombers': 13, 'objective': gm.FORTRESS}),
    ('campaign_jpn_3.map', '本土防衛線', 30, 26, 312, (7, 6, 2), 28, 1, (1942, 7, 1),
     ['敗退した部隊を立て直し、地峡の防衛線を守り抜け。', '要衝か首都を失えば作戦は終わる。'],
     # On its home line the defender fields more than the invader brings, and starts with more money. The armies
     # grow with their income to about half the stage, and three heavy bombers a camp raid from turn 12, so that the
     # camps still fighting lose troops and buy them again; four turns more decide more of the games that stand. A
     # fourth bomber decided more, but the side carries its bombers into 珊瑚の海 after a held line, and there they
     # flatten the other camp's objective on its first turns.
     {'woods': 0.05, 'troops': (64, 58), 'money': (1500, 300), 'bombers': 12}),
    ('campaign_usa_0.map', '反攻の浜辺', 32, 26, 401, (6, 3, 2), 24, 1, (1942, 8, 7),
     ['帝国軍が築いた島の飛行場を奪回する。', '上陸部隊を支援し、敵の首都を占領せよ。'],
     # 連邦's stronger weapons won two games in three with equal numbers; the contested towns in the middle favour
     # 帝国, which moves first and reaches them first, so 帝国 fields three troops fewer than 連邦 (whose carried
     # army, in the campaign, won a third of its first maps with one troop fewer). The objectives stand a cell
     # nearer the middle, so that the longer fights round the towns still decide most games.
     {'money': 24000, 'troops': (25, 28), 'bombers': 13, 'gap': 7, 'middle': 3}),
    ('campaign_usa_1.map', '密林の島', 36, 30, 402, (7, 4, 3), 28, 2, (1943, 1, 15),
     ['密林に覆われた島で帝国軍が抵抗を続けている。', '補給線を断ち、島の拠点をすべて奪え。'],
     # 連邦's stronger weapons field fewer troops than 帝国's, which won most games with equal numbers; armies that
     # grow with their income past half the stage go on buying, and the heavy bombers joining after it cost troops
     # bought again.
     {'woods': 0.12, 'troops': (48, 40), 'money': 2000, 'bombers': 15}),
    ('campaign_usa_2.map', '帝国の門', 40, 34, 303, (8, 4, 3), 30, 2, (1943, 6, 1),
     ['帝国本土へ至る最後の門が目の前にある。', '地峡を進んで帝国の要衝を奪い、門を開け。'],
     # The objectives stand deeper on the neck, farther from the other camp's airfield, where a carried army lands,
     # but not so deep that the armies meet late and lose few troops to buy again.
     {'home': 9, 'troops': (40, 32), 'gap': 8}),
    ('campaign_usa_3.map', '撤退の海峡', 30, 26, 402, (7, 3, 2), 24, 1, (1942, 11, 1),
     ['攻勢は失敗した。海峡を守り、再起の時を待て。', '要衝と首都を守り抜けば反攻の機会は再び来る。'],
     # A small land: larger armies stood still on it; 連邦, the defender here, fields a little more. The heavy bombers
     # join after half the stage, when the armies stood full: their raids cost troops bought again.
     {'neck': 2, 'troops': (24, 26), 'gap': 8, 'bombers': 13}),
]

# Each camp's weapons by kind, in the order of generate_maps.KINDS; both camps cross to the other shore by landing
# ship, which stands in place of the transport.
LANDING_SHIP = {0: 1222, 1: 2222}
INFANTRY, TANK, ARTILLERY, FIGHTER, BOMBER, DESTROYER, TRANSPORT = range(7)


def army_of(camp):
    army = list(gm.ARMY[camp])
    army[TRANSPORT] = LANDING_SHIP[camp]
    return army


def hex_line(a, b):
    # The cells on the straight line from a to b, in order.
    ax, ay, az = gm.cube(*a)
    bx, by, bz = gm.cube(*b)
    steps = gm.distance(a, b)
    out = []
    for k in range(steps + 1):
        t = k / max(steps, 1)
        x, y, z = ax + (bx - ax) * t, ay + (by - ay) * t, az + (bz - az) * t
        rx, ry, rz = round(x), round(y), round(z)
        dx, dy, dz = abs(rx - x), abs(ry - y), abs(rz - z)
        if dx > dy and dx > dz:
            rx = -ry - rz
        elif dy > dz:
            ry = -rx - rz
        q = (rx + (ry - (ry & 1)) // 2, ry)
        if q not in out:
            out.append(q)
    return out


class Stage:
    def __init__(self, name, width, height, seed, design):
        self.m = gm.Map(name, width, height, seed)
        self.w, self.h = width, height
        self.design = design
        self.n = width * height

    def mirror(self, p):
        return self.w - 1 - p[0], self.h - 1 - p[1]

    def first_half(self, p):
        # The cells the first camp's half holds: the second half is their mirror image.
        return self.m.i(*p) <= self.n - 1 - self.m.i(*p)

    def shape(self, capital):
        m, d = self.m, self.design
        rng = random.Random(m.rng.random())
        height = m.noise(max(3, self.w // 8))
        moist = m.noise(max(2, self.w // 12))
        other = self.mirror(capital)
        line = hex_line(capital, other)
        neck = line + [q for q in reversed([self.mirror(q) for q in line]) if q not in line]
        for r in range(self.h):
            for c in range(self.w):
                if not self.first_half((c, r)):
                    continue
                k = m.i(c, r)
                ragged = (height[k] - 0.5) * 3
                home = min(gm.distance((c, r), capital), gm.distance((c, r), other))
                way = min(gm.distance((c, r), q) for q in neck)
                edge = min(c, r, self.w - 1 - c, self.h - 1 - r)
                land = edge >= 2 and (home <= d['home'] + ragged or way <= d['neck'] + ragged * 0.5)
                if not land:
                    t = gm.SEA
                elif height[k] > 0.8 and home > 3 and way > 1:
                    t = gm.HILL
                elif moist[k] > 0.72 - d['woods']:
                    t = gm.FOREST
                elif moist[k] > 0.6 - d['woods']:
                    t = gm.WOOD
                elif moist[k] > 0.5 - d['woods'] + rng.random() * 0.05:
                    t = gm.BUSH
                else:
                    t = gm.PLAIN
                if land and gm.distance((c, r), capital) <= 2:
                    t = gm.PLAIN
                m.terrain[k] = t
                m.terrain[self.n - 1 - k] = t
        # Water beside land is shallow.
        for r in range(self.h):
            for c in range(self.w):
                if m.terrain[m.i(c, r)] == gm.SEA and any(
                        m.is_land(*gm.neighbour(c, r, j)) for j in range(6) if m.inside(*gm.neighbour(c, r, j))):
                    m.terrain[m.i(c, r)] = gm.SHALLOW
        return neck

    def building_pair(self, p, terrain, owned, capital=0):
        # A building of the first camp and its mirror image for the second, or two neutral ones.
        self.m.place(p, terrain, 1 if owned else 0, capital)
        self.m.place(self.mirror(p), terrain, 2 if owned else 0, capital)

    def symmetric_layers(self):
        # Roads and rails are drawn from the first camp's side; the mirror turns each side bit by three.
        m = self.m
        for layer in (m.roads, m.rails):
            merged = list(layer)
            for k in range(self.n):
                bits = layer[self.n - 1 - k]
                turned = 0
                for j in range(6):
                    if bits & (1 << j):
                        turned |= 1 << ((j + 3) % 6)
                merged[k] |= turned
            layer[:] = merged

    def troop_pair(self, kind, p, arrival=1):
        m = self.m
        m.add_troop(0, army_of(0)[kind], p, m.weapons, arrival)
        m.add_troop(1, army_of(1)[kind], self.mirror(p), m.weapons, arrival)

    def free(self, p):
        return p not in self.m.occupied and self.mirror(p) not in self.m.occupied and self.mirror(p) != p


def build_stage(name, title, width, height, seed, mix, turns, pairs, text, design):
    st = Stage(name, width, height, seed, design)
    m = st.m
    capital = (round(width * 0.2), round(height * 0.3))
    neck = st.shape(capital)
    middle = neck[len(neck) // 2]
    land = lambda c, r: m.is_land(c, r)
    st.building_pair(capital, gm.CAPITAL, True, capital=1)
    factory = m.free_land_near(capital, 3, set())
    st.building_pair(factory, gm.FACTORY, True)
    air = m.free_land_near(capital, 4, {factory}, lambda q: gm.distance(q, middle) > gm.distance(capital, middle))
    st.building_pair(air, gm.AIRBASE, True)
    city = m.free_land_near(capital, 4, {factory, air}, lambda q: q[1] != capital[1])
    st.building_pair(city, gm.MID_CITY, True, capital=2)
    # The naval base, where new ships and seaplanes enter the map, on the home coast nearest the other capital,
    # on a bay between the camps.
    enemy = st.mirror(capital)
    port = min(((c, r) for r in range(height) for c in range(width)
                if st.first_half((c, r)) and land(c, r) and m.terrain[m.i(c, r)] < gm.CAPITAL
                and gm.distance((c, r), capital) <= design['home'] - 1
                and any(m.is_sea(*gm.neighbour(c, r, j)) for j in range(6))),
               key=lambda q: (gm.distance(q, enemy), q))
    st.building_pair(port, gm.NAVAL_BASE, True)
    # The objective on the neck, a few cells short of the middle.
    front = min((q for q in neck if land(*q) and m.terrain[m.i(*q)] < gm.CAPITAL and st.first_half(q)),
                key=lambda q: (abs(gm.distance(q, middle) - design['gap']), q))
    st.building_pair(front, design['objective'], True)
    m.labels.append(('帝国の要衝', front, 1))
    m.labels.append(('連邦の要衝', st.mirror(front), 1))
    taken = {capital, factory, air, city, port, front}

    def neutral_town(near, radius, apart, keep=lambda q: True):
        # A pair of neutral towns, the first in the first camp's half within radius of near and more than apart
        # cells from every building placed so far.
        q = m.free_land_near(near, radius, taken, lambda q: st.first_half(q) and keep(q)
                             and min(gm.distance(q, t) for t in taken) > apart)
        if q:
            st.building_pair(q, gm.SMALL_CITY, False)
            taken.add(q)

    # Neutral towns off the neck, on each camp's side, within a few turns' march.
    for k in range(pairs):
        neutral_town(front if k % 2 == 0 else capital, design['home'], 2)
    # Neutral towns beside the middle of the neck, between the two objectives, which both armies contest.
    for k in range(design['middle']):
        neutral_town(middle, 5, 1, lambda q: gm.distance(q, st.mirror(q)) > 2)
    for place in (city, air, port, front):
        m.road(capital, place)
    m.road(capital, factory, rail=True)
    m.road(front, middle)
    st.symmetric_layers()
    for r in range(height):
        for c in range(width):
            if m.is_sea(c, r):
                continue
            d0, d1 = gm.distance((c, r), capital), gm.distance((c, r), st.mirror(capital))
            if d0 != d1 and min(d0, d1) <= design['home']:
                m.territory[m.i(c, r)] = 1 if d0 < d1 else 2
    # Beaches on the home coast facing the other camp, below the capital, where the other camp's landing ships put
    # in: the shallow cells beside open land nearest the capital on the side of the bays.
    span = gm.distance(capital, enemy)
    beaches = sorted((gm.distance((c, r), capital), (c, r)) for r in range(height) for c in range(width)
                     if m.terrain[m.i(c, r)] == gm.SHALLOW and gm.distance((c, r), enemy) < span
                     and any(land(*q) and m.terrain[m.i(*q)] < gm.CAPITAL
                             for q in (gm.neighbour(c, r, j) for j in range(6)) if m.inside(*q)))
    for _, q in beaches[:3]:
        m.terrain[m.i(*q)] = gm.SHOAL
        m.terrain[m.i(*st.mirror(q))] = gm.SHOAL
    # The armies: a garrison on the objective, the rest round the capital; the air force at the airfield (the heavy
    # bombers join later); the fleet at the port.
    ground, air_count, sea_count = mix
    kinds = [(INFANTRY, TANK, ARTILLERY)[n % 3] for n in range(ground)]
    at_front = [q for q in m.spread(front, design['garrison'] * 3, land) if st.free(q)][:design['garrison']]
    for kind, q in zip(sorted(kinds[:len(at_front)]), at_front):
        st.troop_pair(kind, q)
    home = [q for q in m.spread(capital, ground * 3, land) if st.free(q)][:ground - len(at_front)]
    for kind, q in zip(kinds[len(at_front):], home):
        st.troop_pair(kind, q)
    for n, q in enumerate([q for q in m.spread(air, air_count * 3, land) if st.free(q)][:air_count]):
        st.troop_pair(BOMBER if n % 2 else FIGHTER, q, design['bombers'] if n % 2 else 1)
    for n, q in enumerate([q for q in m.spread(port, sea_count * 3, m.is_sea) if st.free(q)][:sea_count]):
        st.troop_pair(TRANSPORT if n % 2 else DESTROYER, q)
    return gm.write_source(m, title, 2, [], turns, text)


def main():
    data = sys.argv[1]
    gm.Map.weapons = gm.load_weapons(data)
    for name, title, w, h, seed, mix, turns, pairs, (year, month, day), text, changes in STAGES:
        design = dict(DEFAULT_DESIGN, **changes)
        source = build_stage(name, title, w, h, seed, mix, turns, pairs, text, design)
        source = source.replace('year 1942\nmonth 7\nday 1\n', 'year %d\nmonth %d\nday %d\n' % (year, month, day))
        pair = lambda value: value if isinstance(value, tuple) else (value,) * 2
        limits, troops, money = pair(design['limit']), pair(design['troops']), pair(design['money'])
        source = re.sub(r'^(country (\d) .*)troop-limit=\d+ money=\d+ production-limit=\d+',
                        lambda k: '%stroop-limit=%d money=%d production-limit=%d' % (
                            k.group(1), troops[int(k.group(2))], money[int(k.group(2))], limits[int(k.group(2))]),
                        source, flags=re.M)
        with open(os.path.join(data, 'maps', name.replace('.map', '.txt')), 'w', encoding='utf-8') as f:
            f.write(source)


if __name__ == '__main__':
    main()
