// The rf folder's pictures. Fixed pictures come first and the ones whose number follows the tables last, so that
// a new weapon does not change the probe colours of the others.
#include "tools/artgen/battle_catalogue.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/artgen/battle_effects.h"
#include "tools/artgen/battle_scenery.h"
#include "tools/artgen/colour.h"
#include "tools/artgen/unit_art.h"

namespace artgen {
namespace {

// Puts every cell of a keyed sheet on an opaque plate: a dark rim in the labels' shadow colour around a light
// face, the picture's keyed pixels taking the face.
Image OnPlates(Image sheet, int cellW, int cellH) {
  const Rgb rim{16, 16, 16}, face{214, 208, 188}, faceLow{186, 180, 160};
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      const int cx = x % cellW, cy = y % cellH;
      Rgb& p = sheet.at(x, y);
      if (cx == 0 || cy == 0 || cx == cellW - 1 || cy == cellH - 1)
        p = rim;
      else if (p == kMagenta)
        p = Mix(face, faceLow, double(cy) / cellH);
    }
  return sheet;
}

}  // namespace

BattleTables ReadBattleTables(const std::string& unitTable, const std::string& weaponTable) {
  std::map<int, int> typeOfWeapon;
  std::set<int> singleMachines;
  ForEachWeaponRow(weaponTable, {"id", "type", "machines"},
                   [&](const std::string&, const std::vector<std::string>& cells, const std::vector<size_t>& at) {
                     const int id = std::atoi(cells[at[0]].c_str());
                     typeOfWeapon[id] = WeaponTypeOfName(cells[at[1]].c_str());
                     if (std::atoi(cells[at[2]].c_str()) == 1) singleMachines.insert(id);
                   });
  BattleTables tables;
  std::set<int> sets;
  ForEachWeaponRow(unitTable, {"id", "motion", "picture", "arm1", "arm2", "arm3", "arm4", "arm5", "arm6"},
                   [&](const std::string& where, const std::vector<std::string>& cells, const std::vector<size_t>& at) {
                     BattleUnit unit{};
                     try {
                       const int id = std::stoi(cells[at[0]]);
                       unit.motion = std::stoi(cells[at[1]]);
                       unit.picture = std::stoi(cells[at[2]]);
                       unit.nation = id / 1000;
                       unit.id = id;
                       // Weapon 2001 stands for a building target in the battle scene.
                       unit.weaponType = id == 2001 ? -1 : typeOfWeapon.count(id) ? typeOfWeapon[id] : -1;
                       unit.single = singleMachines.count(id) > 0;
                     } catch (const std::exception&) {
                       throw std::runtime_error(where + " has a bad id, motion or picture");
                     }
                     if (unit.picture < 0 || unit.picture > 9999)
                       throw std::runtime_error(where + ": picture outside 0-9999");
                     tables.units.push_back(unit);
                     for (size_t k = 3; k < at.size(); ++k) {
                       std::istringstream arm(cells[at[k]]);
                       int effect = 0, set = 0;
                       if (arm >> effect >> set && effect >= 59 && effect <= 74) sets.insert(set);
                     }
                   });
  tables.infantrySets.assign(sets.begin(), sets.end());
  return tables;
}

const std::vector<InfantryPictureKind>& InfantryPictureKinds() {
  static const std::vector<InfantryPictureKind> kinds = {
      {1, 11, InfantryAct::Rifle, 0},     {2, 8, InfantryAct::Rifle, 0},      {3, 6, InfantryAct::Volley, 0},
      {4, 9, InfantryAct::MachineGun, 0}, {5, 4, InfantryAct::MachineGun, 0}, {6, 6, InfantryAct::MachineGun, 0},
      {7, 7, InfantryAct::Rifle, 0},      {8, 6, InfantryAct::Rifle, 0},      {9, 6, InfantryAct::Volley, 0},
      {10, 8, InfantryAct::Rifle, 0},     {11, 7, InfantryAct::Throw, 0},     {12, 14, InfantryAct::Flame, 0},
      {13, 9, InfantryAct::Charge, 4},    {14, 7, InfantryAct::Charge, 4},    {15, 4, InfantryAct::Walk, 0},
      {16, 4, InfantryAct::Walk, 0}};
  return kinds;
}

std::vector<Picture> BattleCatalogue(const BattleTables& tables) {
  std::vector<Picture> list;
  auto qmrf = [&](const std::string& name, int w, int h, int cw, int ch, std::function<Image()> make) {
    list.push_back(Picture{"rf/" + name, w, h, Format::Qmrf, kMagenta, true, cw, ch, std::move(make)});
  };
  for (const EffectPicture& effect : EffectPictures())
    qmrf(effect.name, effect.width, effect.height, effect.cellW, effect.cellH, effect.make);
  for (int n = 0; n < 7; ++n)
    qmrf("infa_" + std::to_string(n) + ".dat", 120, 60 * kDeathPictureFrames[n], 120, 60,
         [n] { return InfantrySheet(InfantryAct::Fall, kDeathPictureFrames[n], n); });
  // Backgrounds and masks are bitmaps named .dat.
  for (int file : BackgroundFiles()) {
    char name[32];
    std::snprintf(name, sizeof name, "rf/back%02d.dat", file);
    list.push_back(Picture{name, kBackgroundWidth, kBackgroundHeight, Format::Indexed8, kMagenta, false, 220, 140,
                           [file] { return Background(file); }});
  }
  for (int n = 1; n <= 2; ++n)
    list.push_back(Picture{"rf/mask0" + std::to_string(n) + ".dat", kBackgroundWidth, kBackgroundHeight,
                           Format::Indexed8, kBlack, false, 220, 140, [n] { return BackgroundMask(n); }, true});
  // The flag strip of the labels: the map's category picture of unit icons by country, each icon on a plate,
  // since the labels copy a cell as it stands over the sky, the sea or the ground.
  for (const Picture& picture : Catalogue({}))
    if (picture.path == "bmp/category.bmp") {
      Picture strip = picture;
      strip.path = "rf/category.dat";
      strip.make = [icons = picture.make] { return OnPlates(icons(), 16, 16); };
      list.push_back(strip);
    }
  // The frame shown for a side whose identity is hidden: loaded only to test that it is there.
  list.push_back(Picture{"rf/frame2.dat", 64, 64, Format::Rgb24, kMagenta, false, 64, 64, [] {
                           Image image(64, 64, Rgb{40, 44, 48});
                           for (int y = 4; y < 60; ++y)
                             for (int x = 4; x < 60; ++x) image.at(x, y) = Rgb{96, 100, 108};
                           return image;
                         }});
  for (const InfantryPictureKind& kind : InfantryPictureKinds())
    for (int set : tables.infantrySets) {
      char name[32];
      std::snprintf(name, sizeof name, "inf%02d_%d.dat", kind.prefix, set);
      qmrf(name, 120, 60 * kind.frames, 120, 60,
           [kind, set] { return InfantrySheet(kind.act, kind.frames, set, kind.firstActFrame); });
    }
  std::set<int> done;
  for (const BattleUnit& unit : tables.units) {
    const FigureLayout layout = LayoutOfMotion(unit.motion);
    if (layout.cells.empty() || !done.insert(unit.picture).second) continue;
    char name[32];
    std::snprintf(name, sizeof name, "%04d.dat", unit.picture);
    qmrf(name, layout.width, layout.height, layout.cells[0].w, layout.cells[0].h, [unit] { return FigureSheet(unit); });
  }
  return list;
}

}  // namespace artgen
