// Renders scores through the synthesiser and writes them as standard MIDI files.
#include "tools/artgen/music_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/artgen/wave_writer.h"

namespace artgen {
namespace {

constexpr int kTicksPerBeat = 480;

// These keys are General MIDI percussion numbers, and WriteMidi puts the same key into the file
// unmapped. Any key not listed sounds as a snare here.
Drum DrumOf(int key) {
  switch (key) {
    case 36:
      return Drum::Kick;
    case 37:
      return Drum::Roll;
    case 49:
      return Drum::Cymbal;
    case 41:
      return Drum::Timpani;
    default:
      return Drum::Snare;
  }
}

int Program(Voice v) {
  switch (v) {
    case Voice::Brass:
      return 56;  // trumpet
    case Voice::Horn:
      return 60;  // French horn
    case Voice::Flute:
      return 73;
    case Voice::Strings:
      return 48;
    case Voice::Bass:
      return 58;  // tuba
    case Voice::Bell:
      return 14;  // tubular bells
    case Voice::Organ:
      return 19;
    case Voice::Pluck:
      return 45;  // pizzicato strings
  }
  return 0;
}

// Splits v into 7-bit groups, lowest first, then emits them in reverse with the top bit set on all
// but the last byte. 480 becomes 0x83 0x60. Five bytes are enough for 32 bits.
void PutVariable(std::string& out, uint32_t v) {
  char bytes[5];
  int n = 0;
  bytes[n++] = char(v & 0x7F);
  while (v >>= 7) bytes[n++] = char((v & 0x7F) | 0x80);
  while (n) out.push_back(bytes[--n]);
}

void Put32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 255));
}

// The length counts only the event bytes, so the end-of-track event must already be in them.
std::string Chunk(const std::string& events) {
  std::string out = "MTrk";
  Put32(out, uint32_t(events.size()));
  return out + events;
}

}  // namespace

std::vector<float> RenderScore(const Song& song, const Score& score) {
  std::vector<float> out;
  const double secondsPerBeat = 60.0 / song.tempo;
  // Indexed by part, so parts must lie in 0 to 9; part 9 is the drums.
  const double partGain[10] = {1.0, 0.55, 0.8, 0.5, 1, 1, 1, 1, 1, 0.9};
  for (const ScoreNote& n : score.notes) {
    const double t = n.beat * secondsPerBeat + 0.05;
    if (n.part == 9)
      AddDrum(out, t, DrumOf(n.key), n.velocity * partGain[9], n.key == 41 ? 33 : 40);
    else
      AddNote(out, t, n.beats * secondsPerBeat * 0.95, n.key, n.velocity * partGain[n.part], PartVoice(song, n.part));
  }
  AddRoom(out, 0.5);
  Normalise(out, 0.85f);
  return out;
}

// Collects events per part at absolute ticks, sorts them, then writes each as the distance from
// the one before.
void WriteMidi(const std::string& path, const Song& song, const Score& score) {
  std::map<int, std::vector<std::pair<uint32_t, std::string>>> parts;  // part → (tick, event bytes)
  for (const ScoreNote& n : score.notes) {
    const int channel = n.part == 9 ? 9 : n.part;
    const uint32_t on = uint32_t(n.beat * kTicksPerBeat), off = uint32_t((n.beat + n.beats * 0.95) * kTicksPerBeat);
    // At least 1, because a note-on with velocity 0 means note-off in MIDI.
    const char velocity = char(std::clamp(int(n.velocity * 127), 1, 127));
    parts[n.part].push_back({on, std::string{char(0x90 | channel), char(n.key), velocity}});
    parts[n.part].push_back({off, std::string{char(0x80 | channel), char(n.key), 0}});
  }
  std::string file = "MThd";
  Put32(file, 6);
  // Braces build the string from a list of bytes, which keeps the zeros; a C string would end at
  // the first.
  file += std::string{0, 1};
  file += std::string{0, char(parts.size() + 1)};
  file += std::string{char(kTicksPerBeat >> 8), char(kTicksPerBeat & 255)};
  // Tempo track: the song's title, tempo and metre.
  std::string tempo;
  PutVariable(tempo, 0);
  tempo += std::string{char(0xFF), 0x03, char(song.title.size())} + song.title;
  PutVariable(tempo, 0);
  // Microseconds per beat, stored in three bytes: tempo 120 gives 500000, written 07 A1 20.
  const uint32_t microseconds = uint32_t(60000000 / song.tempo);
  tempo += std::string{
      char(0xFF), 0x51, 0x03, char(microseconds >> 16), char((microseconds >> 8) & 255), char(microseconds & 255)};
  PutVariable(tempo, 0);
  // The metre's lower number is stored as a power of two, so 2 means quarter notes.
  tempo += std::string{char(0xFF), 0x58, 0x04, char(song.beatsPerBar), 2, 24, 8};
  PutVariable(tempo, 0);
  tempo += std::string{char(0xFF), 0x2F, 0};
  file += Chunk(tempo);
  for (auto& [part, events] : parts) {
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
      // At one tick, note-offs go first so that repeated keys restart cleanly.
      if (a.first != b.first) return a.first < b.first;
      // The mask drops the channel and makes a negative char positive, leaving 0x80 for off below
      // 0x90 for on.
      return (a.second[0] & 0xF0) < (b.second[0] & 0xF0);
    });
    std::string track;
    // Channel index 9 is the percussion channel, where keys choose the instruments, so it gets no
    // program here.
    if (part != 9) {
      PutVariable(track, 0);
      track += std::string{char(0xC0 | part), char(Program(PartVoice(song, part)))};
    }
    uint32_t last = 0;
    for (const auto& [tick, bytes] : events) {
      // The sort keeps this unsigned difference from wrapping.
      PutVariable(track, tick - last);
      last = tick;
      track += bytes;
    }
    PutVariable(track, 0);
    track += std::string{char(0xFF), 0x2F, 0};
    file += Chunk(track);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(file.data(), std::streamsize(file.size()));
  // A failed open also leaves the stream in a failed state, so this catches it too.
  if (!out) throw std::runtime_error(path + ": cannot write the music");
}

}  // namespace artgen
