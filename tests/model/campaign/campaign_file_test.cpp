// The campaign list and the campaign file: lines that count, both versions, and damaged files refused whole.
#include "model/campaign/campaign_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_data.h"
#include "platform/message_box.h"
#include "support/test_support.h"

namespace {

// Two used stages: 0 goes on to 1 after a win, 1 ends the campaign.
KWTCCampaignFile TwoStages() {
  // Whatever is not set below keeps the value of a new record: stage 2 and up must count as
  // unused. The encoded result has to pass every check of Parse, since the damage cases each spoil
  // a copy of it.
  KWTCCampaignFile file;
  std::strcpy(file.record.title, "試験作戦");
  KWTCCampaignStage& first = file.record.stages[0];
  std::strcpy(first.mapName, "地図甲");
  first.actions[kStageOutcomeGreatVictory] = {kStageActionGoTo, 1};
  first.actions[kStageOutcomeVictory] = {kStageActionGoTo, 1};
  first.actions[kStageOutcomeDraw] = {kStageActionReplay, 0};
  first.actions[kStageOutcomeDefeat] = {kStageActionEnd, 0};
  KWTCCampaignStage& second = file.record.stages[1];
  std::strcpy(second.mapName, "地図乙");
  for (KWTCStageAction& action : second.actions) action = {kStageActionEnd, 0};
  return file;
}

// The bytes go in the machine's own order and the range is not checked, so at + 4 must not pass
// the end of the string.
void PutInt32(std::string& bytes, std::size_t at, std::int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// Offset of a stage field inside an encoded version-2 file.
std::size_t StageAt(int stage, std::size_t field) {
  // Fields count from the stage's first byte: the action of outcome o is at 1 + 2 * o, its next
  // stage at 2 + 2 * o, and the map name at 9, behind the four pairs.
  return kCampaignHeaderSize + offsetof(KWTCCampaignRecord, stages) + sizeof(KWTCCampaignStage) * stage + field;
}

}  // namespace

TEST(CampaignFile, VersionTwoRoundTrips) {
  const KWTCCampaignFile file = TwoStages();
  const std::string bytes = file.Encode();
  // 28 header bytes and the whole record of 11768 bytes, however few stages are used.
  EXPECT_EQ(bytes.size(), 11796u);
  EXPECT_EQ(CheckCampaignFileMagic(bytes.data()), 2);

  KWTCCampaignFile read;
  ASSERT_TRUE(read.Parse(bytes, "camp.dat"));
  EXPECT_EQ(std::memcmp(&read.record, &file.record, sizeof file.record), 0);
  EXPECT_EQ(read.GetTitle(), "試験作戦");
  // Starts at a number no stage has, so the 1 checked below can only come from the call.
  int next = -1;
  EXPECT_EQ(read.GetStageAction(0, kStageOutcomeVictory, next), kStageActionGoTo);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(read.GetStageAction(0, kStageOutcomeDraw, next), kStageActionReplay);
  EXPECT_EQ(read.GetStageAction(1, kStageOutcomeDefeat, next), kStageActionEnd);
  // Unused stages and numbers out of range do nothing.
  EXPECT_EQ(read.GetStageAction(2, kStageOutcomeVictory, next), kStageActionNone);
  EXPECT_EQ(read.GetStageAction(255, kStageOutcomeVictory, next), kStageActionNone);
  EXPECT_EQ(read.GetStageAction(-1, kStageOutcomeVictory, next), kStageActionNone);
}

TEST(CampaignFile, VersionOneStageGetsNoGreatVictoryAction) {
  KWTCCampaignFile file = TwoStages();
  // The values all differ, so a field read from the wrong place would show. Stage 0 also starts
  // with a great victory action that goes to stage 1; it must be gone after the trip through
  // version 1.
  file.record.stages[0].value0 = 7;
  file.record.stages[0].value41 = 0x1234;
  file.record.stages[0].value44 = 0x5678;
  file.record.headValues[1] = 9;
  file.record.trailingValue = 3;
  const std::string bytes = file.Encode(1);
  EXPECT_EQ(CheckCampaignFileMagic(bytes.data()), 1);

  KWTCCampaignFile read;
  ASSERT_TRUE(read.Parse(bytes, "old.dat"));
  const KWTCCampaignStage& stage = read.record.stages[0];
  // EXPECT_EQ takes its arguments by reference, so the fields are first copied into plain ints,
  // which works whatever the alignment of the record's fields.
  const int greatVictory = stage.actions[kStageOutcomeGreatVictory].action;
  EXPECT_EQ(greatVictory, kStageActionNone);
  const int victory = stage.actions[kStageOutcomeVictory].action, defeat = stage.actions[kStageOutcomeDefeat].action;
  EXPECT_EQ(victory, kStageActionGoTo);
  EXPECT_EQ(defeat, kStageActionEnd);
  EXPECT_EQ(stage.GetMapName(), "地図甲");
  const int value0 = stage.value0, value41 = stage.value41, value44 = stage.value44;
  EXPECT_EQ(value0, 7);
  EXPECT_EQ(value41, 0x1234);
  EXPECT_EQ(value44, 0x5678);
  EXPECT_EQ(read.record.headValues[1], 9);
  EXPECT_EQ(read.record.trailingValue, 3);
}

TEST(CampaignFile, ShorterDataBlockLeavesTheRestEmpty) {
  std::string bytes = TwoStages().Encode();
  // Head and the first two stages only.
  const std::int32_t size = static_cast<std::int32_t>(StageAt(2, 0) - kCampaignHeaderSize);
  // The size in the header and the real length must shrink together, because a block that is said
  // to reach past the end of the file is refused.
  PutInt32(bytes, 24, size);
  bytes.resize(kCampaignHeaderSize + static_cast<std::size_t>(size));
  KWTCCampaignFile read;
  ASSERT_TRUE(read.Parse(bytes, "short.dat"));
  // Stage 1 has to lie within the shortened block: stage 0 goes on to it, and a next stage that is
  // unused is refused.
  EXPECT_NE(read.FindStage(1), nullptr);
  EXPECT_EQ(read.record.trailingValue, 0);
}

TEST(CampaignFile, UnknownMagicIsNoCampaignFile) {
  std::string bytes = TwoStages().Encode();
  // Byte 15 is the last of the 16 magic bytes. A wrong magic makes Parse return false, while
  // damage behind a good magic makes it throw, so a caller can tell the two apart.
  bytes[15] = '9';
  KWTCCampaignFile read;
  EXPECT_FALSE(read.Parse(bytes, "x.dat"));
  EXPECT_FALSE(read.Parse("RADUDE", "x.dat"));
}

TEST(CampaignFile, DamagedFilesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  // The header's numbers follow the magic: its length at byte 16, the data offset at 20 and the
  // data size at 24. Each case spoils one rule in an otherwise good file.
  const std::vector<Case> cases = {
      {"header cut short", [](std::string& b) { b.resize(20); }},
      {"header length below the head", [](std::string& b) { PutInt32(b, 16, 12); }},
      {"header length above 272", [](std::string& b) { PutInt32(b, 16, 400); }},
      {"data offset inside the head", [](std::string& b) { PutInt32(b, 20, 4); }},
      {"data offset past the end", [](std::string& b) { PutInt32(b, 20, 20000); }},
      {"data size 0", [](std::string& b) { PutInt32(b, 24, 0); }},
      {"data size negative", [](std::string& b) { PutInt32(b, 24, -5); }},
      {"data size above the record",
       [](std::string& b) {
         // One byte more than the record holds. The byte appended below makes the file long enough
         // for the larger block, so only the limit on the size is broken.
         PutInt32(b, 24, 11769);
         b.push_back('\0');
       }},
      {"data block past the end of the file", [](std::string& b) { b.resize(b.size() - 100); }},
      {"unknown action", [](std::string& b) { b[StageAt(0, 1 + 2 * kStageOutcomeVictory)] = 4; }},
      {"next stage 255", [](std::string& b) { b[StageAt(0, 2 + 2 * kStageOutcomeVictory)] = static_cast<char>(255); }},
      {"next stage unused", [](std::string& b) { b[StageAt(0, 2 + 2 * kStageOutcomeVictory)] = 7; }},
      {"no stage 0", [](std::string& b) { std::memset(b.data() + StageAt(0, 9), 0, kCampaignStageNameSize); }},
      {"map name without its end",
       [](std::string& b) { std::memset(b.data() + StageAt(1, 9), 'A', kCampaignStageNameSize); }},
      {"title without its end",
       [](std::string& b) { std::memset(b.data() + kCampaignHeaderSize, 'T', kCampaignTitleSize); }},
  };
  for (const Case& c : cases) {
    std::string bytes = TwoStages().Encode();
    c.damage(bytes);
    KWTCCampaignFile read;
    // A title put in beforehand shows whether a refused file has written into the record.
    std::strcpy(read.record.title, "前のまま");
    try {
      // The answer is not looked at: returning at all, with true or false, is the failure here.
      read.Parse(bytes, "damaged.dat");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (tqCDataFileError* error) {
      // The error is thrown as a pointer and the handler owns it, hence the delete after the last
      // use of its message.
      EXPECT_NE(error->GetMessage().find("キャンペーンファイル"), std::string::npos) << c.what;
      delete error;
    }
    EXPECT_EQ(read.GetTitle(), "前のまま") << c.what;
  }
}

TEST(CampaignList, OnlyLinesOfTwoFieldsWithAnIdCount) {
  const char* lines[] = {"1,camp1.dat", "2", "3,a.dat,extra", ",nothing.dat", "12,usa\\camp.dat", "x,named.dat"};
  std::vector<KWTCCampaignListEntry> list;
  for (const char* text : lines) {
    // The function takes a writable buffer, so each literal is copied into a string first.
    std::string line = text;
    AddCampaignListLine(line.data(), list);
  }
  // ASSERT rather than EXPECT, because the lines below index the list up to 2.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, 1);
  EXPECT_EQ(list[0].path, "camp1.dat");
  EXPECT_EQ(list[1].id, 12);
  EXPECT_EQ(list[1].path, "usa\\camp.dat");
  // A first field that is no number counts as id 0, as the decimal reading of the list gives.
  EXPECT_EQ(list[2].id, 0);

  // A path of 261 characters is dropped, though its line has two fields and a good id; the list
  // stays at 3.
  std::string tooLong = "5," + std::string(261, 'p');
  AddCampaignListLine(tooLong.data(), list);
  EXPECT_EQ(list.size(), 3u);
}

TEST(CampaignList, TheGameFindsItsCampaignFiles) {
  testing_support::TempProgramFolder folder;
  auto game = std::make_unique<KWTCGameData>();
  KWTCCampaignFile file;
  platform::SetMessageBoxEcho(false);
  EXPECT_FALSE(game->LoadCampaignFile(1, file));  // no camplist.dat
  // Taking the boxes also empties the store, so this one is not counted with the later ones.
  platform::TakeShownMessageBoxes();
  platform::SetMessageBoxEcho(true);

  folder.Write("camplist.dat", "1,camp1.dat\r\n2,broken.dat\r\n3,missing.dat\r\n");
  // The list names the file without its folder; the game looks for it under map.
  folder.Write("map/camp1.dat", TwoStages().Encode());
  std::string broken = TwoStages().Encode();
  // Byte 1 of a stage is its first action, and 9 is no known action.
  broken[StageAt(0, 1)] = 9;
  folder.Write("map/broken.dat", broken);

  // The path comes from the list alone, so a damaged file still has one, while an id that is not
  // listed gives an empty string.
  EXPECT_EQ(game->GetCampaignPath(2), "broken.dat");
  EXPECT_EQ(game->GetCampaignPath(4), "");
  ASSERT_TRUE(game->LoadCampaignFile(1, file));
  EXPECT_EQ(file.GetTitle(), "試験作戦");

  // A damaged file is reported and leaves the file that was read before.
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  // The same object still holds campaign 1, which is what the title check below relies on.
  EXPECT_FALSE(game->LoadCampaignFile(2, file));
  std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("broken.dat"), std::string::npos);
  EXPECT_EQ(file.GetTitle(), "試験作戦");
  // A missing file and an unlisted id are reported too, naming the file that lacks.
  EXPECT_FALSE(game->LoadCampaignFile(3, file));
  EXPECT_FALSE(game->LoadCampaignFile(9, file));
  // The boxes come in the order of the two calls: the missing file first, the unlisted id second.
  shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].caption.find("missing.dat"), std::string::npos);
  EXPECT_NE(shown[1].text.find("camplist.dat"), std::string::npos);
  EXPECT_NE(shown[1].text.find("キャンペーン 9 の行がありません"), std::string::npos);
  platform::SetMessageBoxEcho(true);
}
