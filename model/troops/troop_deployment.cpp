// Troops that enter the map otherwise than by production: the campaign side's stored troops and the reinforcements
// placed by the map, with their cargo.
#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/search/search_cells.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop.h"
#include "model/troops/troop_production.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "model/weapons/weapon.h"

namespace {

using VisitedTroops = std::bitset<kTroopSlotCount>;

void AddUnitsFielded(KWTCGameData& game, int country, int machines) {
  KWTCCountry* record = game.FindCountry(country);
  if (record == nullptr) return;
  // The sum is taken in 64 bits and capped, so a total near the 32-bit maximum stays there instead
  // of wrapping to a negative number.
  const std::int64_t sum = std::int64_t{record->unitsFielded} + machines;
  record->unitsFielded =
      static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

// The slot a new troop takes: the first free one, or the next one while the table has room.
int ChooseNewSlot(const KWTCGameData& game, int country) {
  // Only picks the slot; ConvertStoredTroop raises the troop count after the record is written.
  // The result is -1 when the slot would lie past the end of the table.
  int slot = game.FindFreeTroopSlot(country);
  if (slot < 0) slot = game.GetTroopCount(country);
  return slot < kTroopSlotCount ? slot : -1;
}

// Stored troop i made a troop of the campaign side in a new slot, with the flags added and the
// carrier reference given; the stored slot is emptied at once, so that cargo words that lead back
// to it find nothing. Its cargo words (stored slots + 1) come back in storedCargo and are cleared
// in the troop. -1 when the stored slot is empty or the table is full.
int ConvertStoredTroop(KWTCGameData& game, int storedSlot, std::uint16_t flags, int carrier, int column, int row,
                       std::uint16_t (&storedCargo)[kCargoSlotCount]) {
  const int side = game.GetCampaignSide();
  // The campaign object is used here without a test, so callers must check IsCampaign first.
  KWTCStoredTroop* stored = game.campaign->FindStoredTroop(storedSlot);
  if (side < 0 || side >= kCountryCount || stored == nullptr || stored->used == 0) return -1;
  const int slot = ChooseNewSlot(game, side);
  if (slot < 0) return -1;
  KWTCTroop troop{};
  stored->ToTroop(troop);
  for (int c = 0; c < kCargoSlotCount; ++c) {
    // These words number stored slots, not troops. They must leave the record before it enters the
    // table, where they would be read as references to unrelated troops.
    storedCargo[c] = troop.cargo[c];
    troop.ClearCargo(c);
  }
  troop.flags |= flags;
  // A carrier of -1 becomes the word 0, meaning no carrier.
  troop.carrier = static_cast<std::uint16_t>(carrier + 1);
  troop.column = static_cast<std::uint8_t>(column);
  troop.row = static_cast<std::uint8_t>(row);
  troop.troopNumber = static_cast<std::uint16_t>(game.NextFreeTroopNumber(side));
  game.GetTroop(side, slot) = troop;
  // A reused slot below the count must not lower it: with 10 troops, slot 3 keeps 10, while slot
  // 10 makes it 11.
  game.troopCounts[side] = std::max(game.GetTroopCount(side), slot + 1);
  std::memset(static_cast<void*>(stored), 0, sizeof *stored);
  return slot;
}

// Deploys the stored cargo of a troop just deployed; clears its carrying flag when none came.
void DeployCargoOf(KWTCGameData& game, int slot, const std::uint16_t (&storedCargo)[kCargoSlotCount]) {
  // Recurses through DeployStoredCargo, which calls this again for the cargo's own cargo. It ends
  // because each stored slot is emptied as it is converted, so a loop finds nothing left to
  // deploy.
  const int side = game.GetCampaignSide();
  bool carries = false;
  for (int c = 0; c < kCargoSlotCount; ++c) {
    if (storedCargo[c] == 0) continue;
    const int cargo = game.DeployStoredCargo(storedCargo[c] - 1, slot);
    KWTCTroop& carrier = game.GetTroop(side, slot);
    if (cargo >= 0) {
      // Cargo keeps the slot position it had in the stored troop, now with its index in the troop
      // table.
      carrier.SetCargo(c, cargo);
      carries = true;
    } else {
      carrier.ClearCargo(c);
    }
  }
  KWTCTroop& troop = game.GetTroop(side, slot);
  if (!carries) troop.flags = static_cast<std::uint16_t>(troop.flags & ~kTroopCarrying);
}

// Posts a flash of the cell to the map window and waits until it is drawn.
constexpr int kEventArrived = 1;

// The event message window reports the troop's arrival.
void ShowArrival(int country, int troop) {
  // Does nothing when there is no screen port.
  if (KWTCScreenPort* port = GetScreenPort()) port->ShowEventMessage(kEventArrived, country, troop);
}

void FlashCell(KWTCGameData& game, int column, int row) {
  // The same event goes into the request and the wait, so the caller is held until this flash is
  // done.
  tqCEvent* drawn = game.AcquireRequestEvent();
  game.PostMapFlashHex(column, row, drawn);
  game.WaitForRequest(drawn);
}

// Unlike FlashCell, this passes no event and does not wait for the redraw.
void PostMapRedraw(KWTCGameData& game) {
  KWTCScreenPort* port = GetScreenPort();
  HWND mapWindow = port != nullptr ? port->GetMapWindow() : nullptr;
  game.PostRequest(mapWindow, KWTM_MapRefresh, 0, 0, nullptr);
}

void ArriveCargoTree(KWTCGameData& game, int country, int carrier, bool announce, VisitedTroops& visited) {
  // The range test guards the bitset, whose operator[] does not check its index. The mark set on
  // entry is what stops a looping tree.
  if (carrier < 0 || carrier >= kTroopSlotCount || visited[static_cast<std::size_t>(carrier)]) return;
  visited[static_cast<std::size_t>(carrier)] = true;
  const KWTCTroop* carrierTroop = game.FindTroop(country, carrier);
  if (carrierTroop == nullptr) return;
  const int column = carrierTroop->column;
  const int row = carrierTroop->row;
  for (int c = 0; c < kCargoSlotCount; ++c) {
    KWTCTroop* cargo = game.FindTroopByReference(country, carrierTroop->GetCargo(c));
    if (cargo == nullptr) continue;
    const int index = game.IndexOfTroop(country, cargo);
    if (visited[static_cast<std::size_t>(index)]) continue;
    // State 1 with off-map 0 gives the arrival word 1 (in play), so ArriveTroops will not bring
    // the troop in again.
    cargo->state = 1;
    cargo->offMap = 0;
    cargo->column = static_cast<std::uint8_t>(column);
    cargo->row = static_cast<std::uint8_t>(row);
    // Troop tables with numbers from kCountryCount up are left out of the fielded totals here.
    if (country < kCountryCount) AddUnitsFielded(game, country, cargo->CountUnits());
    if (announce) {
      FlashCell(game, column, row);
      ShowArrival(country, index);
    }
    // The cargo has its cell by now, and the recursion reads that cell for whatever the cargo
    // carries.
    ArriveCargoTree(game, country, index, announce, visited);
  }
}

}  // namespace

// Takes a troop and its cargo out of the campaign pool and puts it on the cell, or into the
// garrison there. Returns the new troop index, or -1 with nothing changed when the place or slot
// is refused or the table is full.
int KWTCGameData::DeployStoredTroop(int storedSlot, int column, int row, bool intoBuilding) {
  if (!IsCampaign() || !IsOnMap(column, row)) return -1;
  const int side = GetCampaignSide();
  std::uint16_t storedCargo[kCargoSlotCount] = {};
  // The troop comes out of the pool onto the map: it rides in nothing.
  const int slot = ConvertStoredTroop(*this, storedSlot, intoBuilding ? kNewStoredTroopFlags : kNewTroopFlags, -1,
                                      column, row, storedCargo);
  if (slot < 0) return -1;
  KWTCTroop& fresh = GetTroop(side, slot);
  // The stored record may bring the aboard flag with it; since the carrier word is now 0, the flag
  // has to go too.
  fresh.flags = static_cast<std::uint16_t>(fresh.flags & ~kTroopAboard);
  if (fresh.HasFlag(kTroopCarrying)) {
    DeployCargoOf(*this, slot, storedCargo);
  }
  KWTCTroop& troop = GetTroop(side, slot);
  troop.MoveCargoWithCarrier(side, this);
  // Adds this troop alone, because DeployStoredCargo has already added each piece of cargo.
  AddUnitsFielded(*this, side, troop.CountUnits());
  if (intoBuilding) {
    if (KWTCBuilding* building = FindBuildingAt(column, row)) TakeIntoGarrison(*building, side, slot);
  } else {
    // The country is passed as side + 1, while the troop goes in as a plain index.
    SetOccupant(column, row, GetWeapon(troop.weapon).GetLayer(), side + 1, slot);
    if (!IsFeatureOn(kRuleProductionTurns)) MarkTroopSight(column, row, side, slot);
  }
  return slot;
}

// Checks the place, then decides between garrison and open cell and leaves the conversion to
// DeployStoredTroop.
int KWTCGameData::PlaceStoredTroop(int storedSlot, int column, int row) {
  const int side = GetCampaignSide();
  const std::uint16_t buildingLayers = GetPlacementLayers(column, row, side);
  // Edge layers count only beside the side's capital; elsewhere the building layers alone decide.
  const std::uint16_t edgeLayers = IsNextToCapital(side, column, row) ? GetPlacementEdgeLayers(column, row) : 0;
  if (!CanDeployStoredTroop(storedSlot, column, row, buildingLayers, edgeLayers)) return -1;
  // The weapon is read from the pool once CanDeployStoredTroop has accepted the slot.
  const KWTCWeapon& weapon = GetWeapon(campaign->GetStoredTroop(storedSlot).weapon);
  const int layer = weapon.GetLayer();
  // Layer 2 gives the bit 4. A layer outside the cell's range gives 0, so such a troop does not go
  // into the building.
  const unsigned layerBit = layer < kCellLayerCount ? 1u << layer : 0u;
  const KWTCBuilding* building = FindBuildingAt(column, row);
  const bool intoBuilding = (buildingLayers & layerBit) != 0 && building != nullptr &&
                            building->CanServe(side, weapon.GetServiceClass(), this);
  return DeployStoredTroop(storedSlot, column, row, intoBuilding);
}

// Lists the places first, buildings in table order and then the hexes around the capital, and
// offers the pool to each in turn. Earlier places therefore get first choice of the troops.
int KWTCGameData::DeployStoredTroopsInPoolOrder() {
  const int side = GetCampaignSide();
  if (!IsCampaign() || side < 0 || side >= kCountryCount) return 0;
  std::vector<KWTCHexPos> places;
  for (const KWTCBuilding& building : buildings) {
    if (GetPlacementLayers(building.column, building.row, side) != 0) places.push_back({building.column, building.row});
  }
  const KWTCCapitalPosition& capital = progress->capitals[side];
  const KWTCMapSize map{mapHeader.width, mapHeader.height};
  for (int direction = 0; direction < 6; ++direction) {
    const KWTCHexPos next = GetNeighbourHex(map, capital.column, capital.row, direction);
    if (IsNextToCapital(side, next.column, next.row)) places.push_back(next);
  }
  int placed = 0;
  for (const KWTCHexPos& place : places) {
    // Placing only ever takes room and layers, so a troop that did not fit never fits later: one
    // pass over the pool places all that fit here.
    for (int slot = 0; slot < kStoredTroopSlotCount && HasTroopRoom(side, true); ++slot) {
      // Counts troops placed from the pool directly; cargo that came along with them is not in the
      // total.
      if (PlaceStoredTroop(slot, place.column, place.row) >= 0) ++placed;
    }
  }
  // Detection is worked out once for the whole batch instead of after each troop.
  if (placed > 0) UpdateDetectionMarks();
  return placed;
}

// Deploys one stored troop as cargo of a troop already in the table, on that carrier's cell. It
// writes the cargo's carrier word; the carrier's slot word is set by DeployCargoOf from the
// returned index.
int KWTCGameData::DeployStoredCargo(int storedSlot, int carrier) {
  const int side = GetCampaignSide();
  if (!IsCampaign() || !HasTroopRoom(side, true)) return -1;
  const KWTCTroop* carrierTroop = FindTroop(side, carrier);
  if (carrierTroop == nullptr) return -1;
  std::uint16_t storedCargo[kCargoSlotCount] = {};
  const int slot = ConvertStoredTroop(*this, storedSlot, kNewTroopFlags, carrier, carrierTroop->column,
                                      carrierTroop->row, storedCargo);
  if (slot < 0) return -1;
  DeployCargoOf(*this, slot, storedCargo);
  // Counts this troop only; deeper cargo was counted in its own call.
  AddUnitsFielded(*this, side, GetTroop(side, slot).CountUnits());
  return slot;
}

// Brings in the troops whose arrival turn has come: each gets a cell near its recorded one, joins
// a garrison or occupies the cell, is announced if the player may know of it, and then brings its
// cargo.
void KWTCGameData::ArriveTroops(int country) {
  if (country < 0 || country >= kTroopTableCount) return;
  const int turn = progress->turn;
  bool anyArrived = false;
  for (int t = 0; t < GetTroopCount(country); ++t) {
    {
      const KWTCTroop& waiting = GetTroop(country, t);
      const int arrival = waiting.GetArrival();
      // An arrival of 7 waits through turn 6 and is due from turn 7 on. Values up to 1 are free
      // slots or troops in play, and troops aboard are left to come in with their carrier.
      if (arrival <= kArrivalInPlay || arrival > turn || waiting.IsAboard()) continue;
    }
    KWTCArrivalCellSearch search(country, t, this);
    {
      const KWTCTroop& waiting = GetTroop(country, t);
      // A building's cell is acceptable only for a troop recorded as stored.
      search.buildingAllowed = waiting.IsStored();
      search.Scan(waiting.column, waiting.row, kArrivalSearchRadius);
    }
    int column = 0;
    int row = 0;
    // With no cell found the arrival word stays as it is, so the troop is tried again on the next
    // call.
    if (!search.GetResultHex(0, column, row)) continue;

    KWTCTroop& troop = GetTroop(country, t);
    // These two fields make the arrival word 1, which ends the waiting.
    troop.state = 1;
    troop.offMap = 0;
    troop.column = static_cast<std::uint8_t>(column);
    troop.row = static_cast<std::uint8_t>(row);
    AddUnitsFielded(*this, country, troop.CountUnits());
    const KWTCWeapon& weapon = GetWeapon(troop.weapon);
    if (KWTCBuilding* building = FindBuildingAt(column, row)) {
      // The stored flag follows the cell really found: set in a building, cleared on an open cell.
      troop.flags |= kTroopStored;
      TakeIntoGarrison(*building, country, t);
    } else {
      troop.flags = static_cast<std::uint16_t>(troop.flags & ~kTroopStored);
      if (!troop.HasFlag(kTroopAboard | kTroopOffMap)) SetOccupant(column, row, weapon.GetLayer(), country + 1, t);
    }
    anyArrived = true;

    const bool placedElsewhere = troop.HasFlag(kTroopPlacedElsewhere);
    // Arrivals of user countries and civilians are shown, and others only if the player's country
    // can see the troop.
    const bool announce =
        IsUserCountry(country) || country == kCiviliansCountry || IsTroopVisible(GetPlayerCountry(), country, t);
    if (announce) {
      // For a weapon that can intercept, the detection marks are brought up to date and the map
      // redrawn before the flash.
      if (weapon.CanIntercept(this) && !placedElsewhere) {
        UpdateDetectionMarks();
        PostMapRedraw(*this);
      }
      FlashCell(*this, column, row);
      ShowArrival(country, t);
    }
    if (!placedElsewhere) MarkTroopSight(column, row, country, t);
    // Cargo comes last because it copies the carrier's cell, which has to be final by then.
    if (GetTroop(country, t).HasFlag(kTroopCarrying)) ArriveCargo(country, t, announce);
  }
  if (!anyArrived) return;
  // The closing refresh runs once, after all arrivals, and is skipped when nobody came.
  UpdateDetectionMarks();
  if (KWTCScreenPort* port = GetScreenPort()) {
    port->PostTroopListRefresh();
    port->PostCountryInfoRefresh();
  }
  PostMapRedraw(*this);
}

// The carrier must already stand on its cell. It is marked as met first, so a loop back to it does
// not bring it in twice.
void KWTCGameData::ArriveCargo(int country, int carrier, bool announce) {
  if (country < 0 || country >= kTroopTableCount) return;
  // A cargo tree read from a file may loop; every troop arrives once.
  VisitedTroops visited;
  ArriveCargoTree(*this, country, carrier, announce, visited);
}
