// The refit checks of the troop commands: evolving and improving a troop into a successor weapon in a campaign.
#include "model/campaign/campaign_data.h"
#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/game_data.h"
#include "model/weapons/product_type.h"

namespace {

// Evolution needs the top experience level.
constexpr int kEvolveLevel = 5;

// The command is possible when a successor of the list is available at the game date and a
// building on the troop's cell refits its weapon for the country.
bool CanRefitInto(const KWTCGameData& game, int country, int troop, int moved, bool evolve) {
  if (moved != 0 || !game.IsCampaign()) return false;
  const KWTCTroop* record = game.FindTroop(country, troop);
  if (record == nullptr) return false;
  const KWTCProductType* type = game.FindProductType(game.campaign->productionType);
  if (type == nullptr) return false;
  const KWTCDatedEntry* entry = type->FindEntry(record->weapon);
  if (entry == nullptr) return false;
  if (evolve && GetTroopExperienceLevel(*record) != kEvolveLevel) return false;
  const std::uint16_t* successors = evolve ? entry->evolveTo : entry->improveTo;
  bool available = false;
  for (int i = 0; i < kSuccessorCount && !available; ++i) {
    available = successors[i] != 0 && game.IsWeaponEntryAvailable(successors[i], game.progress->date);
  }
  if (!available) return false;
  const KWTCBuilding* building = game.FindBuildingAt(record->column, record->row);
  return building != nullptr && building->CanRefit(country, record->GetWeaponRecord(&game), &game);
}

}  // namespace

bool KWTCGameData::CanEvolve(int country, int troop, int moved) const {
  return CanRefitInto(*this, country, troop, moved, true);
}

bool KWTCGameData::CanImprove(int country, int troop, int moved) const {
  return CanRefitInto(*this, country, troop, moved, false);
}
