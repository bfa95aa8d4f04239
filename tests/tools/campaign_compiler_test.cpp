// The campaign compilers: a tiny campaign source to a campaign file the game reads, the campaign list, and refused
// sources.
#include <gtest/gtest.h>

#include <string>

#include "model/campaign/campaign_file.h"
#include "support/test_support.h"
#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

using datac::SourceError;
using testing_support::TempFolder;

namespace {

// Compiles small campaign sources in a temporary folder and checks the result from both sides.
// CampaignSources prepares the map list, writes the source, runs datac::CompileCampaign and hands
// back the file's bytes or the refusal's message. Accepted bytes go through KWTCCampaignFile, so
// compiler and reader are tested against each other, while refused sources are recognised by a
// fragment of their message. The campaign list is tested on its own, by its exact output text.
// Sources are spelled as u8 literals, and this cast gives them the char type that std::string
// needs.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The source in campaigns/ beside a lists/maplist.tsv naming the maps 甲 and 乙.
struct CampaignSources {
  TempFolder folder;
  // The list has to exist before Compile runs, since the map names of a source are checked against
  // it.
  CampaignSources() { folder.Write("lists/maplist.tsv", Utf8(u8"name\tfile\tstart\n甲\ta.map\t-\n乙\tb.map\t-\n")); }
  std::string Compile(const std::string& source) {
    const std::string path = folder.Write("campaigns/c.txt", source);
    datac::CompileCampaign(path, folder.Path() + "c.dat");
    return folder.Read("c.dat");
  }
  // Gives the message of the refusal, or an empty string when the source compiles. Other
  // exceptions pass through and fail the test.
  std::string Refusal(const std::string& source) {
    try {
      Compile(source);
    } catch (const SourceError& error) {
      return error.what();
    }
    return "";
  }
};

// The two stages jump to each other, one map name is quoted and the other bare, and every kind of
// action appears: goto, replay, end and none.
const std::string kTiny = Utf8(
    u8"# 試験用の作戦\n"
    u8"halvoran-campaign 1\n"
    u8"title \"試験作戦\"\n"
    u8"stage 0 map=\"甲\" great-victory=goto:1 victory=goto:1 draw=replay defeat=end\n"
    u8"stage 1 map=乙 great-victory=end victory=end draw=none defeat=goto:0\n");

}  // namespace

TEST(CampaignCommand, ATinySourceBecomesAFileTheGameReads) {
  CampaignSources sources;
  const std::string bytes = sources.Compile(kTiny);
  // The size is checked apart from Parse, so a changed layout shows even if the reader still
  // accepts the file.
  EXPECT_EQ(bytes.size(), 11796u);
  KWTCCampaignFile file;
  ASSERT_TRUE(file.Parse(bytes, "c.dat"));
  EXPECT_EQ(file.GetTitle(), "試験作戦");
  EXPECT_EQ(file.FindStage(1)->GetMapName(), "乙");
  // Starts at a value that is no stage number, so the 1 expected below must have been written by
  // GetStageAction.
  int next = -1;
  EXPECT_EQ(file.GetStageAction(0, kStageOutcomeGreatVictory, next), kStageActionGoTo);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(file.GetStageAction(0, kStageOutcomeDraw, next), kStageActionReplay);
  EXPECT_EQ(file.GetStageAction(0, kStageOutcomeDefeat, next), kStageActionEnd);
  EXPECT_EQ(file.GetStageAction(1, kStageOutcomeDefeat, next), kStageActionGoTo);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(file.FindStage(2), nullptr);
}

TEST(CampaignCommand, VersionOneFilesHaveNoGreatVictory) {
  CampaignSources sources;
  // Leaves out great-victory, which is accepted only because of file-version 1; the same omission
  // without that line is refused in BrokenSourcesAreRefused.
  const std::string bytes = sources.Compile(
      Utf8(u8"halvoran-campaign 1\ntitle 旧作戦\nfile-version 1\nstage 0 map=甲 victory=end draw=replay defeat=end\n"));
  EXPECT_EQ(CheckCampaignFileMagic(bytes.data()), 1);
  KWTCCampaignFile file;
  ASSERT_TRUE(file.Parse(bytes, "c.dat"));
  int next = 0;
  EXPECT_EQ(file.GetStageAction(0, kStageOutcomeGreatVictory, next), kStageActionNone);
  EXPECT_EQ(file.GetStageAction(0, kStageOutcomeVictory, next), kStageActionEnd);
}

TEST(CampaignCommand, BrokenSourcesAreRefused) {
  struct Case {
    std::string source, want;
  };
  const std::string head = "halvoran-campaign 1\ntitle T\n";
  // Begins with a space and ends the line, so it can follow a map name directly. The cases that
  // replace it spell out their four outcomes.
  const std::string good = " great-victory=end victory=end draw=end defeat=end\n";
  // goto:5 is in range but has no stage, while goto:255 is out of range, so the two need different
  // messages. The name of 40 letters is not in the map list either, yet its length is what must be
  // reported.
  const std::vector<Case> cases = {
      {"title T\nstage 0 map=A" + good, "first line"},
      {"halvoran-campaign 1\nstage 0 map=" + Utf8(u8"甲") + good, "title"},
      {head + "stage 1 map=" + Utf8(u8"甲") + good, "stage 0"},
      {head + "stage 0 map=" + Utf8(u8"丙") + good, "maplist"},
      {head + "stage 0" + good, "needs its map"},
      {head + "stage 0 map=" + Utf8(u8"甲") + " victory=end draw=end defeat=end\n", "missing great-victory"},
      {head + "stage 0 map=" + Utf8(u8"甲") + " great-victory=goto:5 victory=end draw=end defeat=end\n",
       "names no stage"},
      {head + "stage 0 map=" + Utf8(u8"甲") + " great-victory=goto:255 victory=end draw=end defeat=end\n", "0-254"},
      {head + "stage 0 map=" + Utf8(u8"甲") + " great-victory=win victory=end draw=end defeat=end\n", "unknown action"},
      {head + "stage 0 map=" + Utf8(u8"甲") + good + "stage 0 map=" + Utf8(u8"乙") + good, "twice"},
      {head + "stage 300 map=" + Utf8(u8"甲") + good, "0-254"},
      {head + "stage 0 map=" + Utf8(u8"甲") + " colour=red" + good, "unknown key"},
      {head + "stage 0 map=\"" + Utf8(u8"甲") + good, "quote"},
      {head + "stage 0 map=" + std::string(40, 'M') + good, "1-31 bytes"},
  };
  for (const Case& c : cases) {
    CampaignSources sources;
    const std::string message = sources.Refusal(c.source);
    // A source that compiles by mistake yields an empty message, which contains none of the wanted
    // fragments, so it fails here too.
    EXPECT_NE(message.find(c.want), std::string::npos) << c.want << ": " << message;
  }
}

TEST(CampaignListCommand, WritesIdAndPathLines) {
  TempFolder folder;
  const std::string source =
      folder.Write("camplist.tsv", "# list\nid\tpath\n1\tcampaign_jpn.dat\n2\tcampaign_usa.dat\n");
  datac::CompileCampaignList(source, folder.Path() + "camplist.dat");
  // The comment and the header line leave no trace, and lines end in CR LF.
  EXPECT_EQ(folder.Read("camplist.dat"), "1,campaign_jpn.dat\r\n2,campaign_usa.dat\r\n");

  // An id may appear once only, and 0 is no valid id, as the next source shows.
  const std::string twice = folder.Write("twice.tsv", "id\tpath\n1\ta.dat\n1\tb.dat\n");
  EXPECT_THROW(datac::CompileCampaignList(twice, folder.Path() + "x.dat"), SourceError);
  const std::string zero = folder.Write("zero.tsv", "id\tpath\n0\ta.dat\n");
  EXPECT_THROW(datac::CompileCampaignList(zero, folder.Path() + "x.dat"), SourceError);
}
