// Files, file errors and the settings-file keys of the library.
#include "lib/file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "lib/error.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "support/test_support.h"

using testing_support::TempFolder;
using testing_support::TempProgramFolder;

namespace {

// Runs the call and answers the code and caption of the tqCFileError it throws (-1 when none).
template <typename Call>
std::pair<int, std::string> FileErrorOf(Call call) {
  try {
    call();
  } catch (tqCError* error) {
    // Errors are thrown as pointers, so whoever catches one has to delete it. The code and caption
    // are copied into the pair before the owner releases the object.
    std::unique_ptr<tqCError> owned(error);
    EXPECT_NE(dynamic_cast<tqCFileError*>(error), nullptr);
    return {error->GetCode(), error->GetCaption()};
  }
  // 0 is a real code, that of a failed open, so a call that throws nothing needs a value outside
  // the codes.
  return {-1, ""};
}

}  // namespace

TEST(File, OpenModesOnAMissingFile) {
  TempFolder folder;
  std::string missing = folder.Path() + "missing.dat";
  // Mode 0 needs an existing file and throws from the constructor, with the path as the caption.
  auto [code, caption] = FileErrorOf([&] { tqCFile file(missing.c_str(), 0); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(caption, missing);

  for (int mode : {1, 2, 3}) {
    // A separate name for each mode, so each of the three has to create its file and none finds
    // one made before.
    std::string name = folder.Path() + "made" + std::to_string(mode) + ".dat";
    tqCFile file(name.c_str(), mode);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 0u);
  }
}

TEST(File, ModeTwoKeepsContentAndModeOneEmpties) {
  TempFolder folder;
  std::string name = folder.Write("keep.dat", "abcdef");
  {
    // The inner block closes the file before it is opened again. Mode 2 finds the six bytes
    // written above, mode 1 cuts them to none.
    tqCFile file(name.c_str(), 2);
    EXPECT_EQ(file.GetSize(), 6u);
  }
  {
    tqCFile file(name.c_str(), 1);
    EXPECT_EQ(file.GetSize(), 0u);
  }
}

TEST(File, ReadPastTheEndFillsOnlyWhatIsThere) {
  TempFolder folder;
  std::string name = folder.Write("short.dat", std::string(20, 'x'));
  tqCFile file(name.c_str(), 0);
  EXPECT_EQ(file.Seek(10, 0), 10u);
  char buffer[100];
  std::memset(buffer, '-', sizeof buffer);
  // From position 10 of 20 bytes only ten can be read. Asking for 100 throws nothing, and the
  // eleventh byte of the buffer keeps its '-'.
  file.Read(buffer, 100);
  EXPECT_EQ(std::string(buffer, 10), std::string(10, 'x'));
  EXPECT_EQ(buffer[10], '-');
}

TEST(File, ErrorsCarryTheirCodeAndOnlyTheOpenHasACaption) {
  TempFolder folder;
  std::string name = folder.Write("read-only.dat", "abc");
  tqCFile file(name.c_str(), 0);
  // The file was opened with mode 0, so writing fails with code 2; moving to before the start
  // fails with code 3. Neither error closes the file.
  EXPECT_EQ(FileErrorOf([&] { file.Write("x", 1); }).first, 2);
  EXPECT_EQ(FileErrorOf([&] { file.Seek(-100, 0); }).first, 3);
  EXPECT_EQ(FileErrorOf([&] { file.Seek(-100, 0); }).second, "");
  file.Close();
  EXPECT_FALSE(file.IsOpen());
}

TEST(File, FileExistsIsFalseForFolders) {
  TempFolder folder;
  folder.Write("sub/file.txt", "x");
  EXPECT_TRUE(FileExists((folder.Path() + "sub/file.txt").c_str()));
  EXPECT_TRUE(FileExists((folder.Path() + "sub\\file.txt").c_str()));
  EXPECT_FALSE(FileExists((folder.Path() + "sub").c_str()));
  EXPECT_FALSE(FileExists((folder.Path() + "nothing").c_str()));
}

TEST(Profile, IniPathIsBesideTheExecutableEvenInAFolderWithAPoint) {
  TempFolder folder;
  folder.Write("my.game/placeholder", "");
  // The point is in the folder name and the program name has none. Cutting the whole path at its
  // last point would lose part of the folder, which the two checks would notice.
  platform::SetProgramFolder(folder.Path() + "my.game/");
  std::string ini;
  tqCProfile::GetIniPath(ini);
  // The program folder is a setting outside this test, so it is put back before the temporary
  // folder disappears.
  platform::SetProgramFolder("");
  // The test program has no extension, so ".ini" is appended to its name.
  EXPECT_NE(ini.find("my.game"), std::string::npos) << ini;
  // Depends on the test program being called lib_tests; renaming it means changing this name too.
  EXPECT_EQ(ini.substr(ini.size() - std::strlen("lib_tests.ini")), "lib_tests.ini") << ini;
}

TEST(Profile, ReadsAndWritesKeysWithTheirDefaults) {
  TempProgramFolder folder;
  tqCProfile flag("Environment", "ShowFight");
  tqCProfile number("Environment", "WaveVolume");
  tqCProfile text("Environment", "SaveGamePath");

  // No key is stored yet, so each read has to give back the default it was passed.
  EXPECT_TRUE(flag.ReadFlag(true));
  EXPECT_FALSE(flag.ReadFlag(false));
  EXPECT_EQ(number.ReadInt(-3000), -3000);

  ASSERT_TRUE(flag.WriteString("2"));
  // A stored "2" reads as false although the default is true: a present value wins over the
  // default, and not every number other than zero counts as true.
  EXPECT_FALSE(flag.ReadFlag(true));
  ASSERT_TRUE(flag.WriteFlag(true));
  EXPECT_TRUE(flag.ReadFlag(false));
  ASSERT_TRUE(number.WriteInt(-1500));
  EXPECT_EQ(number.ReadInt(0), -1500);

  std::string path = "初期値";
  // The string is both default and destination. With no key stored it keeps its text, and the call
  // answers that text's length in bytes.
  EXPECT_EQ(text.ReadText(path), std::strlen("初期値"));
  EXPECT_EQ(path, "初期値");
  // In Shift-JIS the second byte of 表 and of ソ is 0x5C, the backslash, so this text shows that
  // such bytes and a real backslash survive writing and reading.
  ASSERT_TRUE(text.WriteString("表示ソフト\\save"));
  path.clear();
  text.ReadText(path);
  EXPECT_EQ(path, "表示ソフト\\save");
}

TEST(Profile, DeveloperSwitchNeedsExactlyMoss) {
  TempProgramFolder folder;
  tqCProfile key("Environment", "LXTGZG_IAEC");
  struct Case {
    const char* stored;
    bool on;
  };
  // The comparison is exact: lower case, a longer text that begins the same way and an empty value
  // all leave the switch off.
  for (const Case& c : {Case{"MOSS", true}, Case{"moss", false}, Case{"MOSS2", false}, Case{"", false}}) {
    key.WriteString(c.stored);
    EXPECT_EQ(key.ReadBoolSetting(), c.on) << c.stored;
  }
}

TEST(Error, ShowUsesTheTextOfItsCode) {
  platform::SetMessageBoxEcho(false);
  // Discards boxes recorded by earlier tests, so that the list read later matches the cases by
  // position.
  platform::TakeShownMessageBoxes();
  struct Case {
    tqCError* error;
    const char* text;
    const char* caption;
  };
  // Each entry holds an error with its expected text and caption. Unknown codes differ by kind:
  // file code 9 has a general text, bitmap code 7 an empty one. The last two show the text passed
  // to Show. In the 表.map entry the separator becomes a slash while the 0x5C byte inside 表 must
  // stay.
  std::vector<Case> cases = {
      {new tqCFileError(0, "a.dat"), "ファイルのオープンに失敗しました", "a.dat"},
      {new tqCFileError(1, nullptr), "ファイルの読み込みに失敗しました", ""},
      {new tqCFileError(9, nullptr), "ファイルエラーが発生しました", ""},
      {new tqCBitmapError(0, nullptr), "ビットマップの作成に失敗しました", ""},
      {new tqCBitmapError(7, nullptr), "", ""},
      {new tqCMCIError(0, "x.mid"), "マルチメディアデバイスをオープンできませんでした", "x.mid"},
      // A file is named as the host writes its path, never with the game's separator (drawn as a yen sign).
      {new tqCFileError(0, "save\\map\\a.gs2"), "ファイルのオープンに失敗しました", "save/map/a.gs2"},
      {new tqCMCIError(1, "bgm\\x.mid"), "マルチメディアデバイスにエラーが発生しました", "bgm/x.mid"},
      {new tqCDataFileError("map\\表.map", "壊れています"), "map/表.map\n壊れています", "map/表.map"},
      {new tqCDirectSoundError(4, nullptr), "DirectSoundでエラーが発生しました", ""},
      {new tqCError(0, nullptr), "渡した文", ""},
      {new tqCDirectDrawError(3, nullptr), "渡した文", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error->Show(nullptr, "渡した文"), IDOK);
    // Show leaves the error alive, so the test deletes it; the comparisons below use only the
    // expected texts.
    delete c.error;
  }
  std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
  // Stops the test on a mismatch, because the loop below indexes both lists with the same number.
  ASSERT_EQ(shown.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(shown[i].text, cases[i].text) << i;
    EXPECT_EQ(shown[i].caption, cases[i].caption) << i;
    EXPECT_EQ(shown[i].type, MB_OK) << i;
    EXPECT_EQ(shown[i].owner, nullptr) << i;
  }
  platform::SetMessageBoxEcho(true);
}
