// The rf folder made by the art and sound generators: every figure sheet that the battle unit table names, with
// the frames its motion type reads; every effect, extra and infantry picture by the names the scene loads, large
// enough for the sprites cut from it; backgrounds, masks and strips; the battle sounds of both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/artgen/media_files.h"

using media_files::ParseQmrf;
using media_files::Qmrf;
using media_files::ReadQmrf;

namespace {

const std::string kRf = std::string(HALVORAN_GAME_DIR) + "/rf/";
const std::string kProbeRf = std::string(HALVORAN_GAME_DIR) + "/../probe/rf/";

struct ArmPoints {
  int muzzleX, muzzleY, secondX, secondY;
};

struct UnitRecord {
  int id, motion, picture;
  std::vector<std::pair<int, int>> arms;  // effect kind and infantry picture set of each arm group
  std::vector<ArmPoints> points;          // the muzzle and second point of each arm group
};

// The compiled battle unit table: a 16-byte header and 68-byte records.
std::vector<UnitRecord> UnitTable() {
  const std::string b = media_files::ReadFile(kRf + "unitdata.dat");
  std::vector<UnitRecord> units;
  for (size_t at = 16; at + 68 <= b.size(); at += 68) {
    UnitRecord u{int(media_files::Le(b, at, 2)),
                 int(media_files::Le(b, at + 2, 1)),
                 int(media_files::Le(b, at + 64, 4)),
                 {},
                 {}};
    for (size_t k = 0; k < 6; ++k) {
      const size_t g = at + 4 + 10 * k;
      u.arms.push_back({int(media_files::Le(b, g, 1)), int(media_files::Le(b, g + 1, 1))});
      auto point = [&](size_t offset) { return int(int16_t(media_files::Le(b, g + offset, 2))); };
      u.points.push_back({point(2), point(6), point(4), point(8)});
    }
    units.push_back(u);
  }
  return units;
}

struct Rect {
  int x, y, w, h;
};

// The source rectangles the figure motions cut from a sheet of each motion type; ground sheets hold a second pose
// one frame height below when their colour rows exceed two frame heights.
struct MotionFrames {
  int motion;
  std::vector<Rect> rects;
  int poseStep;  // frame height of the second pose, 0 when the type has none
};

const std::vector<MotionFrames>& Motions() {
  static const std::vector<MotionFrames> table = {
      {4, {{0, 0, 120, 60}, {120, 0, 100, 50}, {120, 50, 80, 40}}, 0},
      {36, {{0, 0, 200, 80}, {200, 0, 166, 66}, {200, 66, 133, 53}}, 0},
      {42, {{0, 0, 300, 100}, {300, 0, 250, 83}, {300, 83, 200, 66}}, 0},
      {37, {{0, 0, 320, 100}, {320, 0, 266, 83}, {320, 83, 213, 66}}, 0},
      {45, {{0, 0, 320, 120}, {320, 0, 266, 100}, {320, 100, 213, 80}}, 0},
      {17, {{0, 0, 160, 80}, {160, 0, 140, 70}, {160, 140, 120, 60}}, 80},
      {18, {{0, 0, 160, 80}, {160, 0, 140, 70}, {160, 140, 120, 60}}, 80},
      {43, {{0, 0, 160, 160}, {160, 0, 140, 140}, {160, 280, 120, 120}}, 160},
      {19, {{0, 0, 300, 100}, {300, 0, 262, 87}, {300, 174, 225, 75}}, 100},
      {38, {{0, 0, 180, 120}, {180, 0, 157, 105}, {180, 210, 135, 90}}, 120},
      {44, {{0, 0, 180, 240}, {180, 0, 157, 210}, {180, 210, 135, 180}}, 0},
      {39, {{0, 0, 500, 100}}, 0},
      {41, {{0, 0, 500, 100}}, 0},
      {40, {{0, 0, 500, 160}}, 0},
      {24, {{0, 0, 200, 120}}, 0},
      {25, {{0, 0, 400, 150}}, 0},
      {26, {{0, 0, 560, 200}}, 0},
      {27, {{0, 0, 240, 130}, {0, 130, 240, 130}, {0, 260, 240, 130}}, 0},
  };
  return table;
}

// The frame height by which the scene computes a figure's opaque box, by motion type.
int FrameHeight(int motion, int colourRows) {
  switch (motion) {
    case 4:
      return 60;
    case 17:
    case 18:
    case 36:
      return 80;
    case 19:
    case 37:
    case 39:
    case 41:
    case 42:
      return 100;
    case 24:
    case 38:
      return 120;
    case 25:
      return 150;
    case 26:
      return 200;
    case 27:
      return 130;
    case 40:
    case 43:
      return 160;
    case 44:
      return 240;
    default:
      return colourRows;
  }
}

void ExpectWellMasked(const Qmrf& q, const std::string& name) {
  size_t opaque = 0, bad = 0;
  for (size_t i = 0; i < q.mask.size(); ++i) {
    if (q.mask[i] == 0)
      ++opaque, bad += q.colour[i] > 0x7FFF;
    else if (q.mask[i] != 0x7FFF || q.colour[i] != 0)
      ++bad;
  }
  EXPECT_EQ(bad, 0u) << name << ": a transparent pixel needs mask 0x7fff and colour 0";
  EXPECT_GT(opaque, 0u) << name << " shows nothing";
}

}  // namespace

TEST(BattlePictures, TheReaderRejectsDamagedFiles) {
  std::string good = std::string("QMRF1") + std::string(7, '\0') + std::string("\x02\x00\x02\x00", 4);
  good += std::string(8, '\0');
  EXPECT_EQ(ParseQmrf(good).width, 2);
  std::string shortHeader = std::string("QMRF0") + std::string("\0\0\0", 3);
  shortHeader[4] = '\x01', shortHeader[5] = 0, shortHeader[6] = 2, shortHeader[7] = 0;
  EXPECT_EQ(ParseQmrf(shortHeader + std::string(4, '\0')).height, 1);
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"empty", ""},
      {"wrong magic", "QMRX" + good.substr(4)},
      {"cut short", good.substr(0, good.size() - 1)},
      {"header only", good.substr(0, 16)},
      {"size past the data", good.substr(0, 12) + std::string("\xff\x00\x02\x00", 4) + good.substr(16)},
      {"odd row count", good.substr(0, 14) + std::string("\x03\x00", 2) + good.substr(16)},
  };
  for (const auto& d : damaged) EXPECT_THROW(ParseQmrf(d.bytes), std::runtime_error) << d.what;
}

TEST(BattlePictures, EveryFigureSheetHoldsTheFramesOfItsMotionType) {
  const auto units = UnitTable();
  ASSERT_GT(units.size(), 100u);
  std::set<int> motionsSeen;
  bool building = false;
  for (const UnitRecord& u : units) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.dat", u.picture);
    SCOPED_TRACE(std::string(name) + " of weapon " + std::to_string(u.id) + ", motion " + std::to_string(u.motion));
    building |= u.id == 2001;
    const MotionFrames* frames = nullptr;
    for (const MotionFrames& m : Motions())
      if (m.motion == u.motion) frames = &m;
    ASSERT_NE(frames, nullptr) << "a motion type without figures";
    motionsSeen.insert(u.motion);
    const Qmrf q = ReadQmrf(kRf + name);
    ExpectWellMasked(q, name);
    EXPECT_GE(q.height, FrameHeight(u.motion, q.height));
    std::vector<Rect> rects = frames->rects;
    if (frames->poseStep) {
      // The scene takes the second pose only from a sheet of more than two frame heights.
      EXPECT_GT(q.height, 2 * frames->poseStep);
      for (const Rect& r : frames->rects) rects.push_back({r.x, r.y + frames->poseStep, r.w, r.h});
    }
    for (const Rect& r : rects) {
      ASSERT_LE(r.x + r.w, q.width) << r.x << "," << r.y;
      ASSERT_LE(r.y + r.h, q.height) << r.x << "," << r.y;
      EXPECT_TRUE(q.AnyOpaque(r.x, r.y, r.w, r.h)) << "empty frame at " << r.x << "," << r.y;
    }
    // The opaque box of the first frame, as the scene computes it, is not empty.
    EXPECT_TRUE(q.AnyOpaque(0, 0, q.width, std::min(q.height, FrameHeight(u.motion, q.height))));
  }
  EXPECT_TRUE(building) << "weapon 2001, the building target, has a figure";
  EXPECT_GE(motionsSeen.size(), 15u);
}

TEST(BattlePictures, EveryFigureFiresFromItsDrawnGuns) {
  // A shot starts at the arm's muzzle point, in the pixels of the nearest figure (the scene scales it for the
  // farther rows): its flash must show on the figure, and, as every figure faces left, on the front half of an
  // aircraft or a ground troop. The second point is taken with the raised guns of the second pose. Infantry acts
  // draw their own soldiers at the point, and contact weapons and kind 33 show nothing there.
  int checked = 0;
  for (const UnitRecord& u : UnitTable()) {
    const MotionFrames* frames = nullptr;
    for (const MotionFrames& m : Motions())
      if (m.motion == u.motion) frames = &m;
    if (frames == nullptr || u.motion == 18) continue;
    char name[16];
    std::snprintf(name, sizeof name, "%04d.dat", u.picture);
    const Qmrf q = ReadQmrf(kRf + name);
    const Rect nearest = frames->rects[0];
    const int raisedY = frames->poseStep && q.height > 2 * frames->poseStep ? frames->poseStep : 0;
    int left = nearest.w, right = -1;
    for (int y = 0; y < nearest.h; ++y)
      for (int x = 0; x < nearest.w; ++x)
        if (q.Opaque(x, y)) left = std::min(left, x), right = std::max(right, x);
    const bool ship = u.motion >= 24 && u.motion <= 27;
    // Whether an opaque pixel of the frame at (0, top) lies within two pixels of (x, y).
    auto onFigure = [&](int x, int y, int top) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int px = x + dx, py = y + dy;
          if (px >= 0 && py >= 0 && px < nearest.w && py < nearest.h && q.Opaque(px, top + py)) return true;
        }
      return false;
    };
    for (size_t k = 0; k < u.arms.size(); ++k) {
      const int kind = u.arms[k].first;
      if (kind == 0 || kind == 33 || kind == 44 || kind == 57 || kind == 58 || (kind >= 59 && kind <= 74)) continue;
      const ArmPoints& p = u.points[k];
      SCOPED_TRACE(std::string(name) + " of weapon " + std::to_string(u.id) + ", arm " + std::to_string(k + 1) +
                   ", kind " + std::to_string(kind) + ", muzzle " + std::to_string(p.muzzleX) + "," +
                   std::to_string(p.muzzleY) + ", second " + std::to_string(p.secondX) + "," +
                   std::to_string(p.secondY));
      EXPECT_TRUE(onFigure(p.muzzleX, p.muzzleY, 0)) << "the muzzle point is off the figure";
      EXPECT_TRUE(onFigure(p.secondX, p.secondY, raisedY)) << "the second point is off the figure";
      if (!ship) {
        EXPECT_LE(p.muzzleX, (left + right) / 2) << "the muzzle point lies behind the figure's middle";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// The weapons of one machine, which the films show as a single figure at the single position.
std::set<int> SingleMachineWeapons() {
  std::istringstream table(media_files::ReadFile(std::string(HALVORAN_SOURCE_DIR) + "/data/weapon.tsv"));
  std::set<int> single;
  int machines = -1;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells[0] == "id") {
      machines = int(std::find(cells.begin(), cells.end(), "machines") - cells.begin());
      continue;
    }
    if (machines > 0 && size_t(machines) < cells.size() && cells[size_t(machines)] == "1")
      single.insert(std::stoi(cells[0]));
  }
  return single;
}

TEST(BattlePictures, EveryFigureStandsWholeInsideItsFrameAndTheWindow) {
  // Each frame a motion cuts from a sheet holds its whole figure: nothing opaque on the frame's left, top or
  // right edge (the figure would be cut there) nor outside every frame. Placed where the films stand the figures
  // (frame tops by figure row: ground troops at 480, 430, 390 less the tall variants' row offsets, a single
  // machine at 430, batteries at 400 or 340, ships with their frames ending at 480; the lower canvases' views
  // come down to the same rows), the figure's last opaque row lies above the 560-row window's bottom.
  const std::set<int> single = SingleMachineWeapons();
  ASSERT_TRUE(single.count(5109)) << "the weapon table's machines column was not read";
  struct Placing {
    int motion;
    int tops[3];  // window row of the frame's top by distance row; a single machine's is 430
  };
  const Placing placings[] = {
      {17, {480, 430, 390}}, {18, {480, 430, 390}}, {43, {400, 360, 330}}, {19, {460, 413, 375}}, {38, {440, 395, 360}},
      {44, {320, 290, 270}}, {39, {400, 400, 400}}, {41, {400, 400, 400}}, {40, {340, 340, 340}}, {24, {360, 360, 360}},
      {25, {330, 330, 330}}, {26, {280, 280, 280}}, {27, {350, 350, 350}},
  };
  constexpr int kWindowRows = 560, kSingleTop = 430;
  int placed = 0;
  for (const UnitRecord& u : UnitTable()) {
    const MotionFrames* frames = nullptr;
    for (const MotionFrames& m : Motions())
      if (m.motion == u.motion) frames = &m;
    ASSERT_NE(frames, nullptr) << u.id;
    char name[16];
    std::snprintf(name, sizeof name, "%04d.dat", u.picture);
    const Qmrf q = ReadQmrf(kRf + name);
    std::vector<std::pair<Rect, int>> rects;  // each frame and its distance row
    for (size_t r = 0; r < frames->rects.size(); ++r) {
      const int row = frames->rects.size() == 3 && u.motion != 27 ? int(r) : 0;
      rects.push_back({frames->rects[r], row});
      if (frames->poseStep && q.height > 2 * frames->poseStep)
        rects.push_back(
            {{frames->rects[r].x, frames->rects[r].y + frames->poseStep, frames->rects[r].w, frames->rects[r].h}, row});
    }
    std::vector<bool> inFrame(size_t(q.width) * size_t(q.height));
    const Placing* placing = nullptr;
    for (const Placing& p : placings)
      if (p.motion == u.motion) placing = &p;
    for (const auto& [r, row] : rects) {
      SCOPED_TRACE(std::string(name) + " of weapon " + std::to_string(u.id) + ", motion " + std::to_string(u.motion) +
                   ", frame at " + std::to_string(r.x) + "," + std::to_string(r.y));
      int last = -1;
      bool edge = false;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          inFrame[size_t(y) * size_t(q.width) + size_t(x)] = true;
          if (!q.Opaque(x, y)) continue;
          last = std::max(last, y - r.y);
          edge |= x == r.x || x == r.x + r.w - 1 || y == r.y;
        }
      // Infantry take the nearest row's frames only, whatever their place.
      if (u.motion == 18 && row != 0) continue;
      EXPECT_FALSE(edge) << "the figure is cut by its frame's left, top or right edge";
      // Only the frames a film shows at a resting place; a single machine stands at the single position.
      if (placing == nullptr || last < 0 || (single.count(u.id) && row != 0)) continue;
      const bool alone = single.count(u.id) && u.motion != 39 && u.motion != 40 && u.motion != 41 &&
                         !(u.motion >= 24 && u.motion <= 27);
      const int top = alone ? kSingleTop : placing->tops[row];
      EXPECT_LT(top + last, kWindowRows) << "the figure's lowest row " << last << " of the frame placed at row " << top
                                         << " lies below the window";
      ++placed;
    }
    size_t stray = 0;
    for (int y = 0; y < q.height; ++y)
      for (int x = 0; x < q.width; ++x) stray += q.Opaque(x, y) && !inFrame[size_t(y) * size_t(q.width) + size_t(x)];
    EXPECT_EQ(stray, 0u) << name << " of weapon " << u.id << ": opaque pixels outside every frame";
  }
  EXPECT_GT(placed, 300);
  // The soldiers' pictures, 120 × 60 cells a column, each soldier whole inside his cell, standing on its bottom.
  int cells = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kRf)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("inf", 0) != 0) continue;
    const Qmrf q = ReadQmrf(entry.path().string());
    ASSERT_EQ(q.width, 120) << name;
    for (int top = 0; top + 60 <= q.height; top += 60, ++cells) {
      bool edge = false;
      for (int y = top; y < top + 60; ++y) edge |= q.Opaque(0, y) || q.Opaque(119, y);
      for (int x = 0; x < 120; ++x) edge |= q.Opaque(x, top);
      EXPECT_FALSE(edge) << name << ": the soldiers of the cell at row " << top
                         << " are cut by its left, top or right edge";
    }
  }
  EXPECT_GT(cells, 500);
  // The infantry's soldiers are drawn by their arm's act, its 120 x 60 picture at the figure's place plus the arm's
  // point (scaled by the distance row as the muzzle offset is): placed on each row the films stand the infantry
  // on, the act's lowest soldier row lies above the window's bottom too.
  constexpr int kInfantryMotion = 18, kActRows = 60, kRowScale[3] = {100, 87, 75};
  const Placing* infantry = nullptr;
  for (const Placing& p : placings)
    if (p.motion == kInfantryMotion) infantry = &p;
  ASSERT_NE(infantry, nullptr);
  int acts = 0;
  for (const UnitRecord& u : UnitTable()) {
    if (u.motion != kInfantryMotion) continue;
    for (size_t k = 0; k < u.arms.size(); ++k) {
      const auto [kind, set] = u.arms[k];
      if (kind < 59 || kind > 74) continue;
      char name[24];
      std::snprintf(name, sizeof name, "inf%02d_%d.dat", kind - 58, set);
      const Qmrf q = ReadQmrf(kRf + name);
      int last = -1;
      for (int y = 0; y < q.height; ++y)
        for (int x = 0; x < q.width; ++x)
          if (q.Opaque(x, y)) last = std::max(last, y % kActRows);
      ASSERT_GE(last, 0) << name << " shows no soldier";
      for (int row = 0; row < 3; ++row) {
        const int top = infantry->tops[row] + (u.points[k].muzzleY * kRowScale[row] + 50) / 100;
        EXPECT_LT(top + last, kWindowRows)
            << name << " of weapon " << u.id << ", arm " << k + 1 << " at point y " << u.points[k].muzzleY
            << ": the soldiers' lowest row " << last << " of the act placed at row " << top << " (distance row " << row
            << ") lies below the window";
      }
      ++acts;
    }
  }
  EXPECT_GT(acts, 20);
}

TEST(BattlePictures, EveryEffectAndExtraPictureIsLargeEnoughForItsSprites) {
  // The smallest sheet that holds every sprite an effect, motion or wake cuts from the file.
  const struct {
    const char* name;
    int width, height;
  } sheets[] = {
      {"gwp01", 24, 48},   {"gwp02", 24, 48},   {"gwp03", 24, 48},    {"gwp04", 120, 160}, {"gwp05", 60, 48},
      {"gwp06", 60, 96},   {"gwp07", 64, 144},  {"gwp08", 64, 144},   {"gwp09", 200, 192}, {"gwp10", 200, 192},
      {"gwp11", 40, 40},   {"gwp12", 144, 112}, {"gwp13", 64, 144},   {"gwp14", 200, 96},  {"gwp15", 24, 96},
      {"gwp16", 24, 48},   {"gwp17", 128, 192}, {"gwp18", 40, 360},   {"gwp19", 40, 320},  {"gwp20", 32, 96},
      {"gwp21", 118, 400}, {"gwp22", 288, 288}, {"gwp23", 24, 24},    {"gwp24", 118, 336}, {"gef01", 744, 704},
      {"gef02", 352, 440}, {"gef03", 744, 704}, {"gef04", 1, 1},      {"gef05", 24, 48},   {"gef06", 80, 80},
      {"gef07", 340, 340}, {"gef08", 640, 640}, {"gef09", 80, 160},   {"gef10", 34, 136},  {"gef11", 24, 96},
      {"gef12", 1, 1},     {"gef13", 800, 13},  {"gef14", 560, 32},   {"gef15", 680, 25},  {"gef16", 34, 232},
      {"gef17", 72, 600},  {"gef18", 58, 480},  {"gef19", 140, 1280}, {"gef20", 110, 960}, {"gef21", 1, 1},
      {"gef22", 156, 704}, {"gef23", 200, 960}, {"gef24", 152, 760},  {"gef25", 138, 384}, {"gef26", 96, 392},
      {"gef27", 28, 224},  {"gef28", 420, 480}, {"gef29", 420, 480},  {"gef30", 288, 288}, {"efw01", 200, 32},
      {"efw02", 400, 32},  {"efw03", 560, 32},
  };
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.name);
    const Qmrf q = ReadQmrf(kRf + s.name + ".dat");
    ExpectWellMasked(q, s.name);
    EXPECT_GE(q.width, s.width);
    EXPECT_GE(q.height, s.height);
  }
  // The infantry death pictures, 120 × 60 frames.
  const int deathFrames[7] = {6, 8, 6, 7, 5, 8, 5};
  for (int n = 0; n < 7; ++n) {
    const Qmrf q = ReadQmrf(kRf + "infa_" + std::to_string(n) + ".dat");
    EXPECT_EQ(q.width, 120);
    EXPECT_EQ(q.height, 60 * deathFrames[n]) << n;
    for (int f = 0; f < deathFrames[n]; ++f) EXPECT_TRUE(q.AnyOpaque(0, f * 60, 120, 60)) << n << " frame " << f;
  }
}

TEST(BattlePictures, TheRoundsOfTheShellsAndBombsGrowWithTheirKindAndStayInTheirCells) {
  // Effect kinds 11, 12 and 13 take the 40 x 40 cells of the first, second and third column by the shot's age, the
  // guns' shells by calibre and the bombs by weight: each cell holds its whole round, larger from column to column.
  constexpr int kCell = 40;
  const Qmrf q = ReadQmrf(kRf + "gwp04.dat");
  ASSERT_GE(q.width, 3 * kCell);
  ASSERT_GE(q.height, 4 * kCell);
  for (int row = 0; row < 4; ++row) {
    int previous = 0;
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE("cell of column " + std::to_string(column) + ", row " + std::to_string(row));
      int left = kCell, right = -1;
      bool edge = false;
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          if (!q.Opaque(column * kCell + x, row * kCell + y)) continue;
          left = std::min(left, x), right = std::max(right, x);
          edge |= x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
        }
      ASSERT_GE(right, 0) << "an empty cell";
      EXPECT_FALSE(edge) << "the round is cut by its cell";
      EXPECT_GT(right - left, previous) << "the round is no larger than the one of the kind before";
      previous = right - left;
    }
  }
}

TEST(BattlePictures, EveryArmedInfantryHasItsActPictureForItsSet) {
  // Frames of the infantry act pictures of effect kinds 59-74 ("inf01_" to "inf16_" and the arm's set).
  const int frames[16] = {11, 8, 6, 9, 4, 6, 7, 6, 6, 8, 7, 14, 9, 7, 4, 4};
  int checked = 0;
  for (const UnitRecord& u : UnitTable())
    for (const auto& [kind, set] : u.arms) {
      if (kind < 59 || kind > 74) continue;
      const int prefix = kind <= 68 ? kind - 58 : kind == 69 ? 11 : kind == 70 ? 12 : kind - 58;
      char name[24];
      std::snprintf(name, sizeof name, "inf%02d_%d.dat", prefix, set);
      SCOPED_TRACE(name);
      const Qmrf q = ReadQmrf(kRf + name);
      EXPECT_EQ(q.width, 120);
      EXPECT_GE(q.height, 60 * frames[prefix - 1]);
      ++checked;
    }
  EXPECT_GT(checked, 20);
}

TEST(BattlePictures, BackgroundsMasksAndStripsAreBitmapsOfTheirSizes) {
  // The background table: file number by background number 0-75.
  const int files[76] = {1,  2,  3,  4,  5,  7,  8,  6,  9,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22,
                         23, 24, 25, 26, 27, 28, 29, 30, 17, 18, 19, 35, 36, 37, 38, 39, 40, 41, 42,
                         43, 44, 45, 47, 46, 50, 31, 32, 33, 34, 48, 49, 51, 51, 53, 52, 51, 54, 55,
                         71, 61, 61, 62, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95};
  std::set<int> distinct(std::begin(files), std::end(files));
  for (int file : distinct) {
    char name[16];
    std::snprintf(name, sizeof name, "back%02d.dat", file);
    const auto bmp = media_files::ReadBitmap(kRf + name);
    EXPECT_EQ(bmp.width, 1760) << name;
    EXPECT_EQ(bmp.height, 560) << name;
  }
  // Masks: the overlay (non-zero) on the right, its seam near the middle of the 880 or 1760 wide canvas.
  for (int n = 1; n <= 2; ++n) {
    const auto mask = media_files::ReadBitmap(kRf + "mask0" + std::to_string(n) + ".dat");
    ASSERT_EQ(mask.width, 1760);
    ASSERT_EQ(mask.height, 560);
    const int seam = n == 1 ? 440 : 880;
    for (int y = 0; y < 560; y += 37) {
      EXPECT_EQ(mask.at(seam - 120, y), media_files::kBlack) << n << " row " << y;
      EXPECT_NE(mask.at(seam + 120, y), media_files::kBlack) << n << " row " << y;
      if (n == 1) {
        EXPECT_NE(mask.at(1700, y), media_files::kBlack) << "row " << y;
      }
    }
  }
  // The flag strip: 16 × 16 cells, a column per unit icon and a row per country and for none.
  const auto strip = media_files::ReadBitmap(kRf + "category.dat");
  EXPECT_EQ(strip.width, 54 * 16);
  EXPECT_EQ(strip.height, 9 * 16);
  EXPECT_NO_THROW(media_files::ReadBitmap(kRf + "frame2.dat"));
}

TEST(BattlePictures, PicturesCopiedWithoutAMaskHoldNoKeyColour) {
  // The labels copy a flag cell as it stands and the backgrounds are copied row by row: a magenta pixel in
  // them would show as magenta in the film.
  std::vector<std::string> names = {"category.dat", "frame2.dat"};
  for (const auto& entry : std::filesystem::directory_iterator(kRf)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("back", 0) == 0 && entry.path().extension() == ".dat") names.push_back(name);
  }
  ASSERT_GT(names.size(), 40u);
  for (const std::string& name : names) {
    const auto bmp = media_files::ReadBitmap(kRf + name);
    size_t keyed = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x)
        if (bmp.at(x, y) == media_files::kMagenta && keyed++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(keyed, 0u) << name << ": key colour first at " << firstX << "," << firstY;
  }
}

TEST(BattlePictures, ProbeStandInsMatchThePicturesInSize) {
  for (const auto& entry : std::filesystem::directory_iterator(kRf)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".dat" || name == "unitdata.dat") continue;
    SCOPED_TRACE(name);
    const std::string art = media_files::ReadFile(entry.path().string());
    const std::string probe = media_files::ReadFile(kProbeRf + name);
    if (art.compare(0, 4, "QMRF") == 0) {
      const Qmrf a = ParseQmrf(art), p = ParseQmrf(probe);
      EXPECT_EQ(p.width, a.width);
      EXPECT_EQ(p.height, a.height);
      ExpectWellMasked(p, name);
    } else {
      const auto a = media_files::ReadBitmap(entry.path().string()), p = media_files::ReadBitmap(kProbeRf + name);
      EXPECT_EQ(p.width, a.width);
      EXPECT_EQ(p.height, a.height);
    }
  }
}

TEST(BattleSounds, EverySoundOfTheSoundTableIsThereForBothSides) {
  // Slot 0 and 4 sounds, then those of the effect kinds.
  const int numbers[] = {0,  1,  2,  3,  4,  5,  6,  40, 41, 42, 10, 11, 12, 13, 14, 15, 16,
                         18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
  for (int n : numbers)
    for (char side : {'a', 'b'}) {
      char name[16];
      std::snprintf(name, sizeof name, "%02d%c.wav", n, side);
      SCOPED_TRACE(name);
      const std::string bytes = media_files::ReadFile(kRf + name);
      // The scene looks for the first "fmt " and "data" anywhere in the file.
      EXPECT_NE(bytes.find("fmt "), std::string::npos);
      EXPECT_NE(bytes.find("data"), std::string::npos);
      const auto wave = media_files::ReadWave(kRf + name);
      EXPECT_EQ(wave.channels, 1);
      EXPECT_EQ(wave.bits, 16);
      EXPECT_GT(wave.Seconds(), 0.1);
      EXPECT_LT(wave.Seconds(), 4.0);
      int peak = 0;
      for (int16_t s : wave.samples) peak = std::max(peak, std::abs(int(s)));
      EXPECT_GT(peak, 8000);
    }
}
