// Showing a fought battle: the quick map animations, the stray notice, the battle scene or the result panel.
#pragma once

class KWTCGameData;
class KWTCScreenPort;

// How the battle went beyond what its fight record holds.
struct KWTCBattleOutcome {
  // The attacker aimed at a building cell.
  bool buildingTarget = false;
  // The shot strayed onto a neighbour of the aimed cell; hidden: the viewer saw neither side.
  bool strayed = false;
  bool strayHidden = false;
  // The attacker's arms spread hits around the defender's cell.
  bool spread = false;
  int distance = 0;
  int order = 0;  // kBattleOrder*
  int shots[2] = {0, 0};
};

namespace battle_detail {

// Shows the battle to the viewing country as the options ask. Answers true when the map animations
// of its end ran: they have then handed the spread hits to their troops and destroyed the troops the
// spread wiped out.
bool ShowBattle(KWTCGameData& game, KWTCScreenPort& port, const KWTCBattleOutcome& outcome);
// The spread hits' strengths go onto their troops' records.
void HandOverSpreadHits(KWTCGameData& game);
// The troop leaves its layer of its cell and is destroyed.
void LeaveLayerAndDestroy(KWTCGameData& game, int country, int troop);

}  // namespace battle_detail
