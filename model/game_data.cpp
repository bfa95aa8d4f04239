// The game object: construction, start-up loading in its fixed order, and release with the options written back.
#include "model/game_data.h"

#include <atomic>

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
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/message_box.h"

namespace {
std::atomic<KWTCGameData*> theGameData{nullptr};
}

KWTCGameData* GetGameData() { return theGameData.load(); }

void SetGameData(KWTCGameData* gameData) { theGameData.store(gameData); }

KWTCGameState* GetGameState() { return theGameData.load(); }

KWTCGameState& GameStateOf(KWTCGameData& game) { return game; }

const char* const kSaveFolders[11] = {
    "save",
    "save\\SingleMap",
    "save\\Campaign_JPN",
    "save\\Campaign_USA",
    "save\\autosave",
    "save\\autosave\\single",
    "save\\autosave\\single\\turn",
    "save\\autosave\\scenario1",
    "save\\autosave\\scenario1\\turn",
    "save\\autosave\\scenario2",
    "save\\autosave\\scenario2\\turn",
};

void CreateFolderIfMissing(const char* path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) {
    CreateDirectoryA(path, nullptr);
  } else {
    FindClose(search);
  }
}

KWTCGameData::KWTCGameData() = default;

KWTCGameData::~KWTCGameData() {
  // The game-progress thread works on this object: it is stopped and joined before anything goes.
  StopSession();
  // After a start-up that failed before the options were read, the settings file still holds the
  // player's values: read them first, so that writing back keeps them and fills every key.
  if (!optionsRead) options.Read();
  if (!options.Write()) {
    // A read-only settings file is kept as it is; the player learns once that nothing was saved.
    std::string ini;
    tqCProfile::GetIniPath(ini);
    const std::string text =
        "設定ファイル " + platform::ShownPath(ini) + " に書き込めないため、設定は保存されませんでした。";
    MessageBoxA(nullptr, text.c_str(), "注意", MB_ICONWARNING);
  }
  if (KWTCComButton24x24::countFont == fonts[5].GetFont()) KWTCComButton24x24::countFont = nullptr;
  if (GetGameData() == this) SetGameData(nullptr);
}
