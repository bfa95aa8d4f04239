// The generated sounds, music and opening movie of the program folder, and the music's MIDI scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/artgen/media_files.h"

using media_files::ReadWave;

namespace {

// Sounds and songs are read as waves and judged by format, length and loudest sample. The song
// list joins fixed names with the anthems that AnthemFiles takes from the game's data, and each
// song must also have a MIDI score of the same name. The opening movie is recognised by its size
// and first bytes, and its test is skipped when the file was not built.
const std::string kGame = std::string(HALVORAN_GAME_DIR) + "/";
const std::string kScores = std::string(HALVORAN_GAME_DIR) + "/../art/scores/";

// The samples are widened to int, so -32768 gives 32768 rather than overflowing. A wave without
// samples gives 0 and so fails the loudness checks.
int Peak(const media_files::Wave& w) {
  int peak = 0;
  for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// The anthem files the anthem list names, as paths under the program folder.
std::vector<std::string> AnthemFiles() {
  const std::string list = media_files::ReadFile(std::string(HALVORAN_SOURCE_DIR) + "/data/lists/anthem.csv");
  std::vector<std::string> files;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The path is whatever follows the last comma; on a line without one, rfind returns npos, npos
    // + 1 wraps to 0 and the whole line is taken.
    std::string path = line.substr(line.rfind(',') + 1);
    // The list writes paths with backslashes, which would not separate folders on every system the
    // test may run on.
    std::replace(path.begin(), path.end(), '\\', '/');
    files.push_back(path);
  }
  return files;
}

}  // namespace

TEST(GameSounds, EveryEffectIsAShortAudibleMonoWave) {
  std::vector<std::string> names = {"exp0", "exp1", "exp2", "button", "chime00", "alert00"};
  for (int n = 1; n <= 13; ++n) names.push_back((n < 10 ? "DDT0" : "DDT") + std::to_string(n));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto wave = ReadWave(kGame + "wave/" + name + ".wav");
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.rate, 22050);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_GT(wave.Seconds(), 0.03);
    EXPECT_LT(wave.Seconds(), name == "chime00" ? 3.0 : 4.0);
    // About a quarter of the 16-bit full scale; the songs below must reach about half.
    EXPECT_GT(Peak(wave), 8000);
  }
}

TEST(GameMusic, EverySongHasItsLengthAndItsScore) {
  struct Song {
    std::string path;
    double shortest, longest;
  };
  std::vector<Song> songs = {{"wave/title.wav", 40, 120},     {"wave/jw.wav", 40, 120},  {"wave/ending.wav", 40, 120},
                             {"wave/Operation.wav", 40, 120}, {"wave/START.wav", 3, 12}, {"wave/End.wav", 5, 25},
                             {"bgm/usa.wav", 40, 120}};
  const auto anthems = AnthemFiles();
  // Stops here if the list has lost or gained an anthem, before the songs are read.
  ASSERT_EQ(anthems.size(), 8u);
  for (const std::string& anthem : anthems) songs.push_back({anthem, 25, 100});
  for (const Song& song : songs) {
    SCOPED_TRACE(song.path);
    const auto wave = ReadWave(kGame + song.path);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_GE(wave.Seconds(), song.shortest);
    EXPECT_LE(wave.Seconds(), song.longest);
    EXPECT_GT(Peak(wave), 16000);
    // Folder and extension are dropped, so wave/title.wav looks for title.mid. Songs of the same
    // name in different folders would share one score.
    const std::string stem = std::filesystem::path(song.path).stem().string();
    const auto midi = media_files::ReadMidi(kScores + stem + ".mid");
    // Format 1 is the MIDI file layout whose tracks are played together.
    EXPECT_EQ(midi.format, 1);
    EXPECT_GE(midi.tracks, 3);
    EXPECT_GE(midi.notes, 20);
  }
}

TEST(OpeningMovie, IsAnMpegProgramStream) {
  const std::string path = kGame + "OPmove.mpg";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "built without ffmpeg";
  const std::string bytes = media_files::ReadFile(path);
  // Checked first so that the four bytes compared below are sure to exist.
  ASSERT_GT(bytes.size(), 100000u);
  // The length 4 is needed because the text begins with a zero byte, at which a plain literal
  // would end. These bytes are the pack start code that opens an MPEG program stream.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x01\xBA", 4));
}
