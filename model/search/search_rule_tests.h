// The hooks through which searches ask the command checks, combat values and troop actions.
#pragma once

class KWTCGameData;
class KWTCMoveRange;

// Tests of the command checks, combat values and troop actions that some searches ask. They are
// set once by the code that owns those rules; a test left null answers no (and a reach 0), so the
// search step that needs it finds nothing.
struct KWTCSearchRuleTests {
  // Command checks.
  bool (*isAreaTargetCell)(KWTCGameData& game, int viewer, int column, int row, bool strict) = nullptr;
  bool (*canAttackTarget)(KWTCGameData& game, int country, int troop, int fromColumn, int fromRow, int targetCountry,
                          int targetTroop, bool moved, const KWTCMoveRange* torpedoRange) = nullptr;
  bool (*hasSupplierOnCell)(KWTCGameData& game, int country, int troop, int cellColumn, int cellRow, int column,
                            int row) = nullptr;
  bool (*canAirDrop)(KWTCGameData& game, int country, int troop) = nullptr;
  bool (*canBuildBridgeAt)(KWTCGameData& game, int column, int row) = nullptr;
  // Combat values.
  bool (*canFireAt)(KWTCGameData& game, int country, int troop, int distance, int layer, int kind) = nullptr;
  int (*getWeaponReach)(KWTCGameData& game, int country, int troop) = nullptr;
  int (*getSlotReach)(KWTCGameData& game, int country, int troop, int slot) = nullptr;
  // Troop actions: (partnerCountry, partner) may merge into the troop; the destroy order of the
  // troop's slot accepts the cell.
  bool (*isMergePartner)(KWTCGameData& game, int country, int troop, int partnerCountry, int partner) = nullptr;
  bool (*isDestroyTargetHex)(KWTCGameData& game, int country, int troop, int slot, int column, int row) = nullptr;
};
void SetSearchRuleTests(const KWTCSearchRuleTests& tests);
const KWTCSearchRuleTests& GetSearchRuleTests();
