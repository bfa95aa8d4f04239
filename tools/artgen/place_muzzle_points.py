#!/usr/bin/env python3
"""Sets the muzzle and second points of data/lists/unitdata.tsv where the battle figures' guns are drawn.

usage: place_muzzle_points.py RF_FOLDER UNITDATA_TSV

Reads every weapon's figure sheet (RF_FOLDER/NNNN.dat, made by halvoran-artgen) and rewrites the four point
columns of each arm slot, keeping its effect kind and infantry picture set. The points are in the pixels of the
nearest figure (row 0 of the sheet), which the scene scales for the farther rows; every figure faces left.

- Aircraft: the first gun at the top of the engine cowling, the next ones on the wing root and the fuselage
  ahead of the cockpit; bombs, torpedoes and rockets under the belly below the wing.
- Tanks, guns and batteries: the tip of the (first) barrel; the second point is the tip of the raised barrel of
  the second pose, where the sheet has one.
- Ships: the forward turret's barrels for the first gun, the other guns on the turrets and superstructure above
  the deck, torpedoes and depth charges at the hull.
Infantry acts (effect kinds 59-74) are left as they are: their points place the soldiers' own pictures.
"""

import struct
import sys

AIR = {4: (120, 60), 36: (200, 80), 42: (300, 100), 37: (320, 100), 45: (320, 120)}
GROUND = {17: (160, 80), 43: (160, 160), 19: (300, 100), 38: (180, 120), 44: (180, 240), 39: (500, 100),
          41: (500, 100), 40: (500, 160)}
SHIPS = {24: (200, 120), 25: (400, 150), 26: (560, 200), 27: (240, 130)}
INFANTRY_MOTION = 18
DROPS = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 31, 39, 40, 44, 56}
SHIP_TORPEDOES = {36, 37, 38, 41, 57}
SHIP_SMALL_GUNS = {34, 35, 42, 43}


class Sheet:
    def __init__(self, path):
        with open(path, 'rb') as f:
            b = f.read()
        if b[:4] != b'QMRF':
            raise ValueError(path + ': not a battle picture')
        if b[4:5] == b'1':
            self.width, rows = struct.unpack_from('<HH', b, 12)
            start = 16
        else:
            self.width, rows = struct.unpack_from('<HH', b, 4)
            start = 8
        self.height = rows // 2
        half = self.width * self.height
        if start + 4 * half > len(b):
            raise ValueError(path + ': cut short')
        self.mask = struct.unpack_from('<%dH' % half, b, start + 2 * half)

    def opaque(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height and self.mask[y * self.width + x] == 0


class Cell:
    """The opaque pixels of one figure frame, in the frame's own coordinates."""

    def __init__(self, sheet, top, w, h):
        self.w, self.h = w, min(h, sheet.height - top)
        self.pixels = {(x, y) for y in range(self.h) for x in range(w) if sheet.opaque(x, top + y)}
        xs = [p[0] for p in self.pixels] or [0]
        ys = [p[1] for p in self.pixels] or [0]
        self.left, self.right, self.top, self.bottom = min(xs), max(xs), min(ys), max(ys)

    def column(self, x):
        ys = [y for y in range(self.h) if (x, y) in self.pixels]
        return (min(ys), max(ys)) if ys else None

    def nearest(self, x, y, allowed=None):
        best = None
        for p in self.pixels:
            if allowed and not allowed(p):
                continue
            d = (p[0] - x) ** 2 + (p[1] - y) ** 2
            if best is None or d < best[0]:
                best = (d, p)
        return best[1] if best else (int(x), int(y))

    def tip_of_run(self, p):
        """The left end of the opaque run of the row through p: the tip of a barrel pointing left."""
        x, y = p
        while (x - 1, y) in self.pixels:
            x -= 1
        return (x, y)

    def leftmost(self, rows):
        for x in range(self.w):
            for y in rows:
                if (x, y) in self.pixels:
                    return (x, y)
        return (self.left, self.top)


def aircraft_points(cell, kinds):
    width = cell.right - cell.left
    cowl_x = cell.left + round(width * 0.09)
    span = cell.column(cowl_x) or (cell.top, cell.bottom)
    centre = (span[0] + span[1]) // 2
    half = max(1, (span[1] - span[0]) // 2)
    gun_spots = [(cowl_x, span[0] + 1), (cell.left + width * 0.30, centre + half * 0.6),
                 (cell.left + width * 0.20, centre)]
    points, guns = [], 0
    for kind in kinds:
        if kind in DROPS:
            p = cell.nearest(cell.left + width * 0.36, centre + half)
        else:
            p = cell.nearest(*gun_spots[min(guns, len(gun_spots) - 1)])
            guns += 1
        points.append((p, p))
    return points


def barrel_tip(cell):
    """The foremost pixel of the upper half that has air a little below it: a barrel or a launch rack, not the
    front of a hull, a cab or a body, which run on down; the foremost pixel of the upper half for a body with
    nothing on it."""
    height = cell.bottom - cell.top
    reach = max(3, height // 4)

    def overhangs(p):
        x, y = p
        return any((x, v) not in cell.pixels for v in range(y + 1, y + reach + 1))

    upper = [p for p in cell.pixels if p[1] <= cell.top + height // 2]
    barrels = [p for p in upper if overhangs(p)]
    return min(barrels or upper)


def raised_barrel_tip(cell):
    upper = cell.top + (cell.bottom - cell.top) // 2
    return min((p for p in cell.pixels if p[1] <= upper), key=lambda p: (p[0] + p[1], p[1]))


def ground_points(sheet, motion, kinds):
    w, h = GROUND[motion]
    first = Cell(sheet, 0, w, h)
    tip = barrel_tip(first)
    raised = tip
    if motion != 44 and sheet.height > 2 * h:
        raised = raised_barrel_tip(Cell(sheet, h, w, h))
    return [(tip, raised) for _ in kinds]


def deck_row(cell):
    """The first row from the top across which the hull runs for nearly the ship's whole length."""
    length = cell.right - cell.left
    for y in range(cell.top, cell.bottom + 1):
        if sum(1 for x in range(cell.left, cell.right + 1) if (x, y) in cell.pixels) >= length * 0.85:
            return y
    return cell.bottom


def ship_points(sheet, motion, kinds):
    w, h = SHIPS[motion]
    cell = Cell(sheet, 0, w, h)
    deck = deck_row(cell)
    length = cell.right - cell.left
    above = lambda p: p[1] < deck
    # The forward barrels: the foremost pixel of the rows above the bow, the hull's foremost point near the deck.
    bow = cell.leftmost(range(max(cell.top, deck - 12), cell.bottom + 1))
    forward = cell.leftmost(range(cell.top, max(cell.top + 1, bow[1] - 1)))
    gun_spots = [(cell.left + length * 0.22, deck - 8), (cell.left + length * 0.62, deck - 8),
                 (cell.left + length * 0.40, deck - 8)]
    points, guns = [], 0
    for kind in kinds:
        if kind in SHIP_TORPEDOES:
            p = cell.nearest(cell.left + length * 0.45, (deck + cell.bottom) // 2)
        elif kind in SHIP_SMALL_GUNS:
            p = cell.nearest(cell.left + length * 0.45, cell.top + (deck - cell.top) * 0.55, above)
        elif guns == 0:
            p = forward
            guns += 1
        else:
            p = cell.tip_of_run(cell.nearest(*gun_spots[min(guns - 1, len(gun_spots) - 1)], above))
            guns += 1
        points.append((p, p))
    return points


def place(rf, motion, picture, kinds):
    sheet = Sheet('%s/%04d.dat' % (rf, picture))
    if motion in AIR:
        w, h = AIR[motion]
        return aircraft_points(Cell(sheet, 0, w, h), kinds)
    if motion in GROUND:
        return ground_points(sheet, motion, kinds)
    if motion in SHIPS:
        return ship_points(sheet, motion, kinds)
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rf, table = sys.argv[1], sys.argv[2]
    with open(table, encoding='utf-8') as f:
        lines = f.read().split('\n')
    out = []
    for line in lines:
        cells = line.split('\t')
        if line.startswith('#') or len(cells) < 9 or not cells[0].isdigit():
            out.append(line)
            continue
        motion, picture = int(cells[1]), int(cells[2])
        arms = [c.split() if c != '-' else None for c in cells[3:9]]
        slots = [k for k, a in enumerate(arms) if a and not 59 <= int(a[0]) <= 74 and motion != INFANTRY_MOTION]
        points = place(rf, motion, picture, [int(arms[k][0]) for k in slots]) if slots else None
        if points:
            for k, (muzzle, second) in zip(slots, points):
                arms[k] = arms[k][:2] + [str(muzzle[0]), str(muzzle[1]), str(second[0]), str(second[1])]
            cells[3:9] = [' '.join(a) if a else '-' for a in arms]
        out.append('\t'.join(cells))
    with open(table, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))


if __name__ == '__main__':
    main()
