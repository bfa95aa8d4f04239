// The game's sound effects, each made from noise, sweeps and the synthesiser's voices.
#include "tools/artgen/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/artgen/synth.h"
#include "tools/artgen/wave_writer.h"

namespace artgen {
namespace {

using Samples = std::vector<float>;

Samples Silence(double seconds) { return Samples(size_t(seconds * kSampleRate), 0.0f); }

// Noise through a low-pass that closes over time: the body of every blast.
void Blast(Samples& out, double t, double length, double size, unsigned seed) {
  WhiteNoise noise(seed);
  const size_t start = size_t(t * kSampleRate), n = size_t(length * kSampleRate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  double low = 0, low2 = 0, phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double time = double(i) / kSampleRate;
    const double cutoff = 0.02 + 0.5 * std::exp(-time * (12 / size));
    low += (noise.Next() - low) * cutoff;
    low2 += (low - low2) * cutoff;
    phase += (38 + 60 * std::exp(-time * 8)) / kSampleRate;
    const double thump = std::sin(2 * M_PI * phase) * std::exp(-time * (6 / size));
    const double env = std::min(1.0, time * 400) * std::exp(-time * (2.6 / size));
    out[start + i] += float((low2 * 2.4 + thump * 0.9) * env);
  }
}

Samples Explosion(double size, unsigned seed) {
  Samples s = Silence(0.1);
  Blast(s, 0, 1.2 * size, size, seed);
  if (size > 1.2) Blast(s, 0.18, 1.0 * size, size * 0.8, seed + 1);
  AddRoom(s, 0.4);
  return s;
}

Samples Gunfire(int shots, double gap, double weight, unsigned seed) {
  Samples s = Silence(0.05);
  for (int i = 0; i < shots; ++i) {
    WhiteNoise noise(seed + unsigned(i));
    const size_t start = size_t(i * gap * kSampleRate), n = size_t(0.12 * weight * kSampleRate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    double low = 0;
    for (size_t k = 0; k < n; ++k) {
      const double time = double(k) / kSampleRate;
      low += (noise.Next() - low) * (0.6 / weight);
      s[start + k] += float(low * std::exp(-time * 40 / weight) * 1.6);
    }
  }
  AddRoom(s, 0.3);
  return s;
}

Samples Cannon() {
  Samples s = Silence(0.1);
  Blast(s, 0, 0.9, 0.8, 91);
  AddDrum(s, 0, Drum::Timpani, 1.0, 28);
  AddRoom(s, 0.6);
  return s;
}

// An engine: a pulse train at the firing rate with a little wobble and noise.
Samples Engine(double seconds, double rate, double rough, double rise, unsigned seed) {
  Samples s = Silence(seconds);
  WhiteNoise noise(seed);
  double phase = 0, low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double time = double(i) / kSampleRate, u = time / seconds;
    const double f = rate * (1 + rise * u) * (1 + 0.02 * std::sin(2 * M_PI * 3 * time));
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    const double pulse = std::exp(-phase * 6) - 0.3;
    low += (noise.Next() - low) * 0.1;
    const double env = std::min(1.0, time * 6) * std::min(1.0, (seconds - time) * 5);
    s[i] = float((pulse * (1 - rough) + low * rough * 3) * env * 0.8);
  }
  return s;
}

Samples Tone(std::initializer_list<std::pair<int, double>> notes, Voice voice, double gap) {
  Samples s;
  double t = 0;
  for (const auto& [key, length] : notes) {
    if (key > 0) AddNote(s, t, length, key, 0.9, voice);
    t += length + gap;
  }
  AddRoom(s, 0.35);
  return s;
}

// Cuts a sound to a length, fading its last tenth of a second.
Samples Trimmed(Samples s, double seconds) {
  const size_t n = std::min(s.size(), size_t(seconds * kSampleRate)), fade = size_t(0.1 * kSampleRate);
  s.resize(n);
  for (size_t i = 0; i < std::min(n, fade); ++i) s[n - 1 - i] *= float(i) / float(fade);
  return s;
}

Samples Click(double pitch) {
  Samples s = Silence(0.06);
  for (size_t i = 0; i < s.size(); ++i) {
    const double time = double(i) / kSampleRate;
    s[i] = float(std::sin(2 * M_PI * pitch * time) * std::exp(-time * 90) +
                 0.3 * std::sin(2 * M_PI * pitch * 2.5 * time) * std::exp(-time * 160));
  }
  return s;
}

Samples Whistle() {
  Samples s = Silence(1.6);
  double phase = 0;
  for (size_t i = 0; i < size_t(1.1 * kSampleRate); ++i) {
    const double time = double(i) / kSampleRate;
    phase += (1500 - 900 * time) / kSampleRate;
    s[i] = float(std::sin(2 * M_PI * phase) * 0.4 * std::min(1.0, time * 5));
  }
  Blast(s, 1.1, 0.5, 0.5, 17);
  return s;
}

Samples Hammer() {
  Samples s;
  for (int i = 0; i < 4; ++i) {
    AddDrum(s, i * 0.28, Drum::Tom, 0.9, 62 + (i % 2) * 3);
    Samples c = Click(1800);
    const size_t at = size_t(i * 0.28 * kSampleRate);
    if (s.size() < at + c.size()) s.resize(at + c.size(), 0.0f);
    for (size_t k = 0; k < c.size(); ++k) s[at + k] += c[k] * 0.5f;
  }
  return s;
}

Samples Footsteps() {
  Samples s;
  for (int i = 0; i < 8; ++i) {
    AddDrum(s, i * 0.24, Drum::Snare, 0.35, 40);
    AddDrum(s, i * 0.24, Drum::Kick, 0.4, 40);
  }
  return s;
}

Samples Alert() {
  Samples s = Silence(1.3);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double time = double(i) / kSampleRate;
    const double f = std::fmod(time, 0.32) < 0.16 ? 880 : 660;
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    s[i] = float((phase < 0.5 ? 0.5 : -0.5) * std::min(1.0, (1.3 - time) * 8));
  }
  return s;
}

}  // namespace

std::vector<SoundEffect> MakeSoundEffects() {
  std::vector<SoundEffect> list;
  auto add = [&](const std::string& name, Samples s, float peak) {
    Normalise(s, peak);
    list.push_back({"wave/" + name, std::move(s)});
  };
  // Slots 3-15: the map and window sounds.
  add("DDT01.wav", Click(1200), 0.6f);                                        // select
  add("DDT02.wav", Tone({{76, 0.06}, {83, 0.09}}, Voice::Pluck, 0.0), 0.6f);  // confirm
  add("DDT03.wav", Tone({{71, 0.07}, {64, 0.1}}, Voice::Pluck, 0.0), 0.6f);   // cancel
  add("DDT04.wav", Footsteps(), 0.7f);                                        // infantry march
  add("DDT05.wav", Engine(1.6, 28, 0.35, 0.3, 5), 0.7f);                      // tanks and trucks
  add("DDT06.wav", Engine(2.0, 95, 0.2, 0.15, 6), 0.6f);                      // aircraft
  add("DDT07.wav", Tone({{43, 1.1}}, Voice::Horn, 0.0), 0.8f);                // ship's horn
  add("DDT08.wav", Gunfire(9, 0.07, 0.8, 8), 0.8f);                           // machine guns
  add("DDT09.wav", Cannon(), 0.9f);                                           // guns
  add("DDT10.wav", Whistle(), 0.85f);                                         // falling bombs
  add("DDT11.wav", Tone({{88, 0.08}, {0, 0.05}, {88, 0.2}, {0, 0.05}, {88, 0.08}}, Voice::Organ, 0.03),
      0.5f);                                                                                           // signal
  add("DDT12.wav", Hammer(), 0.7f);                                                                    // building work
  add("DDT13.wav", Tone({{67, 0.12}, {72, 0.12}, {76, 0.12}, {79, 0.45}}, Voice::Brass, 0.01), 0.8f);  // capture
  // Slots 20-25.
  add("exp0.wav", Explosion(0.6, 20), 0.85f);
  add("exp1.wav", Explosion(1.0, 21), 0.9f);
  add("exp2.wav", Explosion(1.6, 22), 0.95f);
  add("button.wav", Click(900), 0.55f);
  // The game waits for the chime before the next country's music, so it stays short.
  add("chime00.wav", Trimmed(Tone({{79, 0.3}, {76, 0.3}, {72, 0.3}, {67, 0.7}}, Voice::Bell, 0.02), 2.6), 0.7f);
  add("alert00.wav", Alert(), 0.5f);
  return list;
}

}  // namespace artgen
