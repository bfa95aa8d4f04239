// The anthem list of anthem.lst and the extra music of the bgm\ folder.
#include "model/lists/anthem_list.h"

#include <gtest/gtest.h>

#include <string>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

// Loads anthem lists and music folders written into a temporary program folder and checks what the
// game state keeps of them. Names and files are parallel lists filled by LoadAnthems, and
// ListBgmFiles then leaves those files out of the extra music, so the anthems must be loaded
// first.
TEST(AnthemList, OnlyLinesOfTwoFieldsAreAnthemsWithLowerCasedFiles) {
  TempProgramFolder folder;
  // Three of the five lines count: an empty name is still a field, while one or three fields drop
  // the line. Either line ending works, and the last line needs none.
  folder.Write("anthem.lst",
               "行進曲,BGM\\March.WAV\r\n三つ,bgm\\a.wav,x\r\n一つだけ\r\n,bgm\\nameless.wav\n表,bgm\\b.wav");
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadAnthems();
  ASSERT_EQ(game.anthemNames.size(), 3u);
  EXPECT_EQ(game.anthemNames[0], "行進曲");
  EXPECT_EQ(game.anthemFiles[0], "bgm\\march.wav");
  EXPECT_EQ(game.anthemNames[1], "");
  EXPECT_EQ(game.anthemFiles[1], "bgm\\nameless.wav");
  EXPECT_EQ(game.anthemNames[2], "表");  // its second byte is '\'
  std::string file;
  game.GetAnthemFile(1, file);
  EXPECT_EQ(file, "bgm\\nameless.wav");
  game.GetAnthemFile(49, file);
  EXPECT_EQ(file, "bgm\\b.wav") << "past the end: the last anthem";
  EXPECT_TRUE(game.IsAnthemFile("bgm\\march.wav"));
  // The comparison is exact, so a caller must pass the lower-cased form that loading stores.
  EXPECT_FALSE(game.IsAnthemFile("bgm\\March.WAV"));
}

TEST(AnthemList, NoListGivesTheFallbackAnthem) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  // Old entries must go even when there is no file to read.
  game.anthemNames.push_back("stale");
  game.anthemFiles.push_back("stale.wav");
  game.LoadAnthems();
  EXPECT_TRUE(game.anthemFiles.empty());
  std::string file;
  game.GetAnthemFile(0, file);
  EXPECT_EQ(file, "Japan1.wav");
}

TEST(AnthemList, MusicListLeavesOutTheAnthemsAndIsTheSameEachTime) {
  TempProgramFolder folder;
  folder.Write("anthem.lst", "国歌,bgm\\anthem.wav\r\n");
  // The last path creates a folder whose name ends in .wav, which must not be listed as music.
  for (const char* name :
       {"bgm/Zeta.WAV", "bgm/anthem.wav", "bgm/alpha.wav", "bgm/song.MID", "bgm/notes.txt", "bgm/folder.wav/inside"}) {
    folder.Write(name, "");
  }
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadAnthems();
  // A second pass shows that listing replaces the earlier result instead of adding to it.
  for (int pass = 0; pass < 2; ++pass) {
    game.ListBgmFiles();
    // zeta.wav precedes song.mid because wave files come before MIDI files, whatever their names.
    EXPECT_EQ(game.musicNames, (std::vector<std::string>{"alpha.wav", "zeta.wav", "song.mid"}));
    EXPECT_EQ(game.musicPaths, (std::vector<std::string>{"bgm\\alpha.wav", "bgm\\zeta.wav", "bgm\\song.mid"}));
  }
}

TEST(AnthemList, MidiFileNames) {
  struct Case {
    const char* name;
    bool midi;
  };
  // The extension needs its dot and at least one character before it, in either case.
  for (const Case& c : std::vector<Case>{{"a.MID", true},
                                         {"song.mid", true},
                                         {"x.MiD", true},
                                         {".mid", false},
                                         {"songmid", false},
                                         {"a.midi", false},
                                         {"a.wav", false},
                                         {"", false}}) {
    EXPECT_EQ(IsMidiFileName(c.name), c.midi) << c.name;
  }
}
