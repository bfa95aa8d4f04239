// The game's music: the title march, the briefing, war and ending themes, two jingles and eight anthems.
#include "tools/artgen/score.h"

namespace artgen {

// Supplies the music as text that Arrange turns into a score, from which the sounds program makes
// a wave and a MIDI file. An entry gives a melody with its chords, where wanted a second such
// pair, and a form like AABA for their order. A chord without a number spans a whole bar; a number
// after the colon counts beats. Melody and chords must fill the same number of bars, eight in each
// title theme. Adjacent literals join into one string, so the space before a closing quote keeps
// the tokens apart.
std::vector<Song> GameSongs() {
  std::vector<Song> songs;
  // Title: a heroic march in B flat.
  songs.push_back({"wave/title", "Halvoran", 112, 4, Style::March, Voice::Brass,
                   "F4/4 Bb4/4. C5/8 D5/4 | Eb5/4 D5/4 C5/2 | Bb4/4 C5/8 D5/8 Eb5/4 F5/4 | G5/2. F5/4 | "
                   "Eb5/4 D5/4 C5/4 Bb4/4 | C5/4 D5/8 Eb5/8 F5/2 | G5/4 F5/4 Eb5/4 C5/4 | Bb4/1",
                   "Bb Eb:2 F:2 Bb Eb Eb:2 Bb:2 F Eb:2 F:2 Bb",
                   "D5/4. C5/8 Bb4/4 D5/4 | C5/4. Bb4/8 A4/2 | Bb4/4 C5/4 D5/4 Eb5/4 | F5/2 F4/2 | "
                   "Bb4/4. C5/8 D5/4 Bb4/4 | Eb5/4. D5/8 C5/2 | D5/4 Eb5/4 F5/4 A4/4 | Bb4/1",
                   "Bb F Gm:2 Eb:2 F Bb Cm:2 F:2 Bb:2 F:2 Bb", "AABA"});
  // The opening fanfare of a map.
  songs.push_back({"wave/START", "Start", 100, 3, Style::Fanfare, Voice::Brass,
                   "G4/8 G4/8 G4/8 C5/4. | E5/8 E5/8 E5/8 G5/4. | C6/2.", "C G C", "", "", "A"});
  // The end of a game: a short, grave close.
  songs.push_back({"wave/End", "End", 66, 4, Style::Hymn, Voice::Horn,
                   "C5/4 Bb4/4 Ab4/4 G4/4 | Ab4/4. G4/8 F4/2 | Eb4/4 D4/4 G4/2 | C4/1",
                   "Cm:2 Ab:2 Fm:2 Bb:2 Eb:2 G:2 Cm", "", "", "A"});
  // Briefing: a tense minor ostinato.
  songs.push_back({"wave/Operation", "Operation", 96, 4, Style::Tense, Voice::Horn,
                   "D4/2. E4/4 | F4/2 E4/4 D4/4 | C#4/2. D4/4 | E4/1 | F4/2. G4/4 | A4/2 G4/4 F4/4 | "
                   "E4/4 F4/4 G4/4 E4/4 | D4/1",
                   "Dm Dm A A Dm Dm A Dm",
                   "A4/4 Bb4/4 A4/4 G4/4 | F4/2 A4/2 | G4/4 A4/4 G4/4 F4/4 | E4/2 C#4/2 | D4/4 E4/4 F4/4 G4/4 | "
                   "A4/2 D5/2 | C#5/4 Bb4/4 A4/4 G4/4 | A4/1",
                   "Bb:2 F:2 Dm Gm:2 C:2 A Bb:2 Gm:2 Dm Gm:2 A:2 A", "ABAB"});
  // The war theme: solemn strings under a horn.
  songs.push_back({"wave/jw", "War", 80, 4, Style::Hymn, Voice::Horn,
                   "A4/2 C5/4 B4/4 | A4/2. E4/4 | F4/2 E4/4 D4/4 | E4/1 | A4/2 C5/4 D5/4 | E5/2. D5/4 | "
                   "C5/4 B4/4 G#4/4 B4/4 | A4/1",
                   "Am Am Dm E Am C:2 G:2 F:2 E:2 Am",
                   "E5/2 F5/4 E5/4 | D5/2 C5/2 | D5/2 E5/4 D5/4 | C5/2 B4/2 | C5/4 D5/4 E5/4 A4/4 | F5/2. E5/4 | "
                   "D5/4 C5/4 B4/4 G#4/4 | A4/1",
                   "C G:2 Am:2 G Em Am:2 F:2 Dm:2 F:2 Dm:2 E:2 Am", "ABA"});
  // The ending of a campaign: a broad hymn in G.
  songs.push_back({"wave/ending", "Ending", 76, 4, Style::Hymn, Voice::Brass,
                   "D4/4 G4/4 A4/4 B4/4 | C5/2 B4/4 A4/4 | B4/4 G4/4 E4/4 A4/4 | D4/1 | D4/4 G4/4 A4/4 B4/4 | "
                   "E5/2 D5/4 C5/4 | B4/4 A4/4 G4/4 F#4/4 | G4/1",
                   "G C:2 G:2 Em:2 C:2 D G C:2 G:2 C:2 D:2 G",
                   "B4/2 C5/4 D5/4 | E5/2 D5/2 | C5/4 B4/4 A4/4 C5/4 | B4/2 A4/2 | G4/4 B4/4 D5/4 G5/4 | "
                   "F#5/2 E5/4 D5/4 | C5/4 E5/4 D5/4 F#4/4 | G4/1",
                   "G C:2 G:2 Am:2 F:2 G:2 D:2 G D:2 Em:2 C:2 D:2 G", "ABA"});
  // The Union campaign's march.
  songs.push_back(
      {"bgm/usa", "Union March", 120, 4, Style::March, Voice::Brass,
       "C4/8 F4/8 A4/8 C5/8 C5/4 A4/4 | D5/4 C5/4 A4/4 F4/4 | G4/8 A4/8 Bb4/8 G4/8 C5/4 Bb4/4 | "
       "A4/4 G4/4 F4/4 C4/4 | C4/8 F4/8 A4/8 C5/8 C5/4 A4/4 | F5/4 E5/4 D5/4 C5/4 | Bb4/4 A4/4 G4/4 E4/4 | F4/2 r/2",
       "F Bb:2 F:2 C C7:2 F:2 F Bb:2 F:2 C F",
       "A4/2 Bb4/4 C5/4 | D5/2 C5/2 | Bb4/4 A4/4 G4/4 A4/4 | Bb4/2 C5/2 | A4/2 Bb4/4 C5/4 | F5/2 D5/2 | "
       "C5/4 Bb4/4 G4/4 E4/4 | F4/1",
       "F Bb:2 F:2 C:2 F:2 Gm:2 C:2 F Bb:2 Gm:2 C F", "AABA"});
  // The eight anthems of the anthem list.
  songs.push_back({"bgm/anthem01", "暁の行進曲", 104, 4, Style::March, Voice::Brass,
                   "D4/4 F4/4 G4/4 A4/4 | C5/4. A4/8 G4/2 | A4/4 G4/4 F4/4 D4/4 | F4/2 G4/2 | A4/4 C5/4 D5/4 C5/4 | "
                   "A4/4. G4/8 A4/2 | G4/4 F4/4 D4/4 C4/4 | D4/1",
                   "Dm Am:2 Gm:2 Dm F:2 C:2 F Dm:2 Am:2 Gm:2 C:2 Dm",
                   "A4/2 C5/2 | D5/4. C5/8 A4/2 | G4/4 A4/4 C5/4 A4/4 | G4/2 F4/2 | D4/4 F4/4 G4/4 A4/4 | "
                   "C5/4 D5/4 A4/2 | G4/4 F4/4 G4/4 A4/4 | D4/1",
                   "F Dm C F:2 Dm:2 Dm Am C:2 A:2 Dm", "ABA"});
  // The rests complete their bars: a dotted half is three beats and r/4 adds the fourth. In the
  // first chords, F:2 Am:2 share bar three, while the bare C before them lasts all of bar two.
  songs.push_back(
      {"bgm/anthem02", "星条旗のもとに", 116, 4, Style::March, Voice::Brass,
       "G4/4 C5/4 C5/4. D5/8 | E5/4 C5/4 G4/2 | A4/4 B4/4 C5/4 A4/4 | G4/2. r/4 | G4/4 C5/4 E5/4. D5/8 | "
       "C5/4 A4/4 F5/2 | E5/4 D5/4 C5/4 B4/4 | C5/2. r/4",
       "C C F:2 Am:2 G C F G C",
       "E5/4 E5/4 F5/4 G5/4 | G5/4 F5/4 E5/2 | D5/4 D5/4 E5/4 F5/4 | F5/4 E5/4 D5/2 | C5/4 E5/4 G5/4 E5/4 | "
       "F5/4 D5/4 B4/2 | C5/4 D5/4 E5/4 D5/4 | C5/1",
       "C C G G C F:2 G:2 C:2 G:2 C", "ABA"});
  // With three beats to the bar, C5/2. fills one alone. The chords follow the tune: in bar two
  // Ab:1 lies under the one beat of C5 and Eb:2 under the two beats of Bb4.
  songs.push_back({"bgm/anthem03", "王冠と海", 84, 3, Style::Hymn, Voice::Brass,
                   "Bb4/4 Eb5/4 D5/4 | C5/4 Bb4/2 | G4/4 Ab4/4 Bb4/4 | C5/2. | Bb4/4 Eb5/4 G5/4 | F5/4 Eb5/2 | "
                   "D5/4 C5/4 D5/4 | Eb5/2.",
                   "Eb Ab:1 Eb:2 Eb Ab Eb Cm Bb Eb",
                   "G5/4 F5/4 Eb5/4 | D5/4 C5/2 | Eb5/4 D5/4 C5/4 | Bb4/2. | C5/4 D5/4 Eb5/4 | F5/4. G5/8 F5/4 | "
                   "Eb5/4 F5/4 D5/4 | Eb5/2.",
                   "Eb Ab Cm Bb Ab Bb Eb:1 Bb:2 Eb", "ABA"});
  // The form AB does not return to the first theme, so the second must close the song itself; both
  // end on G4 over Gm. Sharps and flats stand at each note, as F4 and F#4 both occur.
  songs.push_back({"bgm/anthem04", "赤き大地の歌", 72, 4, Style::Hymn, Voice::Horn,
                   "D4/4 G4/2 D4/4 | G4/4 Bb4/4 A4/4 G4/4 | F4/2 Bb3/4 F4/4 | Bb4/2. r/4 | Bb4/4 C5/4 D5/4 Bb4/4 | "
                   "C5/4 D5/4 Eb5/4 C5/4 | D5/4 C5/4 Bb4/4 A4/4 | G4/1",
                   "Gm Gm F:2 Bb:2 Bb Bb:2 Eb:2 Cm:2 F:2 Gm:2 D:2 Gm",
                   "G4/4 A4/4 Bb4/4 C5/4 | D5/2 G5/2 | F5/4 Eb5/4 D5/4 C5/4 | D5/2. r/4 | Eb5/4 D5/4 C5/4 Bb4/4 | "
                   "C5/4 Bb4/4 A4/4 G4/4 | A4/4 Bb4/4 A4/4 F#4/4 | G4/1",
                   "Gm Gm:2 Eb:2 Bb:2 F:2 D Cm:2 Gm:2 Eb:2 Cm:2 D Gm", "AB"});
  // The octave digit changes at C: the B3 that ends bar seven of the first melody lies a half tone
  // below the C4 after it, while B4 would lie eleven half tones above. A letter without a sign is
  // natural, unlike the Bb4 one bar earlier.
  songs.push_back({"bgm/anthem05", "鉄の鷲", 108, 4, Style::March, Voice::Horn,
                   "C4/4. C4/8 G4/4 G4/4 | Ab4/4 G4/4 F4/4 Eb4/4 | D4/4. Eb4/8 F4/4 G4/4 | C4/2 G3/2 | "
                   "C4/4. C4/8 Eb4/4 G4/4 | C5/4 Bb4/4 Ab4/4 G4/4 | F4/4 Ab4/4 G4/4 B3/4 | C4/1",
                   "Cm Fm:2 Cm:2 G Cm:2 G:2 Cm Ab:2 Eb:2 Fm:2 G:2 Cm",
                   "Eb4/4 G4/4 Bb4/4 G4/4 | Ab4/2 F4/2 | G4/4 Bb4/4 D5/4 Bb4/4 | C5/2 G4/2 | Ab4/4 G4/4 F4/4 Eb4/4 | "
                   "F4/4 Eb4/4 D4/4 C4/4 | D4/4 F4/4 Eb4/4 D4/4 | C4/1",
                   "Eb Ab:2 Fm:2 G Cm Ab Fm G Cm", "ABA"});
  // Both melodies keep to five tones, D, E, F#, A and B; G enters through the chords alone. A new
  // phrase should keep to them too, or it will stand out.
  songs.push_back(
      {"bgm/anthem06", "長江の朝", 80, 4, Style::Lyrical, Voice::Flute,
       "A4/4 B4/8 A4/8 F#4/4 E4/4 | D4/2 E4/4 F#4/4 | A4/4 D5/4 B4/4 A4/4 | F#4/2. r/4 | E4/4 F#4/4 A4/4 B4/4 | "
       "D5/2 B4/4 A4/4 | F#4/4 E4/4 F#4/4 A4/4 | D4/1",
       "D G:2 D:2 Bm:2 G:2 D Em:2 A:2 Bm:2 G:2 A D",
       "B4/4 D5/4 E5/4 D5/4 | B4/2 A4/2 | F#4/4 A4/4 B4/4 A4/4 | E4/2. r/4 | D4/4 E4/4 F#4/4 A4/4 | "
       "B4/4. A4/8 F#4/2 | E4/4 F#4/4 E4/4 D4/4 | D4/1",
       "G Em D A Bm G A D", "ABA"});
  // Thirty-two bars of three beats in the form ABAB make 96 beats, as many as the 24 bars of an
  // ABA anthem in four. Either theme ends on A4 over an A chord, so each can lead on or finish.
  songs.push_back({"bgm/anthem07", "南十字の風", 150, 3, Style::Waltz, Voice::Flute,
                   "E4/4 A4/4 C#5/4 | B4/2 A4/4 | F#4/4 A4/4 B4/4 | E4/2. | E4/4 A4/4 C#5/4 | E5/2 D5/4 | "
                   "C#5/4 B4/4 G#4/4 | A4/2.",
                   "A E D E A A E A",
                   "C#5/4 D5/4 E5/4 | F#5/2 E5/4 | D5/4 C#5/4 B4/4 | C#5/2. | A4/4 B4/4 C#5/4 | D5/2 F#4/4 | "
                   "A4/4 G#4/4 B4/4 | A4/2.",
                   "A D Bm A F#m D E A", "ABAB"});
  // The score file is named after the last part of this path alone, here anthem08.mid. That part
  // must differ between songs, even across folders, or two scores would go to one file.
  songs.push_back({"bgm/anthem08", "自由の鐘", 96, 4, Style::Bells, Voice::Brass,
                   "F4/4 A4/4 C5/2 | D5/4 C5/4 A4/2 | Bb4/4 D5/4 C5/4 A4/4 | G4/2. r/4 | F4/4 A4/4 C5/2 | "
                   "F5/4 E5/4 D5/4 C5/4 | Bb4/4 G4/4 A4/4 G4/4 | F4/1",
                   "F Bb:2 F:2 Bb:2 F:2 C F Bb:2 F:2 Gm:2 C:2 F",
                   "C5/4 C5/4 D5/4 E5/4 | F5/2 C5/2 | D5/4 C5/4 Bb4/4 A4/4 | G4/2 C5/2 | A4/4 Bb4/4 C5/4 D5/4 | "
                   "E5/4 F5/4 G5/2 | F5/4 C5/4 A4/4 G4/4 | F4/1",
                   "F F Gm C F C F:2 C:2 F", "ABA"});
  // The order of the list is the order in which main writes the songs. A song with one theme
  // leaves both strings of the second empty and has the form A.
  return songs;
}

}  // namespace artgen
