// The camps: the stored record, participation, alliance and peace questions, and money and fuel.
#include "model/country.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/support/test_screen_port.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

// Pins down the byte layout of a camp's stored record, the relations between camps, and the way
// money and fuel change. Apart from the layout and the bare alarm rule, the tests take a game
// state from a KWTCGameHolder, set record fields directly, call a method of the state and compare
// its answer or the record afterwards. Money and fuel share their case tables through StockKind,
// so both must follow the same arithmetic. The alarm is checked first as a plain rule on three
// numbers and then inside SpendMoney, where the option, the current country and the participation
// also decide.
TEST(Country, TheRecordLiesAsStoredInSaveFiles) {
  EXPECT_EQ(sizeof(KWTCCountry), 180u);
  KWTCCountry record{};
  std::strcpy(record.name, "東部連合");
  record.participation = kCountryComputerPlayed;
  record.troopLimit = 0x0102;
  record.money = 0x03040506;
  record.inPlayState = 1;
  record.routeMoveType = 8;
  record.labelsToTake = 2;
  record.moneyEarned = 0x1122334455667788ull;
  record.peaceMask = 0x20;
  record.fuel = -2;
  record.fuelSpent = 0x0A0B0C0D0E0F1011ull;

  std::string stored(180, '\0');
  std::memcpy(stored.data(), &record, sizeof record);
  struct Field {
    std::size_t offset;
    std::string bytes;  // little-endian
  };
  // A literal holding zero bytes needs its length given, or the string would end at the first
  // zero. The offsets also fix the packing: money at 50 is no multiple of 4 and moneyEarned at 122
  // no multiple of 8, so padding for alignment would shift them. The last entry, 8 bytes at 172,
  // ends exactly at the record size of 180.
  const std::vector<Field> fields = {
      {0, "東部連合"},
      {43, "\x02"},
      {48, "\x02\x01"},
      {50, "\x06\x05\x04\x03"},
      {54, std::string("\x01\x00", 2)},
      {76, std::string("\x08\x00", 2)},
      {118, std::string("\x02\x00\x00\x00", 4)},
      {122, "\x88\x77\x66\x55\x44\x33\x22\x11"},
      {150, "\x20"},
      {156, "\xFE\xFF\xFF\xFF"},
      {172, "\x11\x10\x0F\x0E\x0D\x0C\x0B\x0A"},
  };
  for (const Field& field : fields) {
    EXPECT_EQ(stored.substr(field.offset, field.bytes.size()), field.bytes) << "offset " << field.offset;
  }
}

// Eight camps of a map: 0 and 1 allied both ways; 2 takes part without its own alliance bit;
// 3 and 4 at peace with each other; 5 at peace with everyone; 6 counts 7 as an ally but 7 does
// not count 6; 7 holds all eight peace bits, none of which reaches the civilians.
class CountryRelations : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bit n of a mask stands for camp n, and a camp's mask holds only its own view. Camp 6 has
    // 0xC0, bits 6 and 7, so it counts itself and 7; camp 7 has 0x80, only itself.
    const std::uint8_t alliance[8] = {0x03, 0x03, 0x00, 0x08, 0x10, 0x20, 0xC0, 0x80};
    const std::uint8_t peace[8] = {0x00, 0x00, 0x00, 0x10, 0x08, 0xFF, 0x00, 0xFF};
    const std::uint8_t participation[8] = {1, 2, 2, 1, 2, 0, 2, 1};
    for (int i = 0; i < 8; ++i) {
      KWTCCountry& country = game.GetCountry(i);
      country.allianceMask = alliance[i];
      country.peaceMask = peace[i];
      country.participation = participation[i];
      // A different limit for each camp, 100 to 107, shows a lookup that reads the wrong record
      // and keeps all of them apart from the 200 given for numbers outside the eight.
      country.troopLimit = static_cast<std::uint16_t>(100 + i);
    }
  }

  // Members are built in this order and destroyed in reverse, so the folder exists before the
  // holder and outlives it. The reference below is bound from the holder and must stay after it.
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
};

// The order of a pair matters, because the mask of the first camp is the one consulted. In each
// row exactly one of the three answers is true: hostile is what remains when there is neither
// alliance nor peace.
TEST_F(CountryRelations, AlliancePeaceAndHostilityOverPairs) {
  struct Case {
    int a, b;
    bool allied, peace, hostile;
  };
  // Camp 5 holds every peace bit, so 5 towards 0 is peace, while 0 holds none and stays hostile
  // towards 5. A camp is its own ally even without its bit (2,2), and so are the civilians (8,8).
  // The eight bits have no place for number 8, so 7 with mask 0xFF is still hostile to it. Numbers
  // such as -1 and 9 come out hostile instead of failing.
  const std::vector<Case> cases = {
      {0, 1, true, false, false},  {1, 0, true, false, false}, {0, 2, false, false, true},  {2, 2, true, false, false},
      {3, 3, true, false, false},  {8, 8, true, false, false}, {3, 4, false, true, false},  {4, 3, false, true, false},
      {3, 0, false, false, true},  {5, 0, false, true, false}, {0, 5, false, false, true},  {6, 7, true, false, false},
      {7, 6, false, true, false},  {7, 8, false, false, true}, {8, 7, false, false, true},  {0, 8, false, false, true},
      {8, 0, false, false, true},  {5, 8, false, false, true}, {-1, 0, false, false, true}, {0, 9, false, false, true},
      {0, -1, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.IsAllied(c.a, c.b), c.allied) << c.a << "," << c.b;
    EXPECT_EQ(game.HasPeacePact(c.a, c.b), c.peace) << c.a << "," << c.b;
    EXPECT_EQ(game.IsHostile(c.a, c.b), c.hostile) << c.a << "," << c.b;
  }
}

TEST_F(CountryRelations, QuestionsAboutOneCamp) {
  struct Case {
    int country;
    bool user;
    int allianceMask, troopLimit;
  };
  // Only participation 1 counts as the user: camp 1 has 2 and camp 5 has 0, and both answer false.
  // For 8, 9 and -1 the answers are fallbacks, a mask of 0 and a limit of 200, so callers may ask
  // without checking the number first.
  const std::vector<Case> cases = {
      {0, true, 0x03, 100}, {1, false, 0x03, 101}, {3, true, 0x08, 103}, {5, false, 0x20, 105},
      {7, true, 0x80, 107}, {8, false, 0, 200},    {9, false, 0, 200},   {-1, false, 0, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.IsUserCountry(c.country), c.user) << c.country;
    EXPECT_EQ(game.IsHumanCountry(c.country), c.user) << c.country;
    EXPECT_EQ(game.GetAllianceMask(c.country), c.allianceMask) << c.country;
    EXPECT_EQ(game.GetTroopLimit(c.country), c.troopLimit) << c.country;
  }
}

TEST_F(CountryRelations, NumbersFromFilesFindOnlyTheEightCamps) {
  // The pointer must be the record inside the state itself, not a copy, so that a change made
  // through it reaches the game.
  for (int country = 0; country < 8; ++country) EXPECT_EQ(game.FindCountry(country), &game.countries[country]);
  for (int country : {-1, 8, 9, 255, INT_MAX}) EXPECT_EQ(game.FindCountry(country), nullptr) << country;
}

namespace {

// One money or fuel operation on country 2 of a game, with its stock, cap and total fields.
struct StockKind {
  const char* name;
  // Both calls act on country 2 and return the stock left afterwards, which the tests compare with
  // the stored field as well.
  std::function<std::int32_t(KWTCGameState&, std::int32_t)> spend, add;
  // Offsets of the fields: the record is packed, so its fields are reached by copying, never
  // through a member pointer or a reference that would assume their alignment.
  std::size_t stock, cap, spent, earned;
};

// Copies sizeof(T) bytes from the offset, so T must have the exact width of the field: 4 bytes for
// stocks and caps, 8 for totals. A wider T would take in the neighbouring field.
template <typename T>
T Get(const KWTCCountry& country, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const char*>(&country) + offset, sizeof value);
  return value;
}

// The counterpart of Get, with the same demand on T. Callers name T explicitly, since a plain
// literal such as 1000 would be deduced as int and fill only half of an 8-byte total.
template <typename T>
void Put(KWTCCountry& country, std::size_t offset, T value) {
  std::memcpy(reinterpret_cast<char*>(&country) + offset, &value, sizeof value);
}

const std::vector<StockKind>& StockKinds() {
  // The lambdas capture nothing and receive the game as an argument, so this one table can serve a
  // fresh game in each case.
  static const std::vector<StockKind> kinds = {
      {"money", [](KWTCGameState& g, std::int32_t n) { return g.SpendMoney(2, n); },
       [](KWTCGameState& g, std::int32_t n) { return g.AddMoney(2, n); }, offsetof(KWTCCountry, money),
       offsetof(KWTCCountry, moneyCap), offsetof(KWTCCountry, moneySpent), offsetof(KWTCCountry, moneyEarned)},
      {"fuel", [](KWTCGameState& g, std::int32_t n) { return g.SpendFuel(2, n); },
       [](KWTCGameState& g, std::int32_t n) { return g.AddFuel(2, n); }, offsetof(KWTCCountry, fuel),
       offsetof(KWTCCountry, fuelCap), offsetof(KWTCCountry, fuelSpent), offsetof(KWTCCountry, fuelEarned)},
  };
  return kinds;
}

}  // namespace

// The amount taken is the request limited to the stock and never below 0. The total grows by what
// was taken, not by what was asked: 300 less 500 leaves 0 and adds 300.
TEST(CountryStock, SpendingTakesAtMostWhatTheCampHas) {
  struct Case {
    std::int32_t stock, amount, wantStock;
    std::uint64_t wantTaken;
  };
  const std::vector<Case> cases = {
      {300, 500, 0, 300},
      {300, 100, 200, 100},
      {300, 300, 0, 300},
      {300, 0, 300, 0},
      {-50, 10, -50, 0},   // in debt: nothing can be paid and the debt stays
      {300, -20, 300, 0},  // a negative amount takes nothing
      {INT_MAX, INT_MAX, 0, static_cast<std::uint64_t>(INT_MAX)},
  };
  TempProgramFolder folder;
  for (const StockKind& kind : StockKinds()) {
    for (const Case& c : cases) {
      KWTCGameHolder holder;
      KWTCGameState& game = holder.State();
      KWTCCountry& country = game.GetCountry(2);
      Put<std::int32_t>(country, kind.stock, c.stock);
      Put<std::int32_t>(country, kind.cap, 999999);
      // Starting from 1000 instead of 0 shows that spending adds to the total rather than
      // overwriting it.
      Put<std::uint64_t>(country, kind.spent, 1000);
      EXPECT_EQ(kind.spend(game, c.amount), c.wantStock) << kind.name << " " << c.stock << " - " << c.amount;
      EXPECT_EQ(Get<std::int32_t>(country, kind.stock), c.wantStock);
      EXPECT_EQ(Get<std::uint64_t>(country, kind.spent), 1000 + c.wantTaken)
          << kind.name << " " << c.stock << " - " << c.amount;
      EXPECT_EQ(Get<std::uint64_t>(country, kind.earned), 0u);
    }
  }
}

// The new stock is stock plus amount, held at the cap, and the earned total moves by the
// difference between new and old stock, but not below 0. For 999950 plus 100 the cap leaves
// 999999, so 49 is earned.
TEST(CountryStock, AddingStopsAtTheCapAndTheTotalFollowsTheChange) {
  struct Case {
    std::int32_t stock, cap, amount;
    std::uint64_t earnedBefore;
    std::int32_t wantStock;
    std::uint64_t wantEarned;
  };
  // With 1200 over a cap of 1000, adding 0 still cuts the stock by 200, and the total drops from
  // 500 to 300. With 5000 the cut of 4000 exceeds the total of 100, which stops at 0. INT_MAX plus
  // INT_MAX does not fit 32 bits, so the sum must not be formed in that width. A negative amount
  // lowers stock and total alike, and the spent total stays untouched.
  const std::vector<Case> cases = {
      {999950, 999999, 100, 0, 999999, 49},
      {1000, 999999, 250, 7, 1250, 257},
      {0, 0, 500, 0, 0, 0},               // a cap of 0 keeps the camp at 0
      {1200, 1000, 0, 500, 1000, 300},    // above the cap the stock falls to it
      {5000, 1000, 10, 100, 1000, 0},     // and the total does not fall below 0
      {-300, 999999, 200, 0, -100, 200},  // paying off a debt counts as earned
      {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX, 0},
      {100, 999999, -50, 80, 50, 30},
  };
  TempProgramFolder folder;
  for (const StockKind& kind : StockKinds()) {
    for (const Case& c : cases) {
      KWTCGameHolder holder;
      KWTCGameState& game = holder.State();
      KWTCCountry& country = game.GetCountry(2);
      Put<std::int32_t>(country, kind.stock, c.stock);
      Put<std::int32_t>(country, kind.cap, c.cap);
      Put<std::uint64_t>(country, kind.earned, c.earnedBefore);
      EXPECT_EQ(kind.add(game, c.amount), c.wantStock) << kind.name << " " << c.stock << " + " << c.amount;
      EXPECT_EQ(Get<std::uint64_t>(country, kind.earned), c.wantEarned)
          << kind.name << " " << c.stock << " + " << c.amount;
      EXPECT_EQ(Get<std::uint64_t>(country, kind.spent), 0u);
    }
  }
}

TEST(CountryStock, OnlyTheOtherCampsStockIsTouched) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  for (int i = 0; i < 8; ++i) {
    game.GetCountry(i).money = 1000;
    game.GetCountry(i).moneyCap = 999999;
    game.GetCountry(i).fuel = 1000;
    // The cap has to lie above the stock, because AddFuel also cuts a stock down to its cap.
    game.GetCountry(i).fuelCap = 999999;
  }
  game.SpendMoney(4, 300);
  game.AddFuel(6, 5);
  for (int i = 0; i < 8; ++i) {
    // The unary plus makes a plain int copy. The comparison macro takes its arguments by
    // reference, and a field of the packed record must not be bound to one.
    EXPECT_EQ(+game.GetCountry(i).money, i == 4 ? 700 : 1000) << i;
    EXPECT_EQ(+game.GetCountry(i).fuel, i == 6 ? 1005 : 1000) << i;
  }
}

TEST(CountryStock, TheMoneyAlarmSoundsWhenTheMoneyFallsThroughItsThreshold) {
  struct Case {
    std::int32_t oldMoney, newMoney, threshold;
    bool sounds;
  };
  // The alarm needs old money above the threshold and new money at or below it. 1001 to 1000 at
  // 1000 sounds, since reaching the threshold is enough; 1000 to 900 does not, because the money
  // was already there. Thus one fall gives one alarm, not one for each later payment.
  const std::vector<Case> cases = {
      {1200, 900, 1000, true}, {900, 800, 1000, false}, {1001, 1000, 1000, true}, {1000, 900, 1000, false},
      {5000, 0, 0, true},      {0, 0, 0, false},        {100, 0, -5, false},  // a negative threshold is never reached
                                                                              // by spending
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrossesMoneyAlarm(c.oldMoney, c.newMoney, c.threshold), c.sounds)
        << c.oldMoney << " -> " << c.newMoney << " at " << c.threshold;
  }
}

namespace {

// Keeps every sound in order, so a second or a different sound fails the comparison just as a
// missing one does.
class SoundPort : public test_support::InstalledScreenPort {
 public:
  void PlaySound(int sound) override { sounds.push_back(sound); }
  std::vector<int> sounds;
};

}  // namespace

TEST(CountryStock, SpendingSoundsTheAlarmOnlyForTheUserInItsOwnTurn) {
  struct Case {
    bool alarmOn;
    int current;
    std::uint8_t participation;
    bool sounds;
  };
  // The first case meets all conditions and each later one breaks a single condition: the option
  // is off, country 2 has the turn, or the computer plays the camp. The money always falls from
  // 800 to 400 through the threshold of 500, so silence can only come from the broken condition.
  for (const Case& c : {Case{true, 3, kCountryUserPlayed, true}, Case{false, 3, kCountryUserPlayed, false},
                        Case{true, 2, kCountryUserPlayed, false}, Case{true, 3, kCountryComputerPlayed, false}}) {
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    SoundPort port;
    game.options.playMoneyAlarm = c.alarmOn ? 1 : 0;
    game.options.moneyAlarm = 500;
    game.progress->currentCountry = static_cast<std::uint16_t>(c.current);
    game.GetCountry(3).participation = c.participation;
    game.GetCountry(3).money = 800;
    game.SpendMoney(3, 400);
    EXPECT_EQ(port.sounds, c.sounds ? std::vector<int>{kSoundMoneyAlarm} : std::vector<int>{}) << c.current;
  }
}
