// The automatic saves: at a new turn or each country's turn, and at the end of each production phase.
#include <cstdio>
#include <string>

#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"

namespace {

// Letters of countries 0-7 in the names of the per-country autosaves.
constexpr char kCountryLetters[] = "brgypcom";

}  // namespace

bool KWTCGameData::GetAutoSavePath(int kind, std::string& path) const {
  const bool inCampaign = IsCampaign();
  std::string folder = "save\\autosave";
  if (inCampaign) {
    folder += static_cast<int>(campaignId) == 1 ? "\\scenario1" : "\\scenario2";
  } else {
    folder += "\\single";
  }
  const char* extension = inCampaign ? "ggd" : "ggs";
  const int turn = progress->turn;
  char name[64];
  switch (kind) {
    case kAutoSaveTurn:
      std::snprintf(name, sizeof name, "\\turn\\start%03dturn.%s", turn, extension);
      break;
    case kAutoSaveCountryTurn: {
      const int country = progress->currentCountry;
      if (country < 0 || country >= kCountryCount) return false;
      std::snprintf(name, sizeof name, "\\turn\\start%03dturn_%c.%s", turn, kCountryLetters[country], extension);
      break;
    }
    case kAutoSaveProductionEnd:
      std::snprintf(name, sizeof name, "\\userend.%s", extension);
      break;
    default:
      return false;
  }
  MakeDataPath(path, (folder + name).c_str(), kDataPathProgram);
  return true;
}

void KWTCGameData::AutoSave(int kind) {
  if (options.autoSave == 0) return;
  std::string path;
  if (!GetAutoSavePath(kind, path)) return;
  SaveGameToFile(path.c_str(), false);
}
