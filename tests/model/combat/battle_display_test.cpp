// What a fought battle shows on the map and in which order: the exchange, the stray notice, the battle scene or
// the result panel, the blast and the strikes of its end; and that showing it or not leaves the same game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/combat/battle_request.h"
#include "model/combat/fight_record.h"
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/support/scenes.h"
#include "model/support/small_game.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"

namespace {

using namespace combat_test;
using Calls = std::vector<std::string>;
using test_support::RecordingScreenPort;

// Each test here builds a small battlefield, fights one battle on it and compares the list of
// calls that a recording screen port received with the expected list, so the order of display
// steps is checked as well as their presence. The port is not passed to the game: having one in
// existence during the fight is enough for it to record. Field sets up the game and its Fight
// method runs the usual sequence of fight record, arms, rates and battle. Troops have to be placed
// before sight is computed and before the fight starts. The last part compares whole game states,
// to show that display options change nothing but the display.
constexpr int kUser = 0;
constexpr int kEnemy = 1;
constexpr int kBystander = 2;  // a camp with no troops, allied with nobody

// The battlefield with camp 0 played by the user and viewing, every display option on but MovingFight.
struct Field {
  // Each Field owns its game, so options, troops and random state set by one case cannot reach the
  // next; the tests therefore build a new Field for each case.
  small_game::SmallGame g{kBattlefield};
  KWTCRuleSwitchOverride rules;

  // These defaults make a fight between camps 0 and 1 visible with the map exchange and the battle
  // scene. A test changes just the options it is about, after construction.
  Field() {
    KWTCGameData& game = *g.game;
    game.countries[kUser].participation = kCountryUserPlayed;
    game.SetPlayerCountry(kUser);
    KWTCGameOptions& o = game.options;
    o.showFight = o.fightOnReal = o.mapOnBombAnim = o.showSwerve = 1;
    o.fightOfAll = o.movingFight = o.selArms = o.playSe = 0;
    rules.Set(kRuleFullDamage, 0);
    // A fixed seed makes damage and strays repeat from run to run. Tests that need another
    // sequence seed again after construction, since this call would otherwise override theirs.
    g.SeedRandom(1);
  }
  KWTCGameData& Game() { return *g.game; }
  int Add(int country, int weapon, int column, int row, int live = -1, int strength = -1) {
    return g.AddTroop(
        {.country = country, .weapon = weapon, .column = column, .row = row, .live = live, .strength = strength});
  }
  // The gun's shells spread around their target.
  void SpreadingGun() { Game().arms[static_cast<std::size_t>(kFieldGun - 1)].flags |= 0x04; }
  // Fights the attacker of camp 0 against the defender as an order would.
  void Fight(int attacker, int country, int defender) {
    // The order of the calls matters: both sides must be in the record before arms are chosen, and
    // the rates are computed from the chosen arms. The attacker is always of camp 0 and fights
    // from the cell in its own troop record, so a test in which another camp attacks has to spell
    // out these steps itself.
    KWTCGameData& game = Game();
    const KWTCTroopRecord& a = g.TroopRecord(kUser, attacker);
    KWTCFightRecord& record = game.fightRecord;
    record = KWTCFightRecord{};
    record.SetAttacker(kUser, attacker, a.column, a.row, false, &game);
    record.SetDefender(country, defender, &game);
    record.ChooseArms(&game);
    record.ComputeRates(&game);
    game.ExecuteBattle();
  }
};

std::string Cell(int column, int row) { return RecordingScreenPort::Cell(column, row); }
// Builds the text that the port records for a strike: the cell, then the camp number, then the
// troop's index within that camp.
std::string Strike(int column, int row, int country, int troop) {
  return "strike " + Cell(column, row) + " " + std::to_string(country) + " " + std::to_string(troop);
}

// Either MapOnBombAnim or MovingFight is enough for the exchange on the map; with both off only
// the scene remains. FightOnReal chooses between the scene and the panel, and a computer order
// adds a final call that brings the main window to the front.
TEST(BattleDisplay, AFightBetweenNeighboursExchangesFireThenShowsTheSceneOrThePanel) {
  struct Case {
    const char* what;
    int fightOnReal, mapOnBombAnim, movingFight, computer;
    Calls want;
  };
  const std::vector<Case> cases = {
      {"battle scene", 1, 1, 0, 0, {"exchange 2,2 3,2", "scene"}},
      {"result panel", 0, 1, 0, 0, {"exchange 2,2 3,2", "panel"}},
      {"result panel of a computer order", 0, 1, 0, 1, {"exchange 2,2 3,2", "panel", "front"}},
      {"MovingFight alone centres the exchange", 1, 0, 1, 0, {"exchange 2,2 3,2", "scene"}},
      {"no map animation", 1, 0, 0, 0, {"scene"}},
  };
  for (const Case& c : cases) {
    Field f;
    RecordingScreenPort port;
    KWTCGameData& game = f.Game();
    game.options.fightOnReal = static_cast<std::uint8_t>(c.fightOnReal);
    game.options.mapOnBombAnim = static_cast<std::uint8_t>(c.mapOnBombAnim);
    game.options.movingFight = static_cast<std::uint8_t>(c.movingFight);
    game.computerOrder = static_cast<std::uint8_t>(c.computer);
    const int attacker = f.Add(kUser, kInfantry, 2, 2);
    const int defender = f.Add(kEnemy, kInfantry, 3, 2);
    f.Fight(attacker, kEnemy, defender);
    EXPECT_EQ(port.calls, c.want) << c.what;
    // The request's sides are compared only where the battle scene is expected; side 0 is the
    // attacker and side 1 the defender.
    if (c.fightOnReal != 0) {
      EXPECT_EQ(game.battleRequest.sides[0].country, kUser) << c.what;
      EXPECT_EQ(game.battleRequest.sides[1].country, kEnemy) << c.what;
    }
  }
}

TEST(BattleDisplay, AUserDefenderChoosesItsCounterArmsAndThenTheMainWindowComesToTheFront) {
  // Replaces the arms panel with one that notes its mode and returns a preset answer, so that no
  // user is needed: 1 accepts the arms, 0 cancels.
  struct ArmsPort : RecordingScreenPort {
    int RunAttackArmsPanel(KWTCFightRecord&, bool, int mode) override {
      calls.push_back("arms " + std::to_string(mode));
      return answer;
    }
    int answer = 1;
  };
  for (const int answer : {1, 0}) {
    Field f;
    ArmsPort port;
    port.answer = answer;
    KWTCGameData& game = f.Game();
    game.options.selArms = 1;
    // With the scene and the map animation off, the arms panel and the return to the front are the
    // only calls left to compare.
    game.options.showFight = game.options.mapOnBombAnim = 0;
    game.computerOrder = 1;
    const int attacker = f.Add(kEnemy, kInfantry, 2, 2);
    const int defender = f.Add(kUser, kInfantry, 3, 2);
    // The record is held by reference, so the check after the battle reads what the battle itself
    // wrote into it. Here the enemy attacks and camp 0 defends, which is why Field::Fight is not
    // used.
    KWTCFightRecord& record = game.fightRecord;
    record = KWTCFightRecord{};
    record.SetAttacker(kEnemy, attacker, 2, 2, false, &game);
    record.SetDefender(kUser, defender, &game);
    record.ChooseArms(&game);
    record.ComputeRates(&game);
    game.ExecuteBattle();
    EXPECT_EQ(port.calls, (Calls{"arms 3", "front"})) << "answer " << answer;
    // Cancelling does not stop the battle: the defender's slot becomes -1 and the window still
    // comes to the front, so both answers give the same calls.
    if (answer == 0) {
      EXPECT_EQ(record.sides[kFightDefender].slot, -1) << "a cancelled panel leaves the defender without arms";
    }
  }
}

TEST(BattleDisplay, ARailwayWeaponOnItsRailsFightsOnTheRailTerrain) {
  struct Case {
    int weaponType;
    bool rails;
    int terrain;
  };
  // The rail terrain needs both conditions. Types 29 and 30 get it on a cell with rails, type 30
  // without rails stays on plain, and type 17 stays on plain even with rails.
  for (const Case& c :
       {Case{30, true, kTerrainRail}, Case{29, true, kTerrainRail}, Case{30, false, kPlain}, Case{17, true, kPlain}}) {
    Field f;
    RecordingScreenPort port;
    constexpr int kRailWeapon = 40;
    f.g.AddWeapon({.id = kRailWeapon, .weaponType = c.weaponType, .machines = 2, .strength = 20, .reaction = 3});
    f.g.Arm(kRailWeapon, 0, kRifle, 10);
    // Rails are laid on the attacker's cell alone, so the defender's side must keep the plain
    // terrain in every case.
    if (c.rails) f.g.Cell(2, 2).railSides = 0x09;
    const int train = f.Add(kUser, kRailWeapon, 2, 2);
    const int defender = f.Add(kEnemy, kInfantry, 3, 2);
    f.Fight(train, kEnemy, defender);
    // The terrain is read from the request made for the battle scene, so the case stops here if
    // the scene was not the last thing shown.
    ASSERT_EQ(port.calls.back(), "scene");
    EXPECT_EQ(f.Game().battleRequest.sides[0].terrain, c.terrain) << c.weaponType << " " << c.rails;
    EXPECT_EQ(f.Game().battleRequest.sides[1].terrain, kPlain);
  }
}

TEST(BattleDisplay, WhoTakesPartOrWatchesDecidesWhetherTheFightIsShownAtAll) {
  struct Case {
    const char* what;
    int participation;  // of camp 0
    int fightOfAll;
    bool windowShown;
    int viewer;
    bool shown;
  };
  // The last two cases have both a user-played camp and FightOfAll on, so it is the hidden window
  // or the missing viewer alone that suppresses the display. Viewer 8 stands for no camp.
  const std::vector<Case> cases = {
      {"the user's fight", kCountryUserPlayed, 0, true, kUser, true},
      {"the computers' fight", kCountryComputerPlayed, 0, true, kUser, false},
      {"the computers' fight with FightOfAll", kCountryComputerPlayed, 1, true, kUser, true},
      {"main window hidden or minimised", kCountryUserPlayed, 1, false, kUser, false},
      {"no viewing camp", kCountryUserPlayed, 1, true, 8, false},
  };
  for (const Case& c : cases) {
    Field f;
    RecordingScreenPort port;
    port.mainWindowShown = c.windowShown;
    KWTCGameData& game = f.Game();
    game.countries[kUser].participation = static_cast<std::uint8_t>(c.participation);
    game.options.fightOfAll = static_cast<std::uint8_t>(c.fightOfAll);
    game.SetPlayerCountry(c.viewer);
    const int attacker = f.Add(kUser, kInfantry, 2, 2);
    const int defender = f.Add(kEnemy, kInfantry, 3, 2);
    f.Fight(attacker, kEnemy, defender);
    EXPECT_EQ(!port.calls.empty(), c.shown) << c.what;
    // ShowFight off keeps the scene away but not the map animations.
    if (c.shown) {
      EXPECT_EQ(port.calls.back(), "scene") << c.what;
    }
  }
  Field f;
  RecordingScreenPort port;
  // With ShowFight off, neither the scene nor the panel follows the exchange.
  f.Game().options.showFight = 0;
  const int attacker = f.Add(kUser, kInfantry, 2, 2);
  const int defender = f.Add(kEnemy, kInfantry, 3, 2);
  f.Fight(attacker, kEnemy, defender);
  EXPECT_EQ(port.calls, Calls{"exchange 2,2 3,2"});
}

TEST(BattleDisplay, ADefenderWipedOutIsStruckOnItsCell) {
  Field f;
  RecordingScreenPort port;
  const int gun = f.Add(kUser, kHeavyGun, 2, 2);
  // The infantry starts with only two live machines, so that the heavy gun destroys it in one
  // fight with the field's fixed seed.
  const int defender = f.Add(kEnemy, kInfantry, 3, 2, 2);
  f.Fight(gun, kEnemy, defender);
  // The strike has to come after the scene. The record's slot and the ground layer are checked as
  // well, since a troop that is wiped out must also leave the map.
  EXPECT_EQ(port.calls, (Calls{"exchange 2,2 3,2", "scene", Strike(3, 2, kEnemy, defender)}));
  EXPECT_FALSE(f.g.TroopRecord(kEnemy, defender).IsSlotUsed());
  EXPECT_FALSE(f.Game().IsLayerOccupied(3, 2, kLayerGround));
}

// The gun at (0, 2) fires at the infantry three cells away, on a new field for each seed, until the shot
// strays; null when no seed made it stray. The port keeps the calls of that fight only.
std::unique_ptr<Field> FightUntilStray(RecordingScreenPort& port, const std::function<void(Field&)>& dress) {
  // Whether a shot strays depends on the random sequence, so seeds 1 to 399 are tried in turn. A
  // fight changes troops and the record, which is why each attempt starts from a new field and an
  // empty call list.
  for (unsigned seed = 1; seed < 400; ++seed) {
    auto f = std::make_unique<Field>();
    port.calls.clear();
    f->g.SeedRandom(seed);
    // Gun and target are added before dress runs, so each has index 0 in its camp. kGun and the
    // later checks on enemy troop 0 rely on that, whatever dress adds.
    const int gun = f->Add(kUser, kArtillery, 0, 2);
    const int target = f->Add(kEnemy, kInfantry, 3, 2);
    dress(*f);
    f->Fight(gun, kEnemy, target);
    const KWTCFightSide& hit = f->Game().fightRecord.sides[kFightDefender];
    // A stray shows in the record: the defender's side then holds the cell where the shot landed
    // instead of the aimed cell (3, 2).
    if (hit.column != 3 || hit.row != 2) return f;
  }
  return nullptr;
}

constexpr int kGun = 0;  // the gun's index in camp 0

TEST(BattleDisplay, AStrayShotIsToldAndLeavesTheAimedCellOutOfTheExchange) {
  // Enemy infantry all around the target: the stray hits one of them, which cannot answer.
  const auto ring = [](Field& f) {
    // One infantry on each neighbouring cell means that a shot landing beside the target finds a
    // troop there, while without the ring it lands on empty ground.
    for (int d = 0; d < kHexDirectionCount; ++d) {
      const KWTCHexPos cell = GetNeighbourHex(3, 2, d);
      f.Add(kEnemy, kInfantry, cell.column, cell.row);
    }
  };
  struct Case {
    const char* what;
    bool ring;
    int computer;
    int showSwerve;
  };
  for (const Case& c : {Case{"into an empty cell", false, 0, 1}, Case{"into a troop", true, 0, 1},
                        Case{"computer order", false, 1, 1}, Case{"ShowSwerve off", false, 0, 0}}) {
    RecordingScreenPort port;
    const std::unique_ptr<Field> field = FightUntilStray(port, [&](Field& f) {
      f.Game().computerOrder = static_cast<std::uint8_t>(c.computer);
      f.Game().options.showSwerve = static_cast<std::uint8_t>(c.showSwerve);
      if (c.ring) ring(f);
    });
    ASSERT_NE(field, nullptr) << c.what;
    Field& f = *field;
    const KWTCFightSide& hit = f.Game().fightRecord.sides[kFightDefender];
    // The list is built in display order: exchange, stray notice, window to the front, scene,
    // explosion. The exchange carries 65535,0 in place of the aimed cell, so the map does not give
    // the target away as hit.
    Calls want{"exchange 0,2 65535,0"};
    if (c.showSwerve != 0) want.push_back("event 5 0 " + std::to_string(kGun));
    if (c.computer != 0) want.push_back("front");
    // A scene appears only when the stray met a troop. On an empty cell there is no defender, and
    // its country in the record is -1.
    if (c.ring) want.push_back("scene");
    // The explosion is expected where the shot landed, which differs by seed, so the cell is taken
    // from the record and not written out.
    want.push_back("explosion " + Cell(hit.column, hit.row));
    EXPECT_EQ(port.calls, want) << c.what;
    EXPECT_EQ(hit.country, c.ring ? kEnemy : -1) << c.what;
    if (c.ring) {
      // Neither side is named in the scene of a stray.
      EXPECT_EQ(f.Game().battleRequest.sides[0].country, kUnknownSideCountry);
      EXPECT_EQ(f.Game().battleRequest.sides[1].country, kUnknownSideCountry);
    }
    EXPECT_EQ(f.g.TroopRecord(kEnemy, 0).SumUnitStrength(), 100) << "the aimed troop is not hit";
  }
}

TEST(BattleDisplay, AFightTheViewerCannotSeeShowsNothing) {
  // Camp 2 watches with FightOfAll but has no troop: it sees neither side, stray or not.
  for (const bool stray : {false, true}) {
    RecordingScreenPort port;
    // Runs after the troops are placed in both branches, because sight is computed from the troops
    // and the fog rule as they stand. In the branch without a stray, the stray rule is turned off
    // so that the shot surely goes to the aimed cell.
    const auto watch = [stray](Field& f) {
      f.rules.Set(kRuleFogOfWar, 1);
      if (!stray) f.rules.Set(kRuleStrayShots, 0);
      // With FightOfAll on, the viewer would be shown a fight of other camps, so the empty call
      // list can only come from what it cannot see.
      f.Game().options.fightOfAll = 1;
      f.Game().SetPlayerCountry(kBystander);
      f.g.UseSight();
    };
    std::unique_ptr<Field> field;
    if (stray) {
      field = FightUntilStray(port, watch);
      ASSERT_NE(field, nullptr);
    } else {
      field = std::make_unique<Field>();
      const int gun = field->Add(kUser, kArtillery, 0, 2);
      const int target = field->Add(kEnemy, kInfantry, 3, 2);
      watch(*field);
      field->Fight(gun, kEnemy, target);
    }
    ASSERT_FALSE(field->Game().IsTroopVisible(kBystander, kUser, kGun));
    EXPECT_EQ(port.calls, Calls{}) << stray;
  }
}

TEST(BattleDisplay, ASpreadBlastsTheTargetAreaThenStrikesAndDestroysTheTroopsItWipedOut) {
  Field f;
  // Without strays the blast is centred on (3, 2), and the ring built around that cell is the area
  // that the spread reaches.
  f.rules.Set(kRuleStrayShots, 0);
  f.SpreadingGun();
  RecordingScreenPort port;
  const int gun = f.Add(kUser, kArtillery, 0, 2);
  const int target = f.Add(kEnemy, kInfantry, 3, 2);
  // Every neighbour holds a troop of one machine of strength 1: any hit wipes it out.
  std::vector<int> weak;
  for (int d = 0; d < kHexDirectionCount; ++d) {
    const KWTCHexPos cell = GetNeighbourHex(3, 2, d);
    // The indices follow one another in order of direction, so a troop's index minus weak.front()
    // gives back its direction. With the target at 0 the ring holds 1 to 6, and troop 3 stands in
    // direction 3 - 1 = 2.
    weak.push_back(f.Add(kEnemy, kInfantry, cell.column, cell.row, 1, 1));
  }
  KWTCGameData& game = f.Game();
  std::vector<int> shownTargetStrength;
  // Samples the target's strength at the moment of each redraw, while the battle is still running,
  // for comparison with its final strength.
  port.onRedraw = [&](int, int) { shownTargetStrength.push_back(f.g.TroopRecord(kEnemy, target).SumUnitStrength()); };
  f.Fight(gun, kEnemy, target);

  // Without a single victim the expected list would hold no strikes and the checks on removed
  // troops would pass without testing anything.
  ASSERT_FALSE(game.wipedTroops.empty());
  Calls want{"exchange 0,2 3,2", "scene", "area 3,2"};
  // Redraws follow the order of the spread hits and strikes the order of the wiped troops. Both
  // lists come from the game after the fight, so the test fixes the order of display and leaves
  // the choice of victims to the random sequence.
  for (const KWTCSpreadHit& hit : game.spreadHits) {
    const KWTCHexPos cell = GetNeighbourHex(3, 2, static_cast<int>(hit.troop - weak.front()));
    want.push_back("redraw " + Cell(cell.column, cell.row));
  }
  for (const KWTCSpreadHit& wiped : game.wipedTroops) {
    const KWTCHexPos cell = GetNeighbourHex(3, 2, static_cast<int>(wiped.troop - weak.front()));
    want.push_back(Strike(cell.column, cell.row, kEnemy, wiped.troop));
  }
  EXPECT_EQ(port.calls, want);
  for (const KWTCSpreadHit& wiped : game.wipedTroops) {
    EXPECT_FALSE(f.g.TroopRecord(kEnemy, wiped.troop).IsSlotUsed());
    const KWTCHexPos cell = GetNeighbourHex(3, 2, static_cast<int>(wiped.troop - weak.front()));
    EXPECT_FALSE(game.IsLayerOccupied(cell.column, cell.row, kLayerGround));
  }
  // During the redraws the target already showed the damage that its record carries afterwards.
  const int after = f.g.TroopRecord(kEnemy, target).SumUnitStrength();
  // The target must really have lost strength; otherwise equal values before and after would prove
  // nothing about when the damage is applied.
  EXPECT_LT(after, 100);
  for (const int shown : shownTargetStrength) EXPECT_EQ(shown, after);
}

TEST(BattleDisplay, ABuildingTargetIsShownWithTheAttackerOrWithTheTroopSeenOnIt) {
  struct Case {
    const char* what;
    bool troopOnIt;  // an enemy infantry stands on the building's cell
    bool fog;
    int viewer;
    Calls want;
    int shownDefender;  // the defender's country in the scene
  };
  // A troop on the cell is named as the defender only if the viewer sees it. If fog hides it, the
  // exchange loses its target cell and the scene shows an unknown side. In the case that shows
  // nothing, the last value is not used.
  const std::vector<Case> cases = {
      {"the attacker's camp", false, false, kUser, {"exchange 0,2 3,2", "scene"}, kUnknownSideCountry},
      {"a camp that sees neither", false, true, kBystander, {}, 0},
      {"a troop on it in sight", true, false, kUser, {"exchange 0,2 3,2", "scene"}, kEnemy},
      {"a troop on it out of sight", true, true, kUser, {"exchange 0,2 65535,0", "scene"}, kUnknownSideCountry},
  };
  for (const Case& c : cases) {
    Field f;
    RecordingScreenPort port;
    f.rules.Set(kRuleStrayShots, 0);
    f.rules.Set(kRuleFogOfWar, c.fog ? 1 : 0);
    KWTCGameData& game = f.Game();
    game.options.fightOfAll = 1;
    game.SetPlayerCountry(c.viewer);
    const int gun = f.Add(kUser, kArtillery, 0, 2);
    const int troop = c.troopOnIt ? f.Add(kEnemy, kInfantry, 3, 2) : -1;
    f.g.UseSight();
    if (c.troopOnIt) {
      // Confirms that fog alone decides whether the troop is seen, so the cases really differ in
      // the way their names say.
      ASSERT_EQ(game.IsTroopVisible(c.viewer, kEnemy, troop), !c.fog) << c.what;
    }
    KWTCFightRecord& record = game.fightRecord;
    record = KWTCFightRecord{};
    record.SetAttacker(kUser, gun, 0, 2, false, &game);
    // A building target has no troop index; its cell is packed into one number instead, column
    // plus 256 times row, so (3, 2) becomes 515.
    record.SetDefender(kFightBuildingCountry, 3 + 2 * 256, &game);
    record.ChooseArms(&game);
    record.ComputeRates(&game);
    game.ExecuteBattle();
    EXPECT_EQ(port.calls, c.want) << c.what;
    if (!c.want.empty()) {
      EXPECT_EQ(game.battleRequest.sides[0].country, kUser) << c.what;
      EXPECT_EQ(game.battleRequest.sides[1].country, c.shownDefender) << c.what;
    }
  }
}

// Every troop's record, each cell's layers and each camp's losses, as text to compare.
std::string Digest(KWTCGameData& game) {
  // Only game state goes into the text, never display options or port calls, so two runs with
  // different displays can be compared as strings. The three camps are those that can own troops
  // in these fights.
  std::ostringstream out;
  for (int country = 0; country < 3; ++country) {
    out << "camp " << country << " lost " << game.GetCountry(country).unitsLost << "\n";
    for (int index = 0; index < game.troopCounts[country]; ++index) {
      const KWTCTroopRecord& t = game.GetTroopRecord(country, index);
      // The unary plus turns a byte into an int; without it the stream would write a character
      // instead of a number. The strengths below need it for the same reason.
      out << country << "/" << index << " state " << +t.state << " at " << t.column << "," << t.row << " exp "
          << t.experience << " fatigue " << t.fatigue << " flags " << t.flags << " strengths";
      for (const std::uint8_t s : t.strengths) out << " " << +s;
      out << "\n";
    }
  }
  for (int row = 0; row < game.mapHeader.height; ++row) {
    for (int column = 0; column < game.mapHeader.width; ++column) {
      for (int layer = 0; layer < kLayerCount; ++layer) out << (game.IsLayerOccupied(column, row, layer) ? 1 : 0);
    }
  }
  return out.str();
}

TEST(BattleDisplay, ShowingTheFightOrNotLeavesTheSameGame) {
  struct Options {
    const char* what;
    bool port, windowShown;
    int showFight, fightOnReal, mapOnBombAnim, movingFight, viewer;
  };
  // The first entry runs without any port, so its result is the reference that all the displayed
  // variants have to match.
  const std::vector<Options> sets = {
      {"no screen", false, false, 1, 1, 1, 0, kUser},
      {"everything shown", true, true, 1, 1, 1, 1, kUser},
      {"no map animation", true, true, 1, 1, 0, 0, kUser},
      {"MovingFight alone", true, true, 1, 1, 0, 1, kUser},
      {"no battle scene", true, true, 0, 1, 1, 0, kUser},
      {"result panel", true, true, 1, 0, 1, 0, kUser},
      {"main window minimised", true, false, 1, 1, 1, 0, kUser},
      {"an unseeing viewer", true, true, 1, 1, 1, 0, kBystander},
  };
  struct Scenario {
    const char* what;
    std::function<void(Field&)> fight;
  };
  const std::vector<Scenario> scenarios = {
      {"spread with victims",
       [](Field& f) {
         f.SpreadingGun();
         const int gun = f.Add(kUser, kArtillery, 0, 2);
         const int target = f.Add(kEnemy, kInfantry, 3, 2, 3, 2);
         for (int d = 0; d < kHexDirectionCount; ++d) {
           const KWTCHexPos cell = GetNeighbourHex(3, 2, d);
           // Even directions hold enemies and odd ones bystanders, with 1, 2, 3, 1, 2, 3 live
           // machines of strength 2. The spread can thus hit two camps and leave some troops
           // damaged and others destroyed.
           f.Add(d % 2 == 0 ? kEnemy : kBystander, kInfantry, cell.column, cell.row, d % 3 + 1, 2);
         }
         f.g.UseSight();
         f.Fight(gun, kEnemy, target);
       }},
      {"defender wiped out",
       [](Field& f) {
         const int gun = f.Add(kUser, kHeavyGun, 2, 2);
         const int target = f.Add(kEnemy, kInfantry, 3, 2, 2);
         f.g.UseSight();
         f.Fight(gun, kEnemy, target);
       }},
  };
  for (const Scenario& scenario : scenarios) {
    std::size_t wiped = 0;
    for (const unsigned seed : {2u, 7u, 11u}) {
      std::string reference;
      for (const Options& o : sets) {
        Field f;
        f.rules.Set(kRuleFogOfWar, 1);
        // Every option set starts from the same seed, so a display step that drew from the game's
        // random sequence would shift the later results and show up as a different digest.
        f.g.SeedRandom(seed);
        std::optional<RecordingScreenPort> port;
        // Left empty for the set without a screen: the fight then runs with no port at all, which
        // differs from a port whose window is not shown.
        if (o.port) {
          port.emplace();
          port->mainWindowShown = o.windowShown;
        }
        KWTCGameOptions& options = f.Game().options;
        options.showFight = static_cast<std::uint8_t>(o.showFight);
        options.fightOnReal = static_cast<std::uint8_t>(o.fightOnReal);
        options.mapOnBombAnim = static_cast<std::uint8_t>(o.mapOnBombAnim);
        options.movingFight = static_cast<std::uint8_t>(o.movingFight);
        options.fightOfAll = 1;
        f.Game().SetPlayerCountry(o.viewer);
        scenario.fight(f);
        // Counts the victims of the spread, plus one when the defender has no units left, over all
        // seeds and option sets of the scenario.
        wiped += f.Game().wipedTroops.size() + (f.Game().fightRecord.CountUnitsAfter(kFightDefender) == 0 ? 1 : 0);
        const std::string digest = Digest(f.Game());
        // A digest is never empty, since it always names the camps, so an empty reference means
        // the first option set of this seed.
        if (reference.empty()) {
          reference = digest;
        } else {
          EXPECT_EQ(digest, reference) << scenario.what << ", seed " << seed << ": " << o.what;
        }
      }
    }
    // Guards the comparison: if nobody were destroyed, the removal of troops, the step most
    // entangled with the display, would go untested.
    EXPECT_GT(wiped, 0u) << scenario.what << ": no troop was wiped out";
  }
}

TEST(BattleDisplay, AnAreaAttackBlastsItsCellsAfterTheSceneOnlyWithMapOnBombAnim) {
  // The scene is expected both times because ShowFight and FightOnReal stay on; the option only
  // decides whether the blasts follow it.
  for (const int bombAnim : {1, 0}) {
    Field f;
    RecordingScreenPort port;
    f.Game().options.mapOnBombAnim = static_cast<std::uint8_t>(bombAnim);
    const int gun = f.Add(kUser, kArtillery, 0, 0);
    // An area attack takes the centre cell directly and needs no fight record prepared beforehand,
    // unlike Field::Fight.
    f.Game().ExecuteAreaAttack(kUser, gun, 4, 3, -1);
    // The cells within two of the centre: 1 + 6 + 12 on this map.
    EXPECT_EQ(port.calls, bombAnim != 0 ? (Calls{"scene", "blasts 19"}) : Calls{"scene"});
  }
}

}  // namespace
