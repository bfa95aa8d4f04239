// Scores of the game's music: a melody and chords in a short text form, arranged by style into parts.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/synth.h"

namespace artgen {

enum class Style { March, Hymn, Lyrical, Fanfare, Tense, Waltz, Bells };

struct Song {
  std::string name;  // file name under the program folder, without extension
  std::string title;
  int tempo;  // beats per minute
  int beatsPerBar;
  Style style;
  Voice lead;
  // Sections: "A" and "B" melodies and chords; the form plays them in order ("ABA").
  std::string melodyA, chordsA, melodyB, chordsB, form;
};

struct ScoreNote {
  double beat, beats;
  int key;  // MIDI key; drums use their own numbers on part 9
  double velocity;
  int part;  // 0 lead, 1 harmony, 2 bass, 3 counter line, 9 drums
};

struct Score {
  std::vector<ScoreNote> notes;
  double beats = 0;
};

// Melody tokens: "C#5/4." = key name, octave, length (1 whole, 2 half, 4 quarter, 8, 16), dot; "r/4" a rest;
// "|" separates bars. Chord tokens: "Am", "F#m", "Bb7", "G:2" (a length in beats; a bar when none is given).
// Throws on a token it cannot read.
Score Arrange(const Song& song);

std::vector<Song> GameSongs();

// The instrument a part plays in a song.
Voice PartVoice(const Song& song, int part);

}  // namespace artgen
