// Whether a building may take a troop into its garrison; aircraft and seaplanes also need a base cell under it.
#include "lib/error.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/weapons/weapon.h"

namespace {

const KWTCGameState& GameOf(const KWTCGameState* game) {
  if (game != nullptr) return *game;
  const KWTCGameState* current = GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

bool HasClassBit(std::uint16_t mask, int serviceClass) {
  return serviceClass >= 0 && serviceClass < 16 && (mask & (1u << serviceClass)) != 0;
}

}  // namespace

bool KWTCBuilding::CanServe(int country, int serviceClass, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCTerrain* kind = FindTerrainRecord(data.terrains, this->kind);
  // An unknown kind gives a null pointer here and not an all-zero record, so it must be refused
  // before its masks are read.
  if (owner == 0 || !IsIntact() || kind == nullptr || kind->garrisonCapacity == 0) return false;
  // An ally passes only while the map's switch is exactly 1; the owner needs no switch.
  if (!IsOwnedBy(country) &&
      !(data.mapHeader.alliedServesAndLands == 1 && data.IsAllied(static_cast<int>(owner) - 1, country))) {
    return false;
  }
  // One mask that names the class is enough, so a building that only refits ships can still take
  // them into its garrison.
  const std::uint16_t masks[] = {kind->admitMask, kind->storeMask, kind->refitMask, kind->fourthMask};
  bool anyMask = false;
  bool classServed = false;
  for (std::uint16_t mask : masks) {
    anyMask = anyMask || mask != 0;
    classServed = classServed || HasClassBit(mask, serviceClass);
  }
  if (!anyMask) {
    // A kind that names no class takes ground troops only.
    if (serviceClass != kServiceGround) return false;
  } else {
    if (!classServed) return false;
    // The masks alone do not settle it for aircraft and seaplanes: the building's own cell must
    // also be a base of the matching sort.
    if (serviceClass == kServiceAircraft && !data.IsAirBaseCell(column, row)) return false;
    if (serviceClass == kServiceSeaplane && !data.IsSeaplaneBaseCell(column, row)) return false;
  }
  // The game object found above is passed on, so the slot test uses the same data even when the
  // caller gave null.
  return HasFreeGarrisonSlot(&data);
}
