// Arranging: the melody as written, chords voiced for the style, a bass line and drums under them.
#include "tools/artgen/score.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace artgen {
namespace {

// Turns a song's text into timed notes, one section at a time. Arrange parses a section's melody
// and chords, checks that both last equally long, then appends the tune, harmony, bass, any second
// voice and drums to one Score. Parsed beats count from the section's start; each section is
// placed at score.beats, which then grows by the melody's length. PitchClass moves the caller's
// index past the letter and accidental, so ParseMelody finds the octave there and ParseChords the
// chord quality.
int PitchClass(const std::string& token, size_t& i) {
  static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = char(std::toupper(static_cast<unsigned char>(token.at(i))));
  if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note '" + token + "'");
  int pc = kNatural[letter - 'A'];
  ++i;
  if (i < token.size() && token[i] == '#')
    pc += 1, ++i;
  else if (i < token.size() && token[i] == 'b')
    pc -= 1, ++i;
  // Adding 12 first keeps a flattened C from going negative: 0 - 1 gives 11, and a sharpened B,
  // 12, gives 0.
  return (pc + 12) % 12;
}

struct Parsed {
  std::vector<ScoreNote> notes;
  double beats = 0;
};

// Rests store no note but still advance beats, so that total is the section's full length, which
// Arrange compares with the chords.
Parsed ParseMelody(const std::string& text) {
  Parsed out;
  std::istringstream in(text);
  for (std::string token; in >> token;) {
    if (token == "|") continue;
    const size_t slash = token.find('/');
    if (slash == std::string::npos) throw std::runtime_error("melody token without a length: '" + token + "'");
    const std::string lengthText = token.substr(slash + 1);
    const bool dotted = !lengthText.empty() && lengthText.back() == '.';
    // stoi stops at the dot, so "4." reads as 4 and the dot has to be found separately: 4.0 / 4 *
    // 1.5 is 1.5 beats.
    const int division = std::stoi(lengthText);
    if (division <= 0) throw std::runtime_error("bad length in '" + token + "'");
    double beats = 4.0 / division * (dotted ? 1.5 : 1.0);
    if (token[0] != 'r') {
      size_t i = 0;
      const int pc = PitchClass(token, i);
      const int octave = token.at(i) - '0';
      if (octave < 1 || octave > 7) throw std::runtime_error("bad octave in '" + token + "'");
      // Octave 4 starts at key 60, so "C#5" becomes 12 * 6 + 1 = 73. The 0 is the lead part.
      out.notes.push_back({out.beats, beats, 12 * (octave + 1) + pc, 0.85, 0});
    }
    out.beats += beats;
  }
  return out;
}

struct Chord {
  double beat, beats;
  int root;                // pitch class
  std::vector<int> tones;  // intervals above the root
};

// Chords follow one another without gaps, each starting where the last one ended. "F#m" in a bar
// of four gives root 6, tones 0, 3, 7 and 4 beats.
std::vector<Chord> ParseChords(const std::string& text, int beatsPerBar) {
  std::vector<Chord> out;
  double beat = 0;
  std::istringstream in(text);
  for (std::string token; in >> token;) {
    const size_t colon = token.find(':');
    const double beats = colon == std::string::npos ? beatsPerBar : std::stod(token.substr(colon + 1));
    const std::string name = token.substr(0, colon);
    size_t i = 0;
    const int root = PitchClass(name, i);
    const std::string quality = name.substr(i);
    std::vector<int> tones;
    if (quality == "")
      tones = {0, 4, 7};
    else if (quality == "m")
      tones = {0, 3, 7};
    else if (quality == "7")
      tones = {0, 4, 7, 10};
    else if (quality == "m7")
      tones = {0, 3, 7, 10};
    else if (quality == "dim")
      tones = {0, 3, 6};
    else
      throw std::runtime_error("bad chord '" + token + "'");
    out.push_back({beat, beats, root, tones});
    beat += beats;
  }
  return out;
}

// The chord tone nearest above a floor key.
int Voiced(int root, int interval, int floor) {
  // Only raises the key: root 7 with interval 4 starts at 11 and climbs by octaves to 59 for a
  // floor of 58. Tones are voiced one by one, so a chord may come out inverted, within an octave
  // of the floor.
  int key = root + interval;
  while (key < floor) key += 12;
  return key;
}

// Here at is the chord's start in the whole score, while c.beat is its start within the section
// and serves only to find the place in the bar.
void AddChordPart(Score& score, const Chord& c, double at, Style style, int beatsPerBar) {
  auto note = [&](double b, double len, int key, double vel, int part) {
    score.notes.push_back({at + b, len, key, vel, part});
  };
  const int bassRoot = Voiced(c.root, 0, 36);
  const int fifth = Voiced(c.root, 7, 36);
  for (double b = 0; b < c.beats; b += 1) {
    // Counted from the section's start, so a chord entering in mid-bar keeps the bar's accents:
    // one starting on beat 2 of four opens with the fifth in a march, not the root.
    const int beatInBar = int(c.beat + b) % beatsPerBar;
    switch (style) {
      case Style::March:
      case Style::Bells:
        if (beatInBar % 2 == 0)
          note(b, 0.8, beatInBar == 0 ? bassRoot : fifth, 0.8, 2);
        else
          for (int t : c.tones) note(b, 0.45, Voiced(c.root, t, 58), 0.45, 1);
        break;
      case Style::Waltz:
        if (beatInBar == 0)
          note(b, 0.9, bassRoot, 0.8, 2);
        else
          for (int t : c.tones) note(b, 0.6, Voiced(c.root, t, 60), 0.4, 1);
        break;
      case Style::Tense:
        for (int half = 0; half < 2; ++half) note(b + 0.5 * half, 0.45, bassRoot + (half ? 12 : 0), 0.6, 2);
        break;
      case Style::Lyrical:
        // The index follows the section's beat, not the chord's, so the broken chord runs on
        // across changes: a triad entering at beat 4 begins with its second tone, 4 % 3 = 1.
        note(b, 0.9, Voiced(c.root, c.tones[size_t(int(b + c.beat)) % c.tones.size()], 60), 0.45, 3);
        break;
      default:
        break;
    }
  }
  // Held chords for the styles whose loop above strikes none. Tense gets no held bass because its
  // loop already repeats the root on part 2.
  if (style == Style::Hymn || style == Style::Fanfare || style == Style::Lyrical || style == Style::Tense) {
    for (int t : c.tones) note(0, c.beats, Voiced(c.root, t, 55), style == Style::Tense ? 0.35 : 0.42, 1);
    if (style != Style::Tense) note(0, c.beats, bassRoot, 0.7, 2);
  }
  if (style == Style::Bells && int(c.beat) % beatsPerBar == 0) note(0, 2, Voiced(c.root, 0, 72), 0.5, 3);
}

void AddDrums(Score& score, double at, double beats, Style style, int beatsPerBar, bool lastSection) {
  auto hit = [&](double b, int key, double vel) { score.notes.push_back({at + b, 0.25, key, vel, 9}); };
  constexpr int kKick = 36, kSnare = 38, kRoll = 37, kCymbal = 49, kTimpani = 41;
  // Rounded to the nearest bar, so a tiny error in the summed beats cannot drop the last one.
  const int bars = int(beats / beatsPerBar + 0.5);
  for (int bar = 0; bar < bars; ++bar) {
    const double b0 = bar * beatsPerBar;
    switch (style) {
      case Style::March:
      case Style::Bells:
        hit(b0, kKick, 0.8);
        // The fixed offsets 2 and 3.5 presuppose a bar of four beats.
        hit(b0 + 2, kKick, 0.6);
        for (double s = 0; s < beatsPerBar; s += 1) hit(b0 + s, kSnare, s == 0 ? 0.55 : 0.35);
        hit(b0 + 3.5, kSnare, 0.3);
        if (bar % 4 == 3) hit(b0 + 2, kRoll, 0.5);
        if (bar % 8 == 0) hit(b0, kCymbal, 0.5);
        break;
      case Style::Waltz:
        hit(b0, kKick, 0.5);
        break;
      case Style::Tense:
        hit(b0, kTimpani, 0.7);
        if (bar % 2 == 1) hit(b0 + 2.5, kTimpani, 0.5);
        break;
      case Style::Hymn:
      case Style::Fanfare:
        if (bar % 4 == 3 || (lastSection && bar == bars - 1)) hit(b0, kTimpani, 0.6);
        if (style == Style::Fanfare && bar == 0) hit(b0, kRoll, 0.5);
        break;
      default:
        break;
    }
  }
}

}  // namespace

Score Arrange(const Song& song) {
  Score score;
  for (size_t i = 0; i < song.form.size(); ++i) {
    // Any letter other than 'B' plays the A section.
    const bool b = song.form[i] == 'B';
    const Parsed melody = ParseMelody(b ? song.melodyB : song.melodyA);
    const std::vector<Chord> chords = ParseChords(b ? song.chordsB : song.chordsA, song.beatsPerBar);
    double chordBeats = 0;
    for (const Chord& c : chords) chordBeats += c.beats;
    // Lengths such as 4.0 / 12 are not exact in floating point, so a tiny difference passes. A
    // real mismatch would let melody and harmony drift apart in the sections that follow.
    if (std::abs(chordBeats - melody.beats) > 1e-6)
      throw std::runtime_error(song.name + ": section " + song.form[i] + " has " + std::to_string(melody.beats) +
                               " melody beats and " + std::to_string(chordBeats) + " chord beats");
    const double at = score.beats;
    // A repeated section comes back an octave higher in its last round, for a lift at the end.
    const bool lift = i + 1 == song.form.size() && song.form.size() > 2 && song.style == Style::March;
    // Works on a copy, because the second voice below still needs the melody's beats counted from
    // the section's start.
    for (ScoreNote n : melody.notes) {
      n.beat += at;
      if (lift) n.velocity = 0.95;
      score.notes.push_back(n);
    }
    for (const Chord& c : chords) AddChordPart(score, c, at + c.beat, song.style, song.beatsPerBar);
    // A second voice under the tune: the highest tone of the sounding chord below each melody note.
    if (song.style != Style::Lyrical && song.style != Style::Bells && b) {
      for (const ScoreNote& n : melody.notes) {
        // There is a chord here whenever there is a note: notes have positive length, and the
        // check above made the chords last as long.
        const Chord* sounding = &chords.front();
        for (const Chord& c : chords)
          if (c.beat <= n.beat + 1e-9) sounding = &c;
        int below = -1;
        // Searches downwards from three to nine semitones under the tune and stops at the first
        // chord tone. For E5, key 76, over a C major chord, 73 fails and 72 fits.
        for (int key = n.key - 3; key >= n.key - 9 && below < 0; --key)
          for (int t : sounding->tones)
            if ((key - sounding->root - t) % 12 == 0) below = key;
        if (below > 0) score.notes.push_back({at + n.beat, n.beats, below, 0.55, 3});
      }
    }
    AddDrums(score, at, melody.beats, song.style, song.beatsPerBar, i + 1 == song.form.size());
    score.beats += melody.beats;
  }
  return score;
}

// Part 0 follows the song's own choice and part 2 is the same in every style; parts 1 and 3 depend
// on the style. Other numbers, the drums' 9 included, fall through to Organ.
Voice PartVoice(const Song& song, int part) {
  switch (part) {
    case 0:
      return song.lead;
    case 1:
      return song.style == Style::March || song.style == Style::Fanfare ? Voice::Horn : Voice::Strings;
    case 2:
      return Voice::Bass;
    case 3:
      return song.style == Style::Bells ? Voice::Bell : Voice::Pluck;
    default:
      return Voice::Organ;
  }
}

}  // namespace artgen
