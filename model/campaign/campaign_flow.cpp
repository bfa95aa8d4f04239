// A campaign from map to map: the first map, the stage actions at the end of a map, the next map by the stage table, a
// restart, and what the record carries across (dates, fuel, refit of the stored troops, sunk ships).
#include <algorithm>
#include <cstdint>
#include <string>

#include "lib/error.h"
#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/scenario/map_list.h"
#include "model/troops/troop_access.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"

namespace {

// Weapon types of large ships that stay sunk from one map to the next: 空母, 水上機母艦, 戦艦, 重巡洋艦.
constexpr int kFirstCapitalShipType = kWeaponTypeCarrier;
constexpr int kLastCapitalShipType = kWeaponTypeHeavyCruiser;

// Refit steps by experience level 0-5 with rule 12; 2 without it.
constexpr int kRefitLevelSteps[kExperienceLevelCount] = {3, 3, 2, 2, 1, 1};

// A cargo tree is at most this deep; a deeper walk follows a cycle of damaged cargo words.
constexpr int kMaxCargoDepth = kMaxCargoTreeSize;

void ShowAndDelete(tqCError* error) {
  error->Show(nullptr, nullptr);
  delete error;
}

int MachinesOf(const KWTCWeapon& weapon) { return std::min<int>(weapon.machines, kMaxMachines); }

// A weapon of 0 production turns counts as 1: it is never divided by.
int ProductionTurnsOf(const KWTCWeapon& weapon) { return std::max(weapon.GetProductionTurns(), 1); }

int LevelSteps(const KWTCGameData& game, const KWTCStoredTroop& troop) {
  if (!game.IsFeatureOn(kRuleExperience)) return 2;
  return kRefitLevelSteps[std::clamp(GetExperienceLevel(troop.levelExperience), 0, kExperienceLevelCount - 1)];
}

// The stage's map in the map list, loaded without the side's own troops.
bool LoadStageMap(KWTCGameData& game, const KWTCCampaignFile& file, int stage) {
  const KWTCCampaignStage* entry = file.FindStage(stage);
  if (entry == nullptr) return false;
  std::string path;
  if (!KWTCMapList::FindMapPath(entry->GetMapName().c_str(), path)) return false;
  return game.LoadScenario(path.c_str(), 0);
}

// The shared steps of the next map and of a restart: the map of the stage loaded, the record
// carried over, the pre-game screens and the start of the game.
bool StartStage(KWTCGameData& game, int stage, bool restart) {
  const KWTCGameDate ended = game.progress->date;
  game.ResetMapData();
  KWTCCampaignFile file;
  if (!game.LoadCampaignFile(game.campaign->campaignId, file)) return false;
  if (!restart) game.campaign->NoteMapEnd(ended);
  // Nothing is carried into a map that did not load.
  if (!LoadStageMap(game, file, stage)) return false;
  if (restart) {
    game.campaign->RestartAtNextMap(stage, &game);
  } else {
    game.campaign->ProceedToNextMap(stage, &game);
  }
  if (!game.HasMapText()) return false;
  KWTCScreenPort* port = GetScreenPort();
  // The caption names the map being prepared, not the one that ended, while its screens show.
  if (port != nullptr) port->UpdateCaption();
  if (game.RunPreGameDialogs()) {
    game.StartSession();
    if (port != nullptr) port->UpdateCaption();
    return true;
  }
  if (!restart && port != nullptr) {
    if (HWND mainWindow = port->GetMainWindow()) PostMessageA(mainWindow, KWTM_TitleLoop, 0, 0);
  }
  return false;
}

}  // namespace

// ---- The game object ----

bool KWTCGameData::StartCampaign(int id) {
  KWTCCampaignFile file;
  if (!LoadCampaignFile(id, file)) return false;
  campaign->SetCampaign(id);
  const KWTCCampaignStage* first = file.FindStage(0);
  if (first == nullptr) return false;
  // The side's own scenario troops are read for the first map; the record is prepared only from
  // a map that loaded.
  if (!LoadCampaignFirstMap(id, first->GetMapName().c_str())) return false;
  PrepareNewCampaign();
  return true;
}

int KWTCGameState::GetCampaignSide() const { return campaign->playerCountry; }

void KWTCGameData::PrepareNewCampaign() { campaign->InitForNewCampaign(this); }

bool KWTCGameData::NextCampaignMap() { return StartStage(*this, nextCampaignMap, false); }

bool KWTCGameData::RestartCampaign() {
  KWTCScreenPort* port = GetScreenPort();
  HWND owner = port != nullptr ? port->GetMainWindow() : nullptr;
  if (MessageBoxA(owner, "キャンペーン情報を継続して最初のマップからプレイしますか？", "確認", MB_YESNO) != IDYES) {
    nextCampaignMap = -1;
    return false;
  }
  nextCampaignMap = 0;
  return StartStage(*this, 0, true);
}

int KWTCGameData::GetCampaignStageAction(int outcome, int& nextStage) const {
  nextStage = 0;
  KWTCCampaignFile file;
  if (!LoadCampaignFile(campaign->campaignId, file)) return kStageActionNone;
  return file.GetStageAction(campaign->stage, outcome, nextStage);
}

int KWTCGameData::ApplyCampaignStageAction(int outcome) {
  nextCampaignMap = -1;
  KWTCCampaignFile file;
  if (!LoadCampaignFile(campaign->campaignId, file)) return kStageActionNone;
  const int stage = campaign->stage;
  int next = 0;
  const int action = file.GetStageAction(stage, outcome, next);
  if (action == kStageActionNone) return action;
  if (action == kStageActionGoTo) nextCampaignMap = next;
  if (action == kStageActionReplay) nextCampaignMap = stage;
  if (action == kStageActionEnd) campaignFinished = 1;
  // The time between two maps counts from the end of this one.
  campaign->NoteMapEnd(progress->date);
  campaign->StoreSurvivingTroops(this);
  campaign->BankMapEarnings(this);
  if (action != kStageActionReplay) {
    try {
      AddClearedMap(file.FindStage(stage)->GetMapName().c_str());
    } catch (tqCError* error) {
      ShowAndDelete(error);
    }
  }
  return action;
}

// ---- The record between maps ----

void KWTCCampaignData::InitForNewCampaign(KWTCGameData* game) {
  KWTCGameData& data = troop_detail::MutableGameOf(game);
  campaignDate = data.mapHeader.GetStartDate();
  mapStartDate = campaignDate;
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) GetStoredTroop(slot) = KWTCStoredTroop{};
  if (const KWTCCountry* side = data.FindCountry(playerCountry)) {
    moneyPool = side->money;
    fuelPool = std::clamp<std::int32_t>(side->fuel, 0, kCampaignFuelLimit);
    productionType = side->productionType;
    producibleList = data.GetProducibleList(playerCountry);
  }
  BuildDevelopmentList(&data);
  ResetMapHistory();
  // A new campaign starts with no ship sunk.
  std::fill(std::begin(destroyedWeapons), std::end(destroyedWeapons), std::uint8_t{0});
  mapStartFlag = 0;
}

void KWTCCampaignData::NoteMapEnd(const KWTCGameDate& end) {
  if (end.year == 0 || !end.IsAfter(campaignDate)) return;
  campaignDate = end;
}

void KWTCCampaignData::ProceedToNextMap(int newStage, KWTCGameData* game) {
  KWTCGameData& data = troop_detail::MutableGameOf(game);
  stage = static_cast<std::uint16_t>(newStage);
  if (data.FindCountry(playerCountry) != nullptr) data.SetProducibleList(playerCountry, producibleList);

  // A map never begins before four hours after the last one ended: it moves to the next day,
  // keeping its hour.
  KWTCGameDate earliest = campaignDate;
  earliest.AddHours(kHoursPerTurn);
  KWTCGameDate start = data.mapHeader.GetStartDate();
  if (!start.IsAfter(earliest)) {
    const int hour = start.hour;
    start = earliest;
    start.hour = 0;
    start.AddDays(1);
    start.hour = static_cast<std::uint16_t>(hour);
    data.mapHeader.SetStartDate(start);
  }
  mapStartDate = start;
  const int steps = earliest.HoursUntil(start) / kHoursPerTurn + 1;

  AddFuelFromSide(data);
  AdvanceStoredTroops(steps, data);
  RemoveDestroyedShips(true, data);
  mapStartFlag = 0;
}

void KWTCCampaignData::RestartAtNextMap(int newStage, KWTCGameData* game) {
  KWTCGameData& data = troop_detail::MutableGameOf(game);
  stage = static_cast<std::uint16_t>(newStage);
  if (data.FindCountry(playerCountry) != nullptr) data.SetProducibleList(playerCountry, producibleList);
  campaignDate = data.mapHeader.GetStartDate();
  mapStartDate = campaignDate;
  ResetMapHistory();
  AddFuelFromSide(data);
  AdvanceStoredTroops(1, data);
  RemoveDestroyedShips(false, data);
  for (KWTCDevelopmentEntry& entry : development) {
    entry.weapon = static_cast<std::uint16_t>(entry.weapon & kDevelopmentWeaponMask);
    std::fill(std::begin(entry.lines), std::end(entry.lines), std::uint16_t{0});
  }
  for (int list = 0; list < kProducibleListCount; ++list) {
    for (int i = 0; i < kProducibleListCapacity; ++i) {
      const int id = producibleList.Get(list, i);
      if (id != 0) MarkDeveloped(id - 1);
    }
  }
}

void KWTCCampaignData::AdvanceStoredTroops(int steps, const KWTCGameData& game) {
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    KWTCStoredTroop& troop = GetStoredTroop(slot);
    if (troop.used == 0) continue;
    if ((troop.flags & kTroopInProduction) != 0) {
      troop.productionTurns = static_cast<std::uint8_t>(std::max(troop.productionTurns - steps, 0));
      if (troop.productionTurns == 0) troop.flags = static_cast<std::uint16_t>(troop.flags & ~kTroopInProduction);
      continue;
    }
    troop.SetArmsSet(troop.armsSet, &game);
    for (int step = 0; step < steps && troop.fatigue > 0; ++step) troop.RecoverFatigue();
    // A troop aboard is refitted with its carrier.
    if ((troop.flags & kTroopAboard) == 0) RefitHeldTroop(slot, steps, &game);
  }
}

void KWTCCampaignData::RemoveDestroyedShips(bool shipTypesOnly, KWTCGameData& game) const {
  for (int country = 0; country < kCountryCount; ++country) {
    if (game.GetCountry(country).participation == kCountryAbsent) continue;
    const int count = game.GetTroopCount(country);
    for (int index = 0; index < count; ++index) {
      KWTCTroop& troop = game.GetTroop(country, index);
      if (!troop.IsOnMap() || troop.IsInProduction() || !game.HasWeapon(troop.weapon)) continue;
      const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
      if (weapon.layer < kLayerSea || !IsWeaponDestroyed(troop.weapon)) continue;
      if (shipTypesOnly && (weapon.weaponType < kFirstCapitalShipType || weapon.weaponType > kLastCapitalShipType))
        continue;
      for (int layer = 0; layer < kCellLayerCount; ++layer) {
        if (game.IsTroopOnLayer(troop.column, troop.row, layer, country, index)) {
          game.SetOccupant(troop.column, troop.row, layer, 0, 0);
        }
      }
      troop = KWTCTroop{};
    }
  }
}

// ---- Refit of the stored troops ----

int KWTCCampaignData::UnitsPerStep(int slot, const KWTCGameData* game) const {
  const KWTCGameData& data = troop_detail::GameOf(game);
  const KWTCStoredTroop* troop = FindStoredTroop(slot);
  if (troop == nullptr) return 0;
  const KWTCWeapon& weapon = data.GetWeapon(troop->weapon);
  const int machines = MachinesOf(weapon);
  int units = 0;
  if (data.IsFeatureOn(kRuleProductionTurns)) {
    // The middle of the production rule's random step.
    const int b = std::max(1, machines / ProductionTurnsOf(weapon));
    units = b + (b + 1) / 2 - 1;
  } else {
    units = LevelSteps(data, *troop) + (data.IsFeatureOn(kRuleBasing) ? 0 : 2);
  }
  return std::min(units, machines);
}

int KWTCCampaignData::StrengthPerStep(int slot, const KWTCGameData* game) const {
  const KWTCGameData& data = troop_detail::GameOf(game);
  const KWTCStoredTroop* troop = FindStoredTroop(slot);
  if (troop == nullptr) return 0;
  const KWTCWeapon& weapon = data.GetWeapon(troop->weapon);
  const int total = weapon.strength * MachinesOf(weapon);
  if (data.IsFeatureOn(kRuleProductionTurns)) {
    const int b = total / ProductionTurnsOf(weapon);
    return b == 0 ? 1 : (b + 1) / 2 + b - 1;
  }
  return total * (LevelSteps(data, *troop) + (data.IsFeatureOn(kRuleBasing) ? 0 : 2)) / 10;
}

void KWTCCampaignData::RefitHeldTroop(int slot, int steps, const KWTCGameData* game) {
  if (FindStoredTroop(slot) == nullptr) return;
  RefitTroop(slot, steps, troop_detail::GameOf(game), 0);
}

void KWTCCampaignData::RefitTroop(int slot, int steps, const KWTCGameData& game, int depth) {
  KWTCStoredTroop& troop = GetStoredTroop(slot);
  if (troop.used == 0 || !game.HasWeapon(troop.weapon)) return;
  const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
  const int machines = MachinesOf(weapon);
  const int full = weapon.strength;
  steps = std::max(steps, 0);

  // Missing machines, each bought at the weapon's full strength.
  const int live = troop.CountUnits();
  const int room = std::min(troop.fullMachines == 0 ? kMaxMachines : int{troop.fullMachines}, machines);
  int add = std::min(std::max(room - live, 0), UnitsPerStep(slot, &game) * steps);
  const std::int64_t unitPrice = WeaponCost(weapon, 1, machines);
  if (add > 0 && moneyPool < add * unitPrice) add = static_cast<int>(std::max<std::int64_t>(moneyPool, 0) / unitPrice);
  if (add > 0 && full > 0) {
    moneyPool -= static_cast<std::int32_t>(add * unitPrice);
    int added = 0;
    for (int m = 0; m < machines && added < add; ++m) {
      if (troop.strengths[m] != 0) continue;
      troop.strengths[m] = static_cast<std::uint8_t>(full);
      ++added;
    }
    // The experience is spread over the new machine count.
    const int experience = troop.experience;
    troop.ClampExperience(static_cast<int>(std::int64_t{experience} * live / (live + added)));
  }

  // Damaged machines, paid by strength points at the price of a full troop per full strength.
  int shortfall = 0;
  for (int m = 0; m < machines; ++m) {
    if (troop.strengths[m] != 0 && troop.strengths[m] < full) shortfall += full - troop.strengths[m];
  }
  int points = std::min(shortfall, StrengthPerStep(slot, &game) * steps);
  if (points > 0 && full > 0) {
    const std::int64_t troopPrice = WeaponCost(weapon, kMaxMachines, machines);
    if (moneyPool < points * troopPrice / full) {
      points = static_cast<int>(std::max<std::int64_t>(moneyPool, 0) * full / troopPrice);
    }
    moneyPool -= static_cast<std::int32_t>(points * troopPrice / full);
    for (int m = 0; m < machines && points > 0; ++m) {
      if (troop.strengths[m] == 0 || troop.strengths[m] >= full) continue;
      const int taken = std::min(points, full - troop.strengths[m]);
      troop.strengths[m] = static_cast<std::uint8_t>(troop.strengths[m] + taken);
      points -= taken;
    }
  }

  if ((troop.flags & kTroopCarrying) == 0 || depth >= kMaxCargoDepth) return;
  for (int c = 0; c < kCargoSlotCount; ++c) {
    const int cargo = GetStoredTroop(slot).cargo[c];
    if (cargo >= 1 && cargo <= kStoredTroopSlotCount && cargo - 1 != slot)
      RefitTroop(cargo - 1, steps, game, depth + 1);
  }
}
