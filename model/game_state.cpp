// The game object's tables and state: construction with the grids and tables made, and the start-up loading in its
// fixed order.
#include "model/game_state.h"

#include "lib/app_core.h"
#include "lib/bitmap.h"
#include "lib/error.h"
#include "lib/file.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "model/campaign/campaign_data.h"
#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/data_path.h"
#include "model/lists/general.h"
#include "model/map/building.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"
#include "model/map/map_text.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "model/weapons/arms.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/message_box.h"

void ReportMissingDataFile(const char* message) {
  MessageBoxA(nullptr, message, "警告", MB_ICONERROR);
  throw new tqCError(0, nullptr);
}

namespace {

// Runs one loader of start-up. A damaged or unreadable file ends start-up as a missing one does,
// after a message that names the file and says what is wrong; a missing file has shown its own
// message already, and its error passes on as it is.
template <typename Load>
void LoadStartupFile(const char* fileName, Load load) {
  try {
    load();
  } catch (tqCDataFileError* error) {
    error->Show(nullptr, nullptr);
    delete error;
    throw new tqCError(0, nullptr);
  } catch (tqCFileError* error) {
    const std::string text = std::string(fileName) + "\n" + FileErrorText(error->GetCode());
    delete error;
    MessageBoxA(nullptr, text.c_str(), "警告", MB_ICONERROR);
    throw new tqCError(0, nullptr);
  }
}

}  // namespace

KWTCGameState::KWTCGameState()
    : armsIdMap(kArmsIdMapSize),
      weaponIdMap(kWeaponIdLimit),
      fonts(std::make_unique<tqCFont[]>(kGameFontCount)),
      cells(std::make_unique<KWTCMapCell[]>(kMapCellLimit)),
      occupancy(std::make_unique<KWTCCellOccupancy[]>(kMapCellLimit)),
      cellMarks(std::make_unique<std::uint16_t[]>(kMapCellLimit)),
      troopTables(MakeTroopTables()),
      progress(std::make_unique<KWTCGameProgress>()),
      mapText(std::make_unique<KWTCMapText>()),
      mapLabels(std::make_unique<KWTCMapLabel[]>(kMapLabelCount)),
      campaign(std::make_unique<KWTCCampaignData>()) {}

KWTCGameState::~KWTCGameState() = default;

void KWTCGameState::Init() {
  // 1-9. Grids, records, lists, troop tables and fonts are built here as their types come into
  // the game: map cells, occupancy and marks; sector map, progress, campaign and ship-name use;
  // map text and header, country caches, optional blocks; ship names and history; map labels
  // and the two id maps; the run state; the nine troop tables; the ten fonts.
  lastTroopChosen = 0;
  lastBuildingChosen = 0;
  for (int i = 0; i < kGameFontCount; ++i) {
    fonts[i].Create(kGameFontSizes[i].height, kGameFontSizes[i].weight, kGameFontFace);
  }
  // The count buttons write their counts in the font of height 14, weight 400.
  KWTCComButton24x24::countFont = fonts[5].GetFont();

  // 10. Data files, in this order: land.dat, warm.dat, weapon.dat, producttype.dat (then the
  // product types are marked in the weapons), anthem.lst, weather.dat, general.dat,
  // shipname.dat, history.dat.
  LoadStartupFile("land.dat", [this] { LoadTerrain(); });
  LoadStartupFile("warm.dat", [this] { LoadArms(); });
  LoadStartupFile("weapon.dat", [this] { LoadWeapons(); });
  LoadStartupFile("producttype.dat", [this] { LoadProductTypes(); });
  MarkProductTypes();
  LoadStartupFile("anthem.lst", [this] { LoadAnthems(); });
  LoadStartupFile("weather.dat", [this] { LoadWeather(); });
  LoadStartupFile("general.dat", [this] { LoadGenerals(); });
  LoadStartupFile("shipname.dat", [this] { shipNames.Load(); });
  LoadStartupFile("history.dat", [this] { history.Load(); });

  // 11. The battle-graphics table (filled by start-up after the screen checks).
  // 12. Custom colours from cstmcl.dat.
  {
    std::string folder;
    tqCApp::GetModuleFolder(folder);
    // A damaged colour file is reported and the built-in colours stay: it is no reason to stop.
    try {
      customColors.Load(folder);
    } catch (tqCError* error) {
      error->Show(nullptr, nullptr);
      delete error;
    }
  }
  // 13. The map and unit pictures of the bmp\ folder, and the prepared sheets.
  LoadBitmaps();

  // 14. The options.
  optionsRead = true;
  options.Read();

  // 15. The save folders.
  for (const char* folder : kSaveFolders) {
    std::string path;
    MakeDataPath(path, folder, kDataPathProgram);
    CreateFolderIfMissing(path.c_str());
  }

  // The searches reach the combat values and the command checks through their rule-test table,
  // the movement range the store and board tests through its stop tests.
  RegisterCombatSearchTests();
  RegisterCommandRuleTests();

  // 16. View state.
  zoom = 1;
  hexGrid = 0;
  borders = 1;
  searchLayerView = 255;
  troopLayerView = 255;
  labelMode = 7;
  gameUnchanged = 0;
}
