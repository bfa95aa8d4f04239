// Save files: round trips of a played game, layout, damaged files, safe writes, version 3, summaries, autosaves.
#include "model/saves/save_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "model/commands/troop_places.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/sight/sight.h"
#include "model/sight/sight_map.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress_thread.h"
#include "model/ui/screen_port.h"
#include "platform/crt_rand.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "support/test_support.h"

namespace {

using testing_support::BundledProgramFolder;

// A game object started on the bundled program folder, made the program's game while it lives.
std::unique_ptr<KWTCGameData> MakeGame() {
  auto game = std::make_unique<KWTCGameData>();
  // Init comes before the options are set, so the values below are the ones in force. With
  // autosaving off, a test writes only the saves it asks for. The callers hand the object to
  // SetGameData themselves.
  game->Init();
  game->options.playBgm = 0;
  game->options.showHistoryNavi = 0;
  game->options.autoSave = 0;
  return game;
}

// The small bundled map as a single-map game between computer players, played for a number of
// steps of the turn loop (each step one phase of one country).
struct PlayedGame {
  // Declared before the game, so it is destroyed after it: the folder outlives the object that was
  // started on it.
  BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game;

  // With 0 steps the map is loaded and the start date set, but no phase has run yet.
  explicit PlayedGame(int steps) {
    SetScreenPort(nullptr);
    game = MakeGame();
    SetGameData(game.get());
    // A fixed seed, so that each run of a test builds the same game.
    platform::CrtSrand(23);
    game->progress->gameKind = kGameKindSingleMap;
    std::string path;
    MakeDataPath(path, "skirmish.map", kDataPathMap);
    EXPECT_TRUE(game->LoadScenario(path.c_str(), 0));
    // The start date, as starting the session sets it.
    game->progress->SetStartDate(game.get());
    // Countries that take part go to the computer, so the turn loop needs no player's input.
    // Absent ones stay absent, which the sight block and the summary masks depend on.
    for (KWTCCountry& country : game->countries) {
      if (country.participation != kCountryAbsent) country.participation = kCountryComputerPlayed;
    }
    Play(*game, steps);
  }
  // The body runs before the members are destroyed, so the program's game is unset before the
  // object behind it is freed.
  ~PlayedGame() { SetGameData(nullptr); }

  // Runs the steps directly on the calling thread and stops early when the game asks for it. It is
  // static and takes the game as a parameter, so a loaded copy can be played in the same way as
  // the original.
  static void Play(KWTCGameData& game, int steps) {
    KWTCGameProgressThread thread(&game);
    for (int i = 0; i < steps && !thread.IsStopRequested(); ++i) thread.RunStep();
  }

  std::string PathOf(const char* name) const { return folder.Path() + name; }
  // Gives back the bytes read from the disk, not from memory, so comparing two results compares
  // whole files. The false leaves savePath as it was; AFailedWriteKeepsThePreviousSave relies on
  // that when it expects an empty path.
  std::string Save(KWTCGameData& target, const char* name) const {
    EXPECT_TRUE(target.SaveGameToFile(PathOf(name).c_str(), false));
    return folder.Read(name);
  }
};

std::int32_t Int32At(const std::string& bytes, std::size_t at) {
  std::int32_t value;
  // Copied byte by byte, because a block can start at an offset that is not a multiple of four.
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}
// Overwrites in place, so the file keeps its length and the blocks behind the changed word stay
// where they were.
void PutInt32At(std::string& bytes, std::size_t at, std::int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// Where each block of a version-10 save starts, worked out from the game it was written from.
struct SaveLayout {
  // Each offset is that of a block's first byte, which is its leading size, count or flag and not
  // its first record. Hence the + 4 and + 8 wherever a test reaches into the records.
  std::size_t text, header, progress, campaign, countries, cells, random, buildings, labels, trenches, stats, troops,
      shipNames, sight, scroll, lists, end;
  std::size_t troopCount[kCountryCount];

  // The counts are read from the game as it is now, so build this before the game changes again
  // after the save.
  explicit SaveLayout(const KWTCGameData& game) {
    const int width = game.mapHeader.width, height = game.mapHeader.height;
    // The magic is 16 characters long and ends in the version: characters 14 and 15 are \"10\"
    // here.
    text = kSaveMagicSize;
    header = text + 4 + sizeof(KWTCMapText);
    progress = header + 4 + sizeof(KWTCMapHeader);
    campaign = progress + 4 + sizeof(KWTCGameProgress);
    countries = campaign + 4 + sizeof(KWTCCampaignData);
    cells = countries + 4 + sizeof(KWTCCountry) * kCountryCount;
    random = cells + 4 + sizeof(KWTCMapCell) * static_cast<std::size_t>(width * height);
    // One flag byte comes first. The table and 16 more bytes follow only when the table is active.
    buildings = random + 1 + (game.randomTable.IsActive() ? KWTCRandomTable::kTableBytes + 16 : 0);
    labels = buildings + 8 + sizeof(KWTCBuilding) * game.buildings.size();
    // The label block runs up to the last slot in use, empty slots included: one label in slot 5
    // makes six records.
    trenches = labels + 8 + sizeof(KWTCMapLabel) * static_cast<std::size_t>(game.CountMapLabels());
    stats = trenches + 8 + sizeof(KWTCTrench) * game.trenches.size();
    troops = stats + 8 + sizeof(KWTCTurnStats) * game.turnStats.size();
    // The record size stands once for the whole block. Each country then has its own count, so a
    // country without troops still takes 4 bytes.
    shipNames = troops + 4;
    for (int c = 0; c < kCountryCount; ++c) {
      troopCount[c] = static_cast<std::size_t>(game.GetTroopCount(c));
      shipNames += 4 + sizeof(KWTCTroop) * troopCount[c];
    }
    sight = shipNames + 8 + 4 * game.shipNameUse.GetEntries().size();
    // The sight block has no size word of its own; its length follows from the rules, the map size
    // and the countries taking part. With fog of war off it is empty, and scroll starts at the
    // same offset as sight.
    scroll = sight;
    if (game.IsFeatureOn(kRuleFogOfWar)) {
      const std::size_t layers = game.IsFeatureOn(kRuleSixSightLayers) ? kSightLayerCount : 1;
      for (const KWTCCountry& country : game.countries) {
        if (country.participation != kCountryAbsent) scroll += layers * SightRowBytes(width) * height;
      }
    }
    // A size word of 4 and then the scroll position packed into one word.
    lists = scroll + 8;
    // One size word and one record for each country. This is also the expected length of the whole
    // file.
    end = lists + 4 + sizeof(KWTCProducibleList) * kCountryCount;
  }

  std::vector<std::size_t> Boundaries() const {
    // The end of the file is left out on purpose: cutting there would give the complete save,
    // which has to load.
    return {0,      text,     header, progress, campaign,  countries, cells,  random, buildings,
            labels, trenches, stats,  troops,   shipNames, sight,     scroll, lists};
  }
};

// The message boxes of the block, taken while their echo is off.
struct QuietBoxes {
  QuietBoxes() {
    platform::SetMessageBoxEcho(false);
    // Drops the boxes that earlier code left behind, so that Take counts only those shown from
    // here on.
    platform::TakeShownMessageBoxes();
  }
  ~QuietBoxes() { platform::SetMessageBoxEcho(true); }
  std::vector<platform::ShownMessageBox> Take() { return platform::TakeShownMessageBoxes(); }
};

TEST(SaveFile, RoundTripOfAPlayedGameGivesIdenticalBytes) {
  PlayedGame played(40);
  KWTCGameData& game = *played.game;
  // Makes sure the 40 steps went past the first turn, so the saved game is more than a fresh
  // start.
  ASSERT_GE(game.progress->turn, 2);
  const std::string first = played.Save(game, "first.ggs");

  // The layout is the one the blocks promise, to the last byte.
  const SaveLayout layout(game);
  ASSERT_EQ(first.size(), layout.end);
  EXPECT_EQ(first.substr(0, kSaveMagicSize), "RADUDE0000000010");
  // The record sizes are given as plain numbers, since SaveLayout works with sizeof and would
  // follow a changed struct without complaint. A failure here means that the file format itself
  // has changed.
  EXPECT_EQ(Int32At(first, layout.cells), 18);
  EXPECT_EQ(Int32At(first, layout.buildings), 74);
  EXPECT_EQ(Int32At(first, layout.buildings + 4), static_cast<std::int32_t>(game.buildings.size()));
  EXPECT_EQ(Int32At(first, layout.troops), 166);
  // The ship-name block has its count first, then the entry size.
  EXPECT_EQ(Int32At(first, layout.shipNames), static_cast<std::int32_t>(game.shipNameUse.GetEntries().size()));
  EXPECT_EQ(Int32At(first, layout.shipNames + 4), 4);
  EXPECT_EQ(Int32At(first, layout.scroll), 4);
  EXPECT_EQ(Int32At(first, layout.lists), 1200);

  // Into a fresh game object, and over the game itself.
  auto other = MakeGame();
  // The program's game has to be the object that is being loaded and saved, so it is switched
  // before the load and back again below.
  SetGameData(other.get());
  ASSERT_TRUE(other->LoadGameFromFile(played.PathOf("first.ggs").c_str()));
  EXPECT_EQ(played.Save(*other, "second.ggs"), first);
  SetGameData(&game);
  ASSERT_TRUE(game.LoadGameFromFile(played.PathOf("first.ggs").c_str()));
  // Loading over a game that already has troops, buildings and trenches must replace them:
  // anything added to the old records would make the third file differ.
  EXPECT_EQ(played.Save(game, "third.ggs"), first);
}

TEST(SaveFile, ALoadedGamePlaysOnExactlyAsTheSavedOne) {
  PlayedGame played(30);
  KWTCGameData& game = *played.game;
  played.Save(game, "mid.ggs");
  auto other = MakeGame();
  SetGameData(other.get());
  ASSERT_TRUE(other->LoadGameFromFile(played.PathOf("mid.ggs").c_str()));
  // No seed is set between the two runs, so the original later starts with the C generator
  // wherever this run left it. Equal files therefore need the play to follow from the saved state
  // alone.
  PlayedGame::Play(*other, 40);
  const std::string loaded = played.Save(*other, "loaded.ggs");
  SetGameData(&game);
  PlayedGame::Play(game, 40);
  EXPECT_EQ(played.Save(game, "straight.ggs"), loaded);
}

TEST(SaveFile, LoadReplacesEveryPartOfThePreviousGame) {
  PlayedGame played(20);
  KWTCGameData& game = *played.game;
  // A label only in slot 5: the block holds six records and the label comes back in its slot.
  game.ClearMapLabels();
  std::strcpy(game.mapLabels[5].text, "岬");
  game.mapLabels[5].column = 3;
  game.mapLabels[5].row = 4;
  // A finished game: its end is not booked a second time after the load.
  ASSERT_TRUE(game.FinishGame());
  const std::string bytes = played.Save(game, "labels.ggs");
  const SaveLayout layout(game);
  EXPECT_EQ(Int32At(bytes, layout.labels + 4), 6);

  // A civilian troop of the running game does not survive the load.
  KWTCTroop civilian{};
  civilian.state = 1;
  // Borrowed from an existing troop, so that the new record names a weapon the game knows.
  civilian.weapon = game.GetTroop(0, 0).weapon;
  ASSERT_GE(game.AddTroop(kCiviliansCountry, civilian), 0);
  // The labels are emptied after the save, so the one found in slot 5 below can only come from the
  // file.
  game.ClearMapLabels();
  ASSERT_TRUE(game.LoadGameFromFile(played.PathOf("labels.ggs").c_str()));
  EXPECT_TRUE(game.IsMapLabelUsed(5));
  EXPECT_FALSE(game.IsMapLabelUsed(0));
  // The cell holds the slot number plus one: slot 5 reads as 6. The load has to enter the label in
  // the cell again, not just fill the slot.
  const int labelWord = game.FindOccupancy(3, 4)->mapLabel;
  EXPECT_EQ(labelWord, 6);
  EXPECT_EQ(game.GetTroopCount(kCiviliansCountry), 0);
  // FinishGame gives true only for the first booking. False here shows that the mark of a finished
  // game went through the file.
  EXPECT_FALSE(game.FinishGame());
}

TEST(SaveFile, GarrisonSlotsNamingTroopsThatAreNotInsideAreDroppedOnLoad) {
  PlayedGame played(20);
  KWTCGameData& game = *played.game;
  // CheckTroopPlaces gives an empty text when troops, layers and garrisons agree. Checking before
  // each change makes sure that a later complaint belongs to the step just made.
  ASSERT_EQ(command_test::CheckTroopPlaces(game), "");
  // Two troops on their layers; the first is stored in a building with room for four.
  std::vector<int> standing;
  for (int t = 0; t < game.GetTroopCount(0) && standing.size() < 2; ++t) {
    const KWTCTroop& troop = game.GetTroop(0, t);
    // Only a troop that really stands on its layer will do: the first one is taken off that layer
    // below, and the second must still be found there after the load.
    if (troop.IsOnMap() && !troop.HasFlag(kTroopNotStanding | kTroopInProduction)) standing.push_back(t);
  }
  ASSERT_EQ(standing.size(), 2u);
  int home = -1;
  for (int b = 0; b < game.GetBuildingCount() && home < 0; ++b) {
    // One of camp 0's own buildings: a troop stored in anybody else's is a fault of its own.
    const KWTCBuilding& candidate = game.GetBuilding(b);
    // Owners are stored as country + 1, so 1 is country 0. Room for four is enough for the three
    // entries made below: the stored troop twice and the walker once.
    if (candidate.owner == 1 && candidate.GetGarrisonCapacity(&game) >= 4 && candidate.CountGarrison() == 0) home = b;
  }
  ASSERT_GE(home, 0);
  KWTCTroop& inside = game.GetTroop(0, standing[0]);
  // The old cell is emptied while the troop's column and row still name it. After the move below,
  // the same call would empty the building's cell instead.
  game.SetOccupant(inside.column, inside.row, inside.GetWeaponRecord(&game).layer, 0, 0);
  inside.column = game.GetBuilding(home).column;
  inside.row = game.GetBuilding(home).row;
  // Being stored takes three things that must agree: the building's cell as the position, the
  // flag, and a garrison slot. Leaving one out would make the next check fail.
  inside.flags |= kTroopStored;
  ASSERT_TRUE(game.GetBuilding(home).AddToGarrison(0, standing[0], &game));
  ASSERT_EQ(command_test::CheckTroopPlaces(game), "");
  const KWTCGarrisonSlot stored = game.GetBuilding(home).garrison[0];
  // As saves written before the mend: the home building names its stored troop twice and the troop that
  // left it; another building names the stored troop too.
  KWTCBuilding& building = game.GetBuilding(home);
  // The slot holds country + 1 while AddToGarrison takes the plain country, hence the - 1.
  ASSERT_TRUE(building.AddToGarrison(stored.country - 1, stored.troop, &game));
  ASSERT_TRUE(building.AddToGarrison(0, standing[1], &game));
  // Any building other than home will do: 0, or 1 when home itself is 0.
  const int other = home == 0 ? 1 : 0;
  game.GetBuilding(other).garrison[kGarrisonSlotCount - 1] = stored;
  played.Save(game, "stray.ggs");

  ASSERT_TRUE(game.LoadGameFromFile(played.PathOf("stray.ggs").c_str()));
  EXPECT_EQ(command_test::CheckTroopPlaces(game), "");
  // Of the three entries only one is left: the repeated one and the walker's are both dropped.
  EXPECT_EQ(game.GetBuilding(home).CountGarrison(), 1);
  const KWTCGarrisonSlot& last = game.GetBuilding(other).garrison[kGarrisonSlotCount - 1];
  // Country 0 marks an empty slot, which is why countries are stored one higher.
  EXPECT_EQ(last.country, 0);
  EXPECT_TRUE(game.GetTroop(stored.country - 1, stored.troop).IsStored());
  const KWTCTroop& walker = game.GetTroop(0, standing[1]);
  // Dropping the entry must not touch the walker itself: it still holds its own layer on its own
  // cell.
  EXPECT_TRUE(game.IsTroopOnLayer(walker.column, walker.row, walker.GetWeaponRecord(&game).layer, 0, standing[1]));
}

TEST(SaveFile, AnInactiveRandomTableStoresOnlyItsFlag) {
  PlayedGame played(0);
  KWTCGameData& game = *played.game;
  const std::string active = played.Save(game, "active.ggs");
  game.randomTable.Reset();
  const std::string inactive = played.Save(game, "inactive.ggs");
  EXPECT_EQ(active.size() - inactive.size(), static_cast<std::size_t>(KWTCRandomTable::kTableBytes + 16));
  EXPECT_EQ(inactive[SaveLayout(game).random], 0);
  // The table is filled again first, so the load has to switch it off and cannot pass by leaving
  // it alone.
  game.randomTable.Fill();
  ASSERT_TRUE(game.LoadGameFromFile(played.PathOf("inactive.ggs").c_str()));
  EXPECT_FALSE(game.randomTable.IsActive());
}

TEST(SaveFile, DamagedFilesAreRefusedNamingTheFileAndLeaveTheGameAsItWas) {
  PlayedGame played(20);
  KWTCGameData& game = *played.game;
  const std::string good = played.Save(game, "good.ggs");
  const SaveLayout layout(game);
  ASSERT_EQ(good.size(), layout.end);
  // The troop cases below patch the first record of country 0, so there has to be one.
  ASSERT_GT(layout.troopCount[0], 0u);

  struct Case {
    std::string what;
    std::string bytes;
  };
  std::vector<Case> cases;
  // Cut at every block boundary and one byte into each block.
  for (std::size_t at : layout.Boundaries()) {
    // The first boundary is 0, which gives an empty file and then one of a single byte. For the
    // text block the cuts are at 16, just the magic, and at 17, one byte into the size word.
    cases.push_back({"cut at " + std::to_string(at), good.substr(0, at)});
    cases.push_back({"cut at " + std::to_string(at + 1), good.substr(0, at + 1)});
  }
  cases.push_back({"cut one byte short", good.substr(0, good.size() - 1)});
  // Works on a copy of the good save, so each case differs from it in one word only and no other
  // damage can be the cause of the refusal.
  auto changed = [&good](std::size_t at, std::int32_t value) {
    std::string bytes = good;
    PutInt32At(bytes, at, value);
    return bytes;
  };
  std::string magic = good;
  magic[3] = 'X';
  cases.push_back({"foreign magic", magic});
  std::string version11 = good;
  version11[14] = '1';
  version11[15] = '1';
  cases.push_back({"version 11", version11});
  cases.push_back({"map text larger than its record", changed(layout.text, 8337)});
  cases.push_back({"negative header size", changed(layout.header, -1)});
  cases.push_back({"campaign record larger", changed(layout.campaign, 93185)});
  cases.push_back({"country record larger", changed(layout.countries, 181)});
  // The word covers two 16-bit fields, the width in the low half and the height in the high half.
  // 0x00140000 is width 0 and height 20; 0x00140081 is width 129 and height 20.
  cases.push_back({"map width 0", changed(layout.header + 4 + 578, 0x00140000)});
  cases.push_back({"map width 129", changed(layout.header + 4 + 578, 0x00140081)});
  cases.push_back({"building count beyond the cells", changed(layout.buildings + 4, 100000)});
  cases.push_back({"negative building count", changed(layout.buildings + 4, -1)});
  cases.push_back({"building off the map", changed(layout.buildings + 8 + 2, 200)});
  cases.push_back({"label count 201", changed(layout.labels + 4, 201)});
  cases.push_back({"trench record larger", changed(layout.trenches, 11)});
  cases.push_back({"turn statistics count past the end", changed(layout.stats + 4, 1000)});
  // The word after the record size is the count of country 0, with its first troop record right
  // behind it at + 8.
  cases.push_back({"troop count 251", changed(layout.troops + 4, 251)});
  // One more than the 166 bytes of a current record. The scroll and producible list cases do the
  // same with 4 and 1200.
  cases.push_back({"troop record larger", changed(layout.troops, 167)});
  {
    std::string bytes = good;
    bytes[layout.troops + 8 + 36] = static_cast<char>(0xFF);  // weapon 0xFFxx: no such weapon
    bytes[layout.troops + 8 + 37] = static_cast<char>(0xFF);
    cases.push_back({"troop of an unknown weapon", bytes});
  }
  {
    std::string bytes = good;
    bytes[layout.troops + 8 + 39] = static_cast<char>(200);  // column
    cases.push_back({"troop off the map", bytes});
  }
  // There is no + 4 here because this block starts with its count. 1 << 20 entries of 4 bytes
  // would need 4 MiB, far more than the file has left.
  cases.push_back({"ship-name count past the end", changed(layout.shipNames, 1 << 20)});
  cases.push_back({"scroll block larger", changed(layout.scroll, 5)});
  cases.push_back({"producible list larger", changed(layout.lists, 1201)});
  {
    std::string bytes = good;
    bytes[layout.progress + 4 + 2] = 40;  // phase
    cases.push_back({"phase out of range", bytes});
  }
  {
    std::string bytes = good;
    bytes[layout.cells + 4] = static_cast<char>(250);  // terrain id
    cases.push_back({"cell of an unknown terrain", bytes});
  }

  QuietBoxes boxes;
  for (const Case& c : cases) {
    const std::string path = played.folder.Write("bad.ggs", c.bytes);
    EXPECT_FALSE(game.LoadGameFromFile(path.c_str())) << c.what;
    std::vector<platform::ShownMessageBox> shown = boxes.Take();
    // Exactly one box for each case: none would hide the refusal, and two would report the same
    // damage twice.
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_NE(shown[0].text.find("bad.ggs"), std::string::npos) << c.what << ": " << shown[0].text;
    // Saving again must give the good file byte for byte, so a refused load may not have replaced
    // any part that is saved. The next case also relies on this, as it uses the same game.
    EXPECT_EQ(played.Save(game, "after.ggs"), good) << c.what;
  }
}

TEST(SaveFile, AFailedWriteKeepsThePreviousSave) {
  PlayedGame played(0);
  KWTCGameData& game = *played.game;
  const std::string path = played.PathOf("keep.ggs");
  const std::string previous = played.Save(game, "keep.ggs");

  // The disk fills up in the middle of the cells.
  bool thrown = false;
  try {
    WriteFileReplacing(path.c_str(), [](tqCFile& file) {
      file.Write("RADUDE0000000010", 16);
      // Errors are thrown as pointers, so whoever catches one has to delete it, as the handler
      // below does.
      throw new tqCFileError(2, nullptr);
    });
  } catch (tqCError* error) {
    thrown = true;
    delete error;
  }
  EXPECT_TRUE(thrown);
  // The 16 bytes went into the temporary file. The save's own name is untouched until the writing
  // has succeeded.
  EXPECT_EQ(played.folder.Read("keep.ggs"), previous);
  EXPECT_FALSE(played.folder.Exists(MakeTemporaryPath("keep.ggs")));

  // The temporary file cannot be made: the save reports it and the previous file stays.
  CreateDirectoryA(GetSaveTemporaryPath(path.c_str()).c_str(), nullptr);
  // A changed turn makes the next successful save differ from the previous one, which the last
  // check of this test needs.
  game.progress->turn = 77;
  QuietBoxes boxes;
  EXPECT_FALSE(game.SaveGameToFile(path.c_str(), true));
  EXPECT_EQ(boxes.Take().size(), 1u);
  EXPECT_EQ(played.folder.Read("keep.ggs"), previous);
  // The true asks for the path to be remembered, but that happens only once the save has
  // succeeded.
  EXPECT_EQ(game.savePath, "");
  RemoveDirectoryA(GetSaveTemporaryPath(path.c_str()).c_str());
  EXPECT_TRUE(game.SaveGameToFile(path.c_str(), true));
  EXPECT_EQ(game.savePath, path);
  EXPECT_NE(played.folder.Read("keep.ggs"), previous);
}

// Another copy of the game saving into the same folder, or one killed while it saved, has its
// temporary file beside the save; this copy's save goes through a name of its own.
TEST(SaveFile, AnotherCopysTemporaryFileIsLeftAlone) {
  testing_support::TempProgramFolder folder;
  const std::string path = folder.Path() + "shared.ggs";
  // Both names look like temporary files of this very save. They may be neither reused,
  // overwritten nor tidied away.
  const std::string others[] = {"shared.ggs.tmp", "shared.ggs.1.tmp"};
  for (const std::string& other : others) folder.Write(other, "another copy's");
  WriteFileReplacing(path.c_str(), [](tqCFile& file) { file.Write("mine", 4); });
  EXPECT_EQ(folder.Read("shared.ggs"), "mine");
  for (const std::string& other : others) EXPECT_EQ(folder.Read(other), "another copy's") << other;
  // This copy's own temporary file is gone once the save is in place.
  EXPECT_FALSE(folder.Exists(MakeTemporaryPath("shared.ggs")));
}

TEST(SaveFile, AMissingFileIsNoGameAndNoMessage) {
  PlayedGame played(0);
  QuietBoxes boxes;
  KWTCSaveSummary summary;
  EXPECT_FALSE(played.game->LoadGameFromFile(played.PathOf("none.ggs").c_str()));
  EXPECT_FALSE(played.game->ReadSaveSummary(played.PathOf("none.ggs").c_str(), summary));
  // A missing file gives false without a box, unlike a damaged one, which is reported.
  EXPECT_TRUE(boxes.Take().empty());
}

// Rewrites a version-10 save as version 3: buildings of the old record with six garrison slots,
// no ship-name block, producible lists in 60-byte blocks.
std::string AsVersion3(const std::string& bytes, const KWTCGameData& game, const SaveLayout& layout) {
  constexpr int kOldBuildingSize = 50;
  // Everything before the buildings is taken over unchanged; only the two version digits go from
  // 10 to 03.
  std::string out = bytes.substr(0, layout.buildings);
  out[14] = '0';
  out[15] = '3';
  auto int32 = [](std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
  out += int32(kOldBuildingSize) + int32(static_cast<std::int32_t>(game.buildings.size()));
  for (const KWTCBuilding& building : game.buildings) {
    std::string record(kOldBuildingSize, '\0');
    const auto* raw = reinterpret_cast<const char*>(&building);
    // The first 36 bytes are the same in both records. What follows the garrison lies 24 bytes
    // further on in the current one: 60 becomes 36, 62 becomes 38, 64 becomes 40 and 72 becomes
    // 48.
    std::memcpy(record.data(), raw, 36);
    record[36] = raw[60];
    std::memcpy(record.data() + 38, raw + 62, 2);
    std::memcpy(record.data() + 40, raw + 64, 5);
    record[48] = raw[72];
    out += record;
  }
  // The two pieces join around the ship-name block: labels, trenches, statistics and troops come
  // before it, sight and scroll after it.
  out += bytes.substr(layout.labels, layout.shipNames - layout.labels);
  out += bytes.substr(layout.sight, layout.lists - layout.sight);
  out += int32(60);
  for (const KWTCProducibleList& list : game.producibleLists) {
    (void)list;
    out += std::string(60, '\x01');
  }
  return out;
}

TEST(SaveFile, AVersion3SaveLoadsWithItsOldRecordsConverted) {
  PlayedGame played(0);
  KWTCGameData& game = *played.game;
  ASSERT_FALSE(game.buildings.empty());
  KWTCBuilding& building = game.buildings[0];
  // These fields are set to values other than zero, so a field lost in the conversion shows up.
  building.destroyed = 1;
  building.valueWord = 0x1234;
  building.layerMask = 0x08;
  // Experience above its level's threshold is held to what that level allows.
  KWTCTroop& troop = game.GetTroop(0, 0);
  // The two numbers differ on purpose: the level experience must come back as 700, taken from the
  // experience, and not as the 2000 that stands in the file.
  troop.experience = 700;
  troop.levelExperience = 2000;
  const std::string current = played.Save(game, "v10.ggs");
  const SaveLayout layout(game);
  const std::string old = AsVersion3(current, game, layout);
  played.folder.Write("v3.ggs", old);

  auto other = MakeGame();
  SetGameData(other.get());
  ASSERT_TRUE(other->LoadGameFromFile(played.PathOf("v3.ggs").c_str()));
  const KWTCBuilding& loaded = other->buildings[0];
  const int destroyed = loaded.destroyed, valueWord = loaded.valueWord, layerMask = loaded.layerMask;
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(valueWord, 0x1234);
  EXPECT_EQ(layerMask, 0x08);
  // The old record had six slots, so the slots from 6 on have nothing in the file and must come
  // out empty.
  for (int slot = 6; slot < kGarrisonSlotCount; ++slot) {
    const int country = loaded.garrison[slot].country;
    EXPECT_EQ(country, 0) << slot;
  }
  // Before version 7 the level experience is the experience.
  const KWTCTroop& converted = other->GetTroop(0, 0);
  const int level = converted.levelExperience, experience = converted.experience;
  EXPECT_EQ(level, 700);
  EXPECT_GE(experience, 700);
  EXPECT_TRUE(other->shipNameUse.GetEntries().empty());
  // The loaded object is destroyed at the end of this test, before the played game, so it must not
  // stay the program's game.
  SetGameData(&game);
}

TEST(SaveSummary, ReadsTheCampsTheHeaderAndAMinimapWithBuildingOwners) {
  PlayedGame played(10);
  KWTCGameData& game = *played.game;
  // One country is put out of play, so that the masks of those taking part and those still in play
  // can differ.
  game.countries[1].inPlayState = 0;
  played.Save(game, "summary.ggs");

  KWTCMapHeader header{};
  auto progress = std::make_unique<KWTCGameProgress>();
  std::vector<KWTCSaveSummaryCell> cells;
  KWTCSaveSummary summary;
  // The caller owns the places the summary points to. One left unset is not filled, as the
  // header-only summary at the end shows.
  summary.header = &header;
  summary.progress = progress.get();
  summary.cells = &cells;
  ASSERT_TRUE(game.ReadSaveSummary(played.PathOf("summary.ggs").c_str(), summary));
  EXPECT_STREQ(header.mapName, game.mapHeader.mapName);
  const int turn = progress->turn, wantTurn = game.progress->turn;
  EXPECT_EQ(turn, wantTurn);
  int taking = 0;
  std::uint8_t mask = 0;
  for (int c = 0; c < kCountryCount; ++c) {
    if (game.countries[c].participation == kCountryAbsent) continue;
    ++taking;
    // Bit c stands for country c, so countries 0 and 2 alone would give 0x05.
    mask = static_cast<std::uint8_t>(mask | 1u << c);
  }
  EXPECT_EQ(summary.takingPartCount, taking);
  EXPECT_EQ(summary.takingPartMask, mask);
  EXPECT_EQ(summary.inPlayMask & 0x02, 0);
  // One fewer than those taking part if country 1 is among them, and the same number if it is
  // absent.
  EXPECT_EQ(summary.inPlayCount, taking - ((mask & 0x02) != 0 ? 1 : 0));

  const int width = game.mapHeader.width;
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(width * game.mapHeader.height));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int terrain = cells[i].terrain, wantTerrain = game.cells[i].terrain;
    EXPECT_EQ(terrain, wantTerrain) << i;
  }
  for (const KWTCBuilding& building : game.buildings) {
    // Cells lie row by row, so a building's cell is row * width + column. The owner is compared as
    // stored, country + 1.
    const int owner = cells[static_cast<std::size_t>(building.row * width + building.column)].buildingOwner;
    const int wantOwner = building.owner;
    EXPECT_EQ(owner, wantOwner);
  }

  // Without a cell destination the file is not read past the countries: a cut file still answers.
  const std::string bytes = played.folder.Read("summary.ggs");
  const SaveLayout layout(game);
  played.folder.Write("short.ggs", bytes.substr(0, layout.cells));
  KWTCSaveSummary headerOnly;
  headerOnly.header = &header;
  EXPECT_TRUE(game.ReadSaveSummary(played.PathOf("short.ggs").c_str(), headerOnly));
  QuietBoxes boxes;
  // The same cut file is refused as soon as the cells are asked for, and this counts as damage,
  // with one box.
  EXPECT_FALSE(game.ReadSaveSummary(played.PathOf("short.ggs").c_str(), summary));
  EXPECT_EQ(boxes.Take().size(), 1u);
}

TEST(AutoSave, PathFollowsTheGameKindTheTurnAndTheCountry) {
  KWTCGameData game;
  struct Case {
    std::uint16_t gameKind;
    int campaign, kind, turn, country;
    const char* want;  // end of the path; null: no autosave
  };
  // Kind 0 names the turn only, kind 1 adds the country's letter and kind 2 is the fixed userend
  // file; kind 3 has no path. Turns are padded to three digits. Country 8 has no letter, so kind 1
  // fails with it, while kind 0 does not look at the country. Campaign saves go into a folder for
  // the campaign id and end in ggd.
  for (const Case& c : std::vector<Case>{
           {kGameKindSingleMap, 0, 1, 7, 2, "save\\autosave\\single\\turn\\start007turn_g.ggs"},
           {kGameKindSingleMap, 0, 0, 12, 8, "save\\autosave\\single\\turn\\start012turn.ggs"},
           {kGameKindSingleMap, 0, 2, 3, 0, "save\\autosave\\single\\userend.ggs"},
           {kGameKindCampaign, 1, 1, 120, 7, "save\\autosave\\scenario1\\turn\\start120turn_m.ggd"},
           {kGameKindCampaign, 2, 0, 1, 0, "save\\autosave\\scenario2\\turn\\start001turn.ggd"},
           {kGameKindCampaign, 2, 2, 1, 0, "save\\autosave\\scenario2\\userend.ggd"},
           {kGameKindSingleMap, 0, 1, 5, 8, nullptr},
           {kGameKindSingleMap, 0, 3, 5, 0, nullptr},
       }) {
    game.progress->gameKind = c.gameKind;
    game.campaign->campaignId = static_cast<std::uint16_t>(c.campaign);
    game.progress->turn = static_cast<std::uint16_t>(c.turn);
    game.progress->currentCountry = static_cast<std::uint16_t>(c.country);
    std::string path;
    const bool made = game.GetAutoSavePath(c.kind, path);
    if (c.want == nullptr) {
      EXPECT_FALSE(made) << c.kind << " " << c.country;
      continue;
    }
    ASSERT_TRUE(made) << c.want;
    std::string want;
    MakeDataPath(want, c.want, kDataPathProgram);
    EXPECT_EQ(path, want);
  }
}

TEST(AutoSave, WritesALoadableSaveOnlyWithTheSettingOn) {
  PlayedGame played(0);
  KWTCGameData& game = *played.game;
  // Turn 7 and country 2 give start007turn_g, the name expected below.
  game.progress->turn = 7;
  game.progress->currentCountry = 2;
  std::string path;
  ASSERT_TRUE(game.GetAutoSavePath(KWTCGameData::kAutoSaveCountryTurn, path));
  const char* relative = "save/autosave/single/turn/start007turn_g.ggs";
  game.options.autoSave = 0;
  game.AutoSave(KWTCGameData::kAutoSaveCountryTurn);
  EXPECT_FALSE(played.folder.Exists(relative));
  game.options.autoSave = 1;
  game.savePath = "mine.ggs";
  game.AutoSave(KWTCGameData::kAutoSaveCountryTurn);
  ASSERT_TRUE(played.folder.Exists(relative));
  // An autosave must not take the place of the path remembered from the player's own save.
  EXPECT_EQ(game.savePath, "mine.ggs");
  EXPECT_TRUE(game.LoadGameFromFile(path.c_str()));
}

TEST(AutoSave, TheTurnLoopSavesEachCountrysTurnAndTheEndOfEachProduction) {
  PlayedGame played(0);
  KWTCGameData& game = *played.game;
  game.options.autoSave = 1;
  game.options.autoSaveCountry = 1;
  // The game start, then phases 0-5 of the first country.
  PlayedGame::Play(game, 7);
  const int first = game.progress->currentCountry;
  // Also guards the lookup below, where the country picks one of eight letters.
  ASSERT_LT(first, kCountryCount);
  const std::string turnSave = std::string("save/autosave/single/turn/start001turn_") + "brgypcom"[first] + ".ggs";
  EXPECT_TRUE(played.folder.Exists(turnSave));
  // With autoSaveCountry on, the turn is saved under the country's name and the file without a
  // letter is not written.
  EXPECT_FALSE(played.folder.Exists("save/autosave/single/turn/start001turn.ggs"));
  ASSERT_TRUE(played.folder.Exists("save/autosave/single/userend.ggs"));
  // The production is over in the save: a load goes on with the end of the country's turn.
  const int phase = game.progress->phase;
  EXPECT_EQ(phase, 6);
  const std::string path = played.PathOf("save/autosave/single/userend.ggs");
  ASSERT_TRUE(game.LoadGameFromFile(path.c_str()));
  const int loadedPhase = game.progress->phase;
  // The load brings back phase 6, so the finished production is not run a second time.
  EXPECT_EQ(loadedPhase, 6);
}

// The map window's origin goes into the save and comes back with the load.
class OriginPort : public test_support::InstalledScreenPort {
 public:
  bool GetMapViewOrigin(int& column, int& row) override {
    column = 9;
    row = -2;
    return true;
  }
};

TEST(SaveFile, TheScrollPositionIsTheMapWindowsViewOrigin) {
  PlayedGame played(0);
  KWTCGameData& game = *played.game;
  OriginPort port;
  const std::string bytes = played.Save(game, "origin.ggs");
  // The port is taken out before the load, so the position found afterwards comes from the file
  // and not from a window.
  SetScreenPort(nullptr);
  const SaveLayout layout(game);
  const std::int32_t origin = Int32At(bytes, layout.scroll + 4);
  // The column is in the low half and the row in the high half: 9 is 0x0009 and -2 is 0xFFFE. The
  // negative row has to come back with its sign.
  EXPECT_EQ(origin, static_cast<std::int32_t>(0xFFFE0009u));
  game.scrollColumn = game.scrollRow = 0;
  ASSERT_TRUE(game.LoadGameFromFile(played.PathOf("origin.ggs").c_str()));
  EXPECT_EQ(game.scrollColumn, 9);
  EXPECT_EQ(game.scrollRow, -2);
}

}  // namespace
