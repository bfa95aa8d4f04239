// halvoran-sounds: writes the sound effects and the music of the program folder, and the music's MIDI scores.
//   halvoran-sounds <program folder> <score folder>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "tools/artgen/music_writer.h"
#include "tools/artgen/score.h"
#include "tools/artgen/sound_effects.h"
#include "tools/artgen/wave_writer.h"

// Writes the sound effects, then the songs, making the folders each file needs before it is
// written. A song is arranged once and that one score feeds both its wave and its MIDI file, so
// the two agree. Wrong usage returns 2 and an exception returns 1, which leaves the files written
// up to then in place.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: halvoran-sounds <program folder> <score folder>\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1], scores = argv[2];
    for (const auto& effect : artgen::MakeSoundEffects()) {
      std::filesystem::create_directories((folder / effect.path).parent_path());
      artgen::WriteWave((folder / effect.path).string(), effect.samples);
    }
    std::filesystem::create_directories(scores);
    for (const artgen::Song& song : artgen::GameSongs()) {
      const artgen::Score score = artgen::Arrange(song);
      const std::filesystem::path wave = folder / (song.name + ".wav");
      std::filesystem::create_directories(wave.parent_path());
      artgen::WriteWave(wave.string(), artgen::RenderScore(song, score));
      // Drops the song's folder: bgm/usa becomes usa.mid directly in the score folder.
      artgen::WriteMidi((scores / (std::filesystem::path(song.name).filename().string() + ".mid")).string(), song,
                        score);
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "halvoran-sounds: " << error.what() << "\n";
    return 1;
  }
}
