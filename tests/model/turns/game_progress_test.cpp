// The progress record: stored layout and its check, resets, the start date and the turn clock, key troops and capitals.
#include "model/turns/game_progress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/troops/troop_record.h"
#include "tests/model/support/small_game.h"

namespace {

constexpr int kLargeCity = 32;  // 大都市

// Copies the record's raw memory, bytes between fields included, so the tests can address a field
// by its offset in the save file and compare whole records with one string comparison.
std::string BytesOf(const KWTCGameProgress& progress) {
  std::string bytes(sizeof progress, '\0');
  std::memcpy(bytes.data(), &progress, sizeof progress);
  return bytes;
}

// A record as a running game leaves it: every checked field in range.
std::unique_ptr<KWTCGameProgress> MakeRunningRecord() {
  auto progress = std::make_unique<KWTCGameProgress>();
  progress->turn = 12;
  progress->phase = 3;
  progress->currentCountry = 2;
  progress->playerCountry = 1;
  progress->gameKind = kGameKindSingleMap;
  for (int i = 0; i < kCountryCount; ++i) {
    // Reversed, so that entry 0 holds 7: the round-trip test reads it back through
    // GetTurnOrder(0), where an identity order or a zeroed record would give 0.
    progress->turnOrder[i] = static_cast<std::uint8_t>(7 - i);
    progress->nextTurnOrder[i] = static_cast<std::uint8_t>(i);
    // A country without a capital has -1 in both halves of the pair. CheckStored refuses a pair
    // with only one half at -1.
    progress->capitals[i] = {-1, -1};
  }
  // Column 127 is the last one accepted; the refusal test tries 128.
  progress->capitals[3] = {127, 0};
  progress->weather = kWeatherFog;
  // A leap day at the day's last time slot. The refusal test relies on this month and year:
  // changing the day alone to 30 gives 30 February.
  progress->date.Set(1944, 2, 29, 23);
  std::strcpy(progress->userMusicNames[5], "march.mid");
  return progress;
}

// Loads the bytes into a fresh record and expects CheckStored to throw. The copy takes its length
// from the string, so callers must pass exactly one record's worth. The error is thrown as a
// pointer and belongs to the catcher, which deletes it after checking that the message names the
// progress data. Another exception type would pass through and fail the calling test.
void ExpectRefused(const std::string& bytes, const char* what) {
  auto progress = std::make_unique<KWTCGameProgress>();
  std::memcpy(static_cast<void*>(progress.get()), bytes.data(), bytes.size());
  try {
    progress->CheckStored("save.ggs");
    // A non-fatal failure, so the caller's loop still tries its remaining cases.
    ADD_FAILURE() << what << " was accepted";
  } catch (tqCDataFileError* error) {
    EXPECT_NE(error->GetMessage().find("進行データ"), std::string::npos) << what;
    delete error;
  }
}

}  // namespace

// Pins the binary layout that save files depend on: moving or resizing a field breaks this test.
// The values are chosen so that each byte can be told apart and need not be playable; a capital
// column of 0x01020304 is far past the accepted 127, and CheckStored is not called here.
TEST(GameProgress, TheRecordLiesAsStoredInSaveFiles) {
  auto progress = std::make_unique<KWTCGameProgress>();
  progress->turn = 0x0102;
  progress->phase = 5;
  progress->currentCountry = 9;
  progress->playerCountry = 4;
  progress->stopFlag = 3;
  progress->wetness = 19;
  progress->snowCover = 20;
  progress->gameKind = kGameKindCampaign;
  progress->turnOrder[0] = 6;
  progress->turnOrder[7] = 1;
  progress->capitalOwnerMask = 0x81;
  progress->keyTroopCounts[0] = 0x0304;
  progress->keyTroopCounts[8] = -2;
  progress->clearedValues[7] = 0x0506;
  std::strcpy(progress->userMusicNames[0], "a.mid");
  std::strcpy(progress->userMusicNames[7], "z.wav");
  progress->nextTurnOrder[0] = 5;
  progress->nextTurnOrder[7] = 2;
  progress->weather = kWeatherBlizzard;
  progress->capitals[0] = {0x01020304, -1};
  progress->capitals[7] = {-1, 0x7F};
  progress->date.Set(1941, 12, 8, 3);

  const std::string stored = BytesOf(*progress);
  ASSERT_EQ(stored.size(), 2220u);
  struct Field {
    std::size_t offset;
    std::string bytes;
  };
  // Numbers lie low byte first: turn 0x0102 is stored as 02 01, and the year 1941 (0x0795) as 95
  // 07. Some entries span two fields to show that they adjoin: offset 21 is the last turnOrder
  // entry followed by capitalOwnerMask. Strings containing a zero byte need an explicit length,
  // because construction from a bare literal stops at the first zero and would shorten the
  // comparison.
  for (const Field& field : std::vector<Field>{{0, "\x02\x01"},
                                               {2, std::string("\x05\x00", 2)},
                                               {4, std::string("\x09\x00", 2)},
                                               {8, "\x04\x03\x13\x14"},
                                               {12, std::string("\x01\x00", 2)},
                                               {14, "\x06"},
                                               {21, "\x01\x81"},
                                               {24, "\x04\x03"},
                                               {40, "\xFE\xFF"},
                                               {56, "\x06\x05"},
                                               {58, std::string("a.mid\0", 6)},
                                               {58 + 7 * 260, std::string("z.wav\0", 6)},
                                               {2138, "\x05"},
                                               {2145, "\x02\x05"},
                                               {2148, "\x04\x03\x02\x01\xFF\xFF\xFF\xFF"},
                                               {2148 + 7 * 8, std::string("\xFF\xFF\xFF\xFF\x7F\x00\x00\x00", 8)},
                                               {2212, std::string("\x95\x07\x0C\x00\x08\x00\x03\x00", 8)}}) {
    EXPECT_EQ(stored.substr(field.offset, field.bytes.size()), field.bytes) << "offset " << field.offset;
  }
}

// CheckStored may change a record as well as refuse it, so the byte comparison after the call
// shows that a valid record comes through untouched.
TEST(GameProgress, StoredFormRoundTrips) {
  const std::string stored = BytesOf(*MakeRunningRecord());
  auto loaded = std::make_unique<KWTCGameProgress>();
  std::memcpy(static_cast<void*>(loaded.get()), stored.data(), stored.size());
  loaded->CheckStored("save.ggs");
  EXPECT_EQ(BytesOf(*loaded), stored);
  EXPECT_EQ(loaded->GetTurnOrder(0), 7);
  // Hour 23 is the last of the six four-hour slots, which start at hour 3: (23 - 3) / 4 = 5.
  EXPECT_EQ(loaded->GetTimeOfDay(), 5);
  EXPECT_STREQ(loaded->userMusicNames[5], "march.mid");
}

TEST(GameProgress, CheckStoredRefusesIndexesOutOfRange) {
  const std::string good = BytesOf(*MakeRunningRecord());
  struct Damage {
    std::size_t offset;
    std::string bytes;
    const char* what;
  };
  // Each case damages one field of an otherwise valid record, so the refusal can only come from
  // that field. Array entries are written as base plus index: 14 + 3 is turnOrder[3]. The capital
  // cases cover both a column just out of range (0x80 is 128) and a pair that is only half unset.
  for (const Damage& damage : std::vector<Damage>{
           {2, std::string("\x07\x00", 2), "phase 7"},
           {4, std::string("\x08\x00", 2), "current country 8"},
           {4, std::string("\x0A\x00", 2), "current country 10"},
           {8, "\x09", "player country 9"},
           {10, "\x15", "wetness 21"},
           {11, "\xFF", "snow cover 255"},
           {14 + 3, "\x08", "turn order entry 8"},
           {2138 + 7, "\xFF", "next order entry 255"},
           {2146, "\x07", "weather 7"},
           {2148, std::string("\x80\x00\x00\x00\x00\x00\x00\x00", 8), "capital column 128"},
           {2148, std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 8), "capital (-1, 0)"},
           {2212 + 2, std::string("\x0D\x00", 2), "month 13"},
           {2212 + 4, std::string("\x1E\x00", 2), "30 February"},
           {2212 + 6, std::string("\x18\x00", 2), "hour 24"},
       }) {
    std::string bytes = good;
    // Replaces as many bytes as it inserts, which keeps the string at the record's size, as the
    // copy in ExpectRefused requires.
    bytes.replace(damage.offset, damage.bytes.size(), damage.bytes);
    ExpectRefused(bytes, damage.what);
  }
}

// The same empty date is accepted at turn 0 and refused at turn 3. Only the turn changes between
// the two checks, so it alone decides whether a date is required.
TEST(GameProgress, CheckStoredTakesAGameSavedBeforeItsFirstTurnWithoutADate) {
  std::unique_ptr<KWTCGameProgress> progress = MakeRunningRecord();
  progress->turn = 0;
  progress->date = KWTCGameDate{};
  EXPECT_NO_THROW(progress->CheckStored("save.ggs"));
  progress->turn = 3;
  std::string bytes = BytesOf(*progress);
  ExpectRefused(bytes, "no date after the first turn");
}

TEST(GameProgress, CheckStoredEndsEveryMusicName) {
  auto progress = MakeRunningRecord();
  // Fills the whole slot and leaves no terminator. CheckStored must repair this by ending the name
  // in the slot's last byte, not throw; otherwise strlen would run on into the next name.
  std::memset(progress->userMusicNames[2], 'x', kUserMusicNameSize);
  progress->CheckStored("save.ggs");
  EXPECT_EQ(std::strlen(progress->userMusicNames[2]), static_cast<std::size_t>(kUserMusicNameSize - 1));
}

TEST(GameProgress, ResetForNewGameKeepsKindNextOrderWeatherCapitalsAndDate) {
  auto progress = MakeRunningRecord();
  // Fields that must be cleared get non-zero values first, since a field that was already zero
  // would pass even if the reset skipped it.
  progress->stopFlag = 2;
  progress->capitalOwnerMask = 0xFF;
  progress->unused23 = 0x55;
  progress->keyTroopCounts[8] = 4;
  progress->clearedValues[0] = 9;
  progress->wetness = 7;
  const std::string before = BytesOf(*progress);

  progress->ResetForNewGame();
  // The unary plus makes a temporary int of the field, so byte-sized values print as numbers in a
  // failure message and no reference to the field itself is bound.
  EXPECT_EQ(+progress->turn, 0);
  // The reset leaves phase 1 and country 0. It is StartFirstTurn that moves to phase 0 with no
  // current country.
  EXPECT_EQ(+progress->phase, 1);
  EXPECT_EQ(+progress->currentCountry, 0);
  EXPECT_EQ(+progress->playerCountry, kNoPlayerCountry);
  EXPECT_EQ(+progress->stopFlag, 0);
  EXPECT_EQ(+progress->capitalOwnerMask, 0);
  EXPECT_EQ(+progress->unused23, 0);
  const std::string after = BytesOf(*progress);
  // The key-troop counts, the cleared values and the music names: bytes 24-2137.
  EXPECT_EQ(after.substr(24, 2138 - 24), std::string(2138 - 24, '\0'));
  // Bytes 14 to 21 are the current turn order, which is cleared although the next turn order is
  // kept.
  EXPECT_EQ(after.substr(14, 8), std::string(8, '\0'));
  // Kept: the ground counters, game kind, next order, weather, capitals and date.
  EXPECT_EQ(after.substr(10, 4), before.substr(10, 4));
  EXPECT_EQ(after.substr(2138), before.substr(2138));
}

TEST(GameProgress, StartDateBeginsAtTheStartTimeOfDay) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  game.mapHeader.startYear = 1942;
  game.mapHeader.startMonth = 6;
  game.mapHeader.startDay = 4;
  struct Case {
    int slot, hour;
    bool night;
  };
  // Slot s starts at hour 3 + 4 * s, so slot 4 gives 19. Slots 4 and 5 are night. Slot 9 is out of
  // range and falls back to slot 0, hour 3.
  for (const Case& c : std::vector<Case>{
           {0, 3, false}, {1, 7, false}, {2, 11, false}, {3, 15, false}, {4, 19, true}, {5, 23, true}, {9, 3, false}}) {
    game.mapHeader.startTimeSlot = static_cast<std::uint8_t>(c.slot);
    game.progress->SetStartDate(&game);
    const KWTCGameDate date = game.progress->date;
    EXPECT_EQ(+date.year, 1942);
    EXPECT_EQ(+date.month, 6);
    EXPECT_EQ(+date.day, 4);
    EXPECT_EQ(+date.hour, c.hour) << "slot " << c.slot;
    // The same date the header gives the campaign and the set-up screens.
    EXPECT_TRUE(date.IsEqual(game.mapHeader.GetStartDate()));
    EXPECT_EQ(game.progress->GetTimeOfDay(), c.slot < 6 ? c.slot : 0);
    EXPECT_EQ(game.IsNight(), c.night) << "slot " << c.slot;
  }
}

TEST(GameProgress, EachTurnAddsFourHoursAndStartsWithNoCountry) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  KWTCGameProgress& progress = *game.progress;
  progress.StartFirstTurn(&game);
  EXPECT_EQ(+progress.turn, 1);
  EXPECT_EQ(+progress.phase, 0);
  EXPECT_EQ(+progress.currentCountry, kNoCurrentCountry);

  struct Step {
    int year, month, day, hour;
  };
  // 1943 is no leap year, 1944 is.
  progress.date.Set(1943, 12, 31, 15);
  for (const Step& step : std::vector<Step>{{1943, 12, 31, 19}, {1943, 12, 31, 23}, {1944, 1, 1, 3}, {1944, 1, 1, 7}}) {
    // Leaves the phase and country as at the end of a turn, so that the checks below show NextTurn
    // resetting both.
    progress.phase = 6;
    progress.currentCountry = 3;
    const int turnBefore = progress.turn;
    progress.NextTurn(&game);
    EXPECT_EQ(+progress.turn, turnBefore + 1);
    EXPECT_EQ(+progress.phase, 0);
    EXPECT_EQ(+progress.currentCountry, kNoCurrentCountry);
    KWTCGameDate want{};
    want.Set(step.year, step.month, step.day, step.hour);
    EXPECT_TRUE(progress.date.IsEqual(want)) << step.month << "/" << step.day << " " << step.hour;
  }
  // 23:00 on 28 February plus four hours is 03:00 on the 29th, because 1944 is a leap year.
  progress.date.Set(1944, 2, 28, 23);
  progress.NextTurn(&game);
  EXPECT_EQ(+progress.date.month, 2);
  EXPECT_EQ(+progress.date.day, 29);
  EXPECT_EQ(+progress.date.hour, 3);

  // IncrementTurn moves only the counter and leaves the clock alone. The count is 1 from
  // StartFirstTurn, plus five NextTurn calls, plus this one: 7.
  progress.IncrementTurn();
  EXPECT_EQ(+progress.turn, 7);
  EXPECT_EQ(+progress.date.hour, 3);
}

// ResetForNewGame keeps both ground counters, so a new game depends on StartFirstTurn to zero
// them.
TEST(GameProgress, FirstTurnClearsTheGround) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  game.progress->wetness = 12;
  game.progress->snowCover = 4;
  game.progress->StartFirstTurn(&game);
  EXPECT_EQ(+game.progress->wetness, 0);
  EXPECT_EQ(+game.progress->snowCover, 0);
}

TEST(GameProgress, KeyTroopsWithBitZeroOrTwoAreCounted) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  auto addTroop = [&game](int country, std::uint8_t keyBits) {
    KWTCTroopRecord troop{};
    // A non-zero state marks the slot as used; the free slot below leaves it at zero.
    troop.state = 1;
    troop.keyTroopBits = keyBits;
    game.AddTroop(country, troop);
  };
  addTroop(0, 0x01);
  addTroop(0, 0x02);  // counts only for the elimination check
  addTroop(0, 0x04);
  addTroop(0, 0x07);
  addTroop(0, 0x00);
  addTroop(kCiviliansCountry, 0x01);
  addTroop(3, 0x05);
  // A free slot below the used-slot count, with stale key bits, is no troop.
  KWTCTroopRecord freeSlot{};
  freeSlot.keyTroopBits = 0x01;
  game.AddTroop(3, freeSlot);
  // A record past the used-slot count is not looked at.
  game.GetTroopRecord(5, 0).state = 1;
  game.GetTroopRecord(5, 0).keyTroopBits = 0x01;

  // A leftover count that must be overwritten, not added to: country 6 has no troops and ends at
  // 0.
  game.progress->keyTroopCounts[6] = 9;
  game.progress->CountPresentTroops(&game);
  // Country 0 has bits 01, 04 and 07 counted and 02 and 00 passed over, giving 3. Country 3's
  // troop has both counted bits set (05) yet counts once. The last entry is the civilians' table.
  const std::vector<int> want = {3, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int country = 0; country < kTroopTableCount; ++country) {
    EXPECT_EQ(+game.progress->keyTroopCounts[country], want[static_cast<std::size_t>(country)]) << country;
  }
}

TEST(GameProgress, CapitalOwnersAreTheOwnersOfCapitalCategoryCells) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  map.Terrain(kTerrainCapital).category = kCategoryCapital;
  map.Terrain(kLargeCity).category = 13;
  // Sets the cell's terrain and the building's kind separately, which lets a later case make them
  // disagree.
  auto place = [&map](int kind, int owner, int column, int row) {
    map.Cell(column, row).terrain = static_cast<std::uint8_t>(kind);
    map.AddBuilding(
        {.kind = kind, .owner = owner, .column = column, .row = row, .initialOwner = 0, .onTerrain = false});
  };
  place(kTerrainCapital, 3, 0, 0);  // country 2
  place(kTerrainCapital, 8, 1, 0);  // country 7
  place(kTerrainCapital, 0, 2, 0);  // ownerless
  place(kTerrainCapital, 9, 3, 0);  // the civilians have no bit
  place(kLargeCity, 1, 4, 0);       // country 0 holds a large city only
  // A building whose kind says capital but whose cell no longer does.
  map.Cell(5, 0).terrain = kLargeCity;
  // Owner 2 would add bit 0x02 if the building's kind decided; its absence from the expected mask
  // shows that the cell's terrain category does.
  map.AddBuilding({.kind = kTerrainCapital, .owner = 2, .column = 5, .row = 0, .initialOwner = 0, .onTerrain = false});

  game.progress->capitalOwnerMask = 0x10;
  game.progress->MarkCapitalOwners(&game);
  // Owners are stored as country + 1, so owner 3 sets bit 2 (0x04) and owner 8 sets bit 7 (0x80).
  // The earlier 0x10 survives because marking only adds bits and does not clear the mask first.
  EXPECT_EQ(+game.progress->capitalOwnerMask, 0x10 | 0x04 | 0x80);
}

TEST(GameProgress, CapitalIsTheHomeCapitalOfLowestCapitalOrder) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  // A home capital is one whose owner and initialOwner are both the country's stored number,
  // country + 1. The initial owner is written after the building is added, so the two can differ
  // as they do after a capture.
  auto capital = [&map](int owner, int initialOwner, int column, int row, int order) {
    const int index = map.AddBuilding(
        {.kind = kTerrainCapital, .owner = owner, .column = column, .row = row, .initialOwner = 0, .onTerrain = false});
    map.State().GetBuilding(index).initialOwner = static_cast<std::uint8_t>(initialOwner);
    map.Cell(column, row).capitalOrder = static_cast<std::uint8_t>(order);
    return index;
  };
  // Country 1 (stored 2): home capitals of order 3 and 1, country 2's capital of order 0 that it
  // captured, and a large city of its own.
  capital(2, 2, 1, 1, 3);
  const int lowest = capital(2, 2, 4, 2, 1);
  capital(2, 3, 0, 5, 0);
  const int city =
      map.AddBuilding({.kind = kLargeCity, .owner = 2, .column = 5, .row = 5, .initialOwner = 0, .onTerrain = false});
  game.GetBuilding(city).initialOwner = 2;
  // Country 2 (stored 3) has lost its only home capital (above) and holds a capital country 1 owned
  // from the start.
  capital(3, 2, 3, 3, 0);
  // Country 4 (stored 5): two home capitals of the same order; the first listed wins.
  const int first = capital(5, 5, 2, 4, 7);
  capital(5, 5, 0, 2, 7);

  struct Case {
    int country, answer, column, row;
  };
  // The answer is the building's index plus one, with 0 for no home capital. Country 1 gets its
  // capital of order 1, not the captured one of order 0; country 2 holds only a capital that began
  // as another's, so it gets none.
  for (const Case& c : std::vector<Case>{{1, lowest + 1, 4, 2}, {2, 0, -1, -1}, {4, first + 1, 2, 4}, {6, 0, -1, -1}}) {
    // A stale position that must be replaced in both outcomes: by the capital found, or by (-1,
    // -1) when there is none.
    game.progress->capitals[c.country] = {9, 9};
    EXPECT_EQ(game.progress->UpdateCapital(c.country, &game), c.answer) << c.country;
    const KWTCCapitalPosition position = game.progress->capitals[c.country];
    EXPECT_EQ(position.column, c.column) << c.country;
    EXPECT_EQ(position.row, c.row) << c.country;
  }
  std::vector<int> list;
  EXPECT_EQ(game.ListHomeCapitals(1, list), 2);
  EXPECT_EQ(game.ListHomeCapitals(8, list), 0);
  // Index 8 lies past the eight entries of capitals, so the call must answer 0 without storing a
  // position.
  EXPECT_EQ(game.progress->UpdateCapital(8, &game), 0);
}

TEST(GameProgress, GameObjectReadsKindPlayerAndStopFlag) {
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  EXPECT_FALSE(game->IsCampaign());
  game->progress->gameKind = kGameKindCampaign;
  EXPECT_TRUE(game->IsCampaign());
  game->progress->gameKind = kGameKindSingleMap;
  EXPECT_FALSE(game->IsCampaign());

  struct Case {
    int set, get;
  };
  // Values from 0 to 8 are kept; anything outside that range, negative included, reads back as 8.
  for (const Case& c : std::vector<Case>{{0, 0}, {7, 7}, {8, 8}, {-1, 8}, {200, 8}}) {
    game->SetPlayerCountry(c.set);
    EXPECT_EQ(game->GetPlayerCountry(), c.get) << c.set;
  }
  EXPECT_FALSE(game->IsStopRequested());
  game->progress->stopFlag = kStopLabelsHeld;
  EXPECT_TRUE(game->IsStopRequested());
}
