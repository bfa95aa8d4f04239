// The command checks and troop action tests handed to the searches and the movement range.
#include "model/commands/command_rule_tests.h"

#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/search/search_rule_tests.h"

// Wraps game checks and short-lived action objects in lambdas without captures, so an answer
// depends only on the game and the numbers passed in. The search entries and the stop entries are
// filled separately, and RegisterCommandRuleTests applies both fillers to the tables in force. A
// filler assigns its own entries and touches nothing else in the table.
void AddCommandSearchTests(KWTCSearchRuleTests& tests) {
  tests.isAreaTargetCell = [](KWTCGameData& game, int viewer, int column, int row, bool strict) {
    return game.IsAreaTargetCell(viewer, column, row, strict);
  };
  tests.canAttackTarget = [](KWTCGameData& game, int country, int troop, int fromColumn, int fromRow, int targetCountry,
                             int targetTroop, bool moved, const KWTCMoveRange* torpedoRange) {
    return game.CanAttackTarget(country, troop, fromColumn, fromRow, targetCountry, targetTroop, moved ? 1 : 0,
                                torpedoRange);
  };
  tests.hasSupplierOnCell = [](KWTCGameData& game, int country, int troop, int cellColumn, int cellRow, int column,
                               int row) {
    return game.HasSupplierOnCell(country, troop, cellColumn, cellRow, column, row);
  };
  tests.canAirDrop = [](KWTCGameData& game, int country, int troop) { return game.CanAirDrop(country, troop); };
  tests.canBuildBridgeAt = [](KWTCGameData& game, int column, int row) { return game.CanBuildBridgeAt(column, row); };
  tests.isMergePartner = [](KWTCGameData& game, int country, int troop, int partnerCountry, int partner) {
    // The action object is built for this one question and dropped again; only its answer leaves
    // the lambda.
    return KWTCMergeAction(country, troop, &game).IsPartner(partnerCountry, partner);
  };
  // The slot belongs to the table's signature but plays no part in this answer.
  tests.isDestroyTargetHex = [](KWTCGameData& game, int country, int troop, int /*slot*/, int column, int row) {
    return KWTCDestroyAction(country, troop, &game).IsTargetHex(column, row);
  };
}

void AddCommandStopTests(KWTCMoveStopTests& tests) {
  tests.canBoard = [](KWTCGameData& game, int country, int troop, int column, int row) {
    return KWTCBoardAction(country, troop, &game).CanDo(column, row, 0);
  };
  tests.canStore = [](KWTCGameData& game, int country, int troop, int column, int row) {
    return KWTCStoreAction(country, troop, &game).CanDo(column, row, 0);
  };
}

void RegisterCommandRuleTests() {
  // Works on a copy: the current table is read, extended and set back whole. Starting from a blank
  // table would drop the entries registered earlier.
  KWTCSearchRuleTests search = GetSearchRuleTests();
  AddCommandSearchTests(search);
  SetSearchRuleTests(search);
  KWTCMoveStopTests stop = GetMoveStopTests();
  AddCommandStopTests(stop);
  SetMoveStopTests(stop);
}
