// Shared by the save and load dialog tests: a small game that writes saves with chosen dates and file times (the
// dialogs' opener, scripts in their modal loops and clicks are the screen kit's).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "model/game_state.h"
#include "model/turns/game_progress.h"
#include "platform/message_box.h"
#include "tests/model/support/small_game.h"
#include "tests/support/screen_kit.h"

namespace save_dialog_testing {

// A small game whose saves go into its program folder with chosen game dates and file times.
struct SaveFolder {
  screen_kit::QuietMessageBoxes quiet;
  small_game::SmallGame small;

  SaveFolder() {
    small.State().progress->gameKind = kGameKindSingleMap;
    // The dialogs' probe pictures: image buttons tell a missing picture in a box.
    screen_kit::CopyProbePictures(small.folder.Path(), {"svld_btn.bmp", "sel_map_btn.bmp", "save_single.bmp",
                                                        "load_single.bmp", "save_camp.bmp", "load_camp.bmp"});
    platform::TakeShownMessageBoxes();
  }
  ~SaveFolder() { platform::ScriptMessageBoxAnswers({}); }
  // Host path of a file under the program folder ("save/SingleMap/a.ggs").
  std::string Host(const std::string& relative) const { return small.folder.Path() + relative; }
  // A save of the small game named mapName on the date, its file last written at the Unix time, written by the
  // game's own save (save_dialog_test_support.cpp).
  void Save(const std::string& relative, const char* mapName, int year, int month, int day, int hour,
            long long writtenAt);
  void Write(const std::string& relative, const std::string& bytes, long long writtenAt) {
    small.folder.Write(relative, bytes);
    Touch(relative, writtenAt);
  }
  void Touch(const std::string& relative, long long writtenAt) const {
    timespec times[2] = {{static_cast<time_t>(writtenAt), 0}, {static_cast<time_t>(writtenAt), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host(relative).c_str(), times, 0), 0);
  }
  bool Exists(const std::string& relative) const { return small.folder.Exists(relative); }
};

// The end of a program path after its last separator.
inline std::string FileName(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace save_dialog_testing
