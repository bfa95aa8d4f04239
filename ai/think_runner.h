// The table-driven troop think: the runner that offers each troop to the rows of the think table and runs their
// actions, the stop checks that end a think early, and the moves deferred to the end of the think.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ai/think_action.h"

class KWTCAISectorMap;
class KWTCGameData;
class KWTCMoveRange;

// Thrown to end a think early; the code says why (0 the country left play, 1 and 4 the user's
// interrupt answers, 2 the game is decided, 3 the game-progress thread is asked to stop; 4 also a
// user country that took its phase back).
struct KWTCThinkProcActionExp {
  int code;
};

// A move whose goal was out of reach, replayed after the last row.
struct KWTCDeferredMove {
  std::uint16_t country;
  std::uint16_t troop;
  std::int32_t goalColumn;
  std::int32_t goalRow;
  std::int32_t intent;
  std::int32_t a;
  std::int32_t b;
};

// The think's one deferred-move list (the game-progress thread's only).
std::vector<KWTCDeferredMove>& GetDeferredMoves();

// The actions of the codes: the catalogue installs a maker that answers the action of a code (null
// for a code without one) and the replay action of a deferred move. Without a catalogue no code
// has an action.
struct KWTCThinkActions {
  std::unique_ptr<KWTCThinkProcAction> (*make)(int code, int country, int troop, int level, KWTCAISectorMap& sectors,
                                               KWTCGameData& game) = nullptr;
  std::unique_ptr<KWTCThinkProcAction> (*resume)(const KWTCDeferredMove& move, int level, KWTCAISectorMap& sectors,
                                                 KWTCGameData& game) = nullptr;
};
void SetThinkActions(const KWTCThinkActions& actions);
const KWTCThinkActions& GetThinkActions();

class KWTCTroopThinkRunner {
 public:
  // Pauses: after a finished troop, after every 50 actions (after every action while the mouse
  // button is held).
  static constexpr int kActionsPerPause = 50;
  static constexpr int kPauseMs = 100;
  static constexpr int kTroopDonePauseMs = 50;

  // The stop flag is the game-progress thread's (null: none). Null game means the one game object.
  KWTCTroopThinkRunner(int country, int level, const std::atomic<std::uint8_t>* stopFlag, KWTCAISectorMap& sectors,
                       KWTCGameData* game = nullptr);

  // Returns when the think is complete; throws KWTCThinkProcActionExp when it must end early.
  void Run();

  // What the run did.
  int actionsRun = 0;
  int rangesBuilt = 0;

 private:
  struct Maps;
  bool IsEligible(int troop, int key) const;
  // Builds the troop's movement ranges and sets the base mode; late leaves the variant and the base
  // reach for BuildVariant and BuildBaseReach where the base mode does not read them.
  void BuildMaps(int troop, Maps& maps, bool late);
  void BuildVariant(int troop, Maps& maps);
  void BuildBaseReach(int troop, Maps& maps);
  void MakeMap(std::optional<KWTCMoveRange>& map, int troop, bool marked, bool zone, const KWTCMoveRange* same,
               bool zoneWhole);
  // The checks after a troop: the user's interrupt, a user country taking its phase back, the
  // country leaving play (with inPlay), the thread's stop flag.
  void CheckStops(bool inPlay);
  void Pace(int troop, Maps& maps);

  KWTCGameData& game_;
  KWTCAISectorMap& sectors_;
  int country_;
  int level_;
  const std::atomic<std::uint8_t>* stopFlag_;
  int actionCounter_ = 0;
};

// Runs a runner for the country.
class KWTCTroopThink {
 public:
  KWTCTroopThink(int country, int level, const std::atomic<std::uint8_t>* stopFlag, KWTCAISectorMap& sectors,
                 KWTCGameData* game = nullptr);
  void Run();

 private:
  KWTCTroopThinkRunner runner_;
};
