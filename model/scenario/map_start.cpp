// Starting a map: the reset of the map state, the checked load of a map file, the set-up for play and the pre-game
// screens.
#include "model/scenario/map_start.h"

#include <cstring>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_bit_mask.h"
#include "model/map/stacking_layers.h"
#include "model/rule_switches.h"
#include "model/scenario/map_list.h"
#include "model/sight/sight_map.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "model/ui/pre_game_hook.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "model/weapons/product_type.h"
#include "platform/message_queue.h"

namespace {

// Shows a library error over the main window and deletes it.
void ShowAndDelete(tqCError* error) {
  error->Show(nullptr, nullptr);
  delete error;
}

}  // namespace

KWTCScenarioLoadRequest KWTCStagedMap::MakeRequest() {
  KWTCScenarioLoadRequest request;
  request.mapText = text.get();
  request.header = &header;
  request.countries = countries;
  request.cells = cells.get();
  request.occupancy = occupancy.get();
  request.labels = labels.get();
  for (int c = 0; c < kTroopTableCount; ++c) {
    request.troops[c] = troopsWanted[c] ? troops[static_cast<std::size_t>(c)].get() : nullptr;
  }
  request.block17 = &block17;
  request.block17Size = &block17Size;
  request.block18 = &block18;
  request.block18Size = &block18Size;
  return request;
}

void CheckStagedTroopPlaces(const KWTCStagedMap& map, const KWTCGameData& game, const char* fileName) {
  const bool separateProduction = IsRuleSwitchOn(kRuleProductionTurns);
  const int width = map.header.width;
  // Per cell, layer and kind of slot (standing, production): stored country + 1 and slot + 1 of
  // the troop that took it.
  struct Taker {
    std::uint8_t country;
    std::uint8_t slot;
  };
  std::vector<Taker> takers(static_cast<std::size_t>(kMapCellLimit) * kCellLayerCount * 2);
  for (int c = 0; c < kTroopTableCount; ++c) {
    if (!map.troopsWanted[c]) continue;
    const KWTCTroop* table = map.troops[static_cast<std::size_t>(c)].get();
    for (int i = 0; i < kTroopSlotCount; ++i) {
      const KWTCTroop& troop = table[i];
      if (!troop.IsOnMap() || troop.HasFlag(kTroopNotStanding)) continue;
      const int layer = FoldStackingLayer(game.GetWeapon(troop.weapon).layer);
      const int column = troop.column, row = troop.row;
      if (layer < 0 || column >= width || row >= map.header.height) continue;
      const int kind = separateProduction && troop.IsInProduction() ? 1 : 0;
      Taker& taker = takers[(static_cast<std::size_t>(row * width + column) * kCellLayerCount + layer) * 2 + kind];
      if (taker.country != 0) {
        throw new tqCDataFileError(fileName, "国 " + std::to_string(taker.country - 1) + " の部隊 " +
                                                 std::to_string(taker.slot - 1) + " と国 " + std::to_string(c) +
                                                 " の部隊 " + std::to_string(i) + " が同じセル (" +
                                                 std::to_string(column) + ", " + std::to_string(row) + ") の層 " +
                                                 std::to_string(layer) + " にいます");
      }
      taker = {static_cast<std::uint8_t>(c + 1), static_cast<std::uint8_t>(i + 1)};
    }
  }
}

void KWTCGameData::ResetMapData() {
  std::memset(mapText.get(), 0, sizeof(KWTCMapText));
  std::memset(cells.get(), 0, sizeof(KWTCMapCell) * kMapCellLimit);
  std::memset(occupancy.get(), 0, sizeof(KWTCCellOccupancy) * kMapCellLimit);
  std::memset(cellMarks.get(), 0, sizeof(std::uint16_t) * kMapCellLimit);
  // Buildings and trenches point into the occupancy just cleared; they go with it.
  buildings.clear();
  trenches.clear();
  mapBlock17.reset();
  mapBlock17Size = 0;
  mapBlock18.reset();
  mapBlock18Size = 0;
  // The route maps from the capitals are as large as the map they were made on.
  FreeSupplyDistanceCaches();
  randomTable.Fill();
  turnStats.clear();
  ClearTroopTables();
  ClearMapLabels();
  progress->ResetForNewGame();
  pendingChecks = 0;
}

bool KWTCGameData::LoadScenario(const char* path, int keepOwnSide) {
  auto staged = std::make_unique<KWTCStagedMap>();
  // The civilians' troops are not loaded; in a campaign the side's troops may come from the campaign.
  for (int c = 0; c < kCountryCount; ++c) staged->troopsWanted[c] = true;
  if (IsCampaign() && keepOwnSide == 0) staged->troopsWanted[GetCampaignSide()] = false;

  // Read and check the whole file before anything of the current map changes.
  try {
    KWTCScenarioFileReader reader(staged->MakeRequest(), this);
    if (!reader.Load(path)) return false;
    CheckStagedTroopPlaces(*staged, *this, path);
  } catch (tqCError* error) {
    ShowAndDelete(error);
    return false;
  }

  ResetMapData();
  *mapText = *staged->text;
  mapHeader = staged->header;
  std::memcpy(countries, staged->countries, sizeof countries);
  std::memcpy(cells.get(), staged->cells.get(), sizeof(KWTCMapCell) * kMapCellLimit);
  std::memcpy(occupancy.get(), staged->occupancy.get(), sizeof(KWTCCellOccupancy) * kMapCellLimit);
  std::memcpy(mapLabels.get(), staged->labels.get(), sizeof(KWTCMapLabel) * kMapLabelCount);
  for (int c = 0; c < kTroopTableCount; ++c) {
    if (staged->troopsWanted[c])
      troopTables[static_cast<std::size_t>(c)].swap(staged->troops[static_cast<std::size_t>(c)]);
  }
  mapBlock17 = std::move(staged->block17);
  mapBlock17Size = mapBlock17 != nullptr ? staged->block17Size : 0;
  mapBlock18 = std::move(staged->block18);
  mapBlock18Size = mapBlock18 != nullptr ? staged->block18Size : 0;
  mapFile = path;

  try {
    return SetUpLoadedMap();
  } catch (tqCError* error) {
    ShowAndDelete(error);
    ResetMapData();
    return false;
  }
}

bool KWTCGameData::LoadCampaignFirstMap(int campaign, const char* mapName) {
  campaignId = campaign;
  std::string path;
  if (!KWTCMapList::FindMapPath(mapName, path)) return false;
  return LoadScenario(path.c_str(), 1);
}

bool KWTCGameData::SetUpLoadedMap() {
  BuildBuildingsAndTrenches();
  InitCellsFromTerrain();
  RegisterMapLabelsInCells();
  // Strengths first, so that the full-machine count taken by the recount never exceeds the
  // weapon's machines.
  RefillTroopStrengths();
  RecountTroops(0);
  UpdateAllBorderBits();

  std::uint8_t taking = 0;
  for (int c = 0; c < kCountryCount; ++c) {
    if (countries[c].participation != kCountryAbsent) taking = static_cast<std::uint8_t>(taking | 1u << c);
  }
  for (int c = 0; c < kCountryCount; ++c) {
    KWTCCountry& country = countries[c];
    if (country.participation == kCountryAbsent) continue;
    if (IsCampaign()) country.participation = c == GetCampaignSide() ? kCountryUserPlayed : kCountryComputerPlayed;
    // Alliances with countries that are not on the map vanish.
    country.allianceMask = static_cast<std::uint8_t>(country.allianceMask & taking);
  }

  // An absent country keeps no list of an earlier map.
  for (int c = 0; c < kCountryCount; ++c) {
    producibleLists[c].Clear();
    if (countries[c].participation != kCountryAbsent) BuildProducibleList(c);
  }

  sightMap = std::make_unique<KWTCSightMap>(*this);
  detectionMap = std::make_unique<KWTCDetectionMap>();
  redrawMask = std::make_unique<KWTCMapBitMask>(mapHeader.width, mapHeader.height);
  redrawMask->Fill();
  return true;
}

void KWTCGameData::RefillTroopStrengths() {
  for (int c = 0; c < kCountryCount; ++c) {
    KWTCTroop* table = troopTables[static_cast<std::size_t>(c)].get();
    for (int i = 0; i < kTroopSlotCount; ++i) {
      KWTCTroop& troop = table[i];
      if (!troop.IsSlotUsed() || !HasWeapon(troop.weapon)) continue;
      const KWTCWeapon& weapon = GetWeapon(troop.weapon);
      const int machines = weapon.machines < kMaxMachines ? weapon.machines : kMaxMachines;
      for (int m = 0; m < kMaxMachines; ++m) {
        if (m >= machines) {
          troop.strengths[m] = 0;
        } else if (troop.strengths[m] != 0) {
          troop.strengths[m] = weapon.strength;
        }
      }
      troop.SetArmsSet(troop.armsSet, this);
    }
  }
}

void KWTCGameData::BuildProducibleList(int country) {
  KWTCProducibleList& list = GetProducibleList(country);
  list.Clear();
  const int productionType = GetCountry(country).productionType;
  const KWTCProductType& type = RequireProductType(productionType, mapFile.c_str());
  KWTCGameDate reference{};
  reference.Set(mapHeader.startYear, mapHeader.startMonth, mapHeader.startDay, 0);
  // The campaign side develops its weapons in the campaign instead of finding them listed.
  const bool skipDevelopment = IsCampaign() && productionType == GetCampaignSide();
  list.Build(type, reference, skipDevelopment, *this);
}

bool KWTCGameData::RunPreGameDialogs() {
  KWTCPreGameHook& hook = preGameHook != nullptr ? *preGameHook : GetHeadlessPreGameHook();
  hook.ShowMapDetails(*this);
  for (;;) {
    bool betweenMaps = false;
    const int result = hook.ShowOperationDetails(*this, betweenMaps);
    if (result == kOperationDetailsGoOn) {
      if (hook.ShowMapSetup(*this, kMapSetupModeNewGame) == kMapSetupStart) return true;
    } else if (result == kOperationDetailsGameLoaded) {
      // A game saved between two campaign maps goes back to the screen, now for the loaded game.
      if (IsCampaign() && !betweenMaps) return true;
    } else {
      hook.LeaveToTitle(*this);
      // Back to the title: a map game still running is abandoned by the main window.
      if (mapGameRunning != 0) {
        KWTCScreenPort* port = GetScreenPort();
        if (HWND mainWindow = port != nullptr ? port->GetMainWindow() : nullptr)
          PostMessageA(mainWindow, KWTM_AbortSession, 0, 0);
      }
      return false;
    }
  }
}
