// The game's sound effects, each made from noise, sweeps and the synthesiser's voices.
#include "tools/artgen/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/artgen/synth.h"
#include "tools/artgen/wave_writer.h"

namespace artgen {
namespace {

using Samples = std::vector<float>;

// Builds the game's sounds as buffers of samples from filtered noise, swept tones and synthesiser
// notes. Small makers such as Blast, Engine and Whoosh are combined by BattleSound and
// MakeSoundEffects, and a buffer grows when a part reaches past its end. Room echo is added after
// the parts it should cover. Levels may pass 1 on the way, because MakeSoundEffects sets the peak
// of each finished sound.
Samples Silence(double seconds) { return Samples(size_t(seconds * kSampleRate), 0.0f); }

// Noise through a low-pass that closes over time: the body of every blast.
void Blast(Samples& out, double t, double length, double size, unsigned seed) {
  WhiteNoise noise(seed);
  const size_t start = size_t(t * kSampleRate), n = size_t(length * kSampleRate);
  // Grows the buffer but does not cut it, so a blast can be laid over sound that is already there.
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  double low = 0, low2 = 0, phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double time = double(i) / kSampleRate;
    // The filter coefficient falls from 0.52 towards 0.02, more slowly for a larger size. After
    // 0.1 s it is about 0.17 at size 1 and 0.29 at size 2, so big blasts stay bright longer.
    const double cutoff = 0.02 + 0.5 * std::exp(-time * (12 / size));
    low += (noise.Next() - low) * cutoff;
    low2 += (low - low2) * cutoff;
    // The thump drops from 98 Hz towards 38 Hz. Adding up the phase step by step keeps the wave
    // unbroken while the frequency moves.
    phase += (38 + 60 * std::exp(-time * 8)) / kSampleRate;
    const double thump = std::sin(2 * M_PI * phase) * std::exp(-time * (6 / size));
    // The 2.5 ms rise avoids a click at the start.
    const double env = std::min(1.0, time * 400) * std::exp(-time * (2.6 / size));
    out[start + i] += float((low2 * 2.4 + thump * 0.9) * env);
  }
}

Samples Explosion(double size, unsigned seed) {
  Samples s = Silence(0.1);
  Blast(s, 0, 1.2 * size, size, seed);
  // A big explosion gets a weaker second burst with its own seed. At size 1.6 it starts at 0.18 s
  // and lasts 1.6 s, inside the 1.92 s of the first.
  if (size > 1.2) Blast(s, 0.18, 1.0 * size, size * 0.8, seed + 1);
  AddRoom(s, 0.4);
  return s;
}

Samples Gunfire(int shots, double gap, double weight, unsigned seed) {
  Samples s = Silence(0.05);
  for (int i = 0; i < shots; ++i) {
    WhiteNoise noise(seed + unsigned(i));
    // The gap runs from start to start, so quick shots overlap: at weight 0.8 a shot lasts 0.096
    // s, longer than a gap of 0.07 s.
    const size_t start = size_t(i * gap * kSampleRate), n = size_t(0.12 * weight * kSampleRate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    double low = 0;
    for (size_t k = 0; k < n; ++k) {
      const double time = double(k) / kSampleRate;
      // More weight means a duller and longer shot. The coefficient is 0.75 at weight 0.8 and
      // 0.375 at 1.6; a weight below 0.6 would take it over 1 and make the filter overshoot.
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
  // Key 28, about 41 Hz, puts a deep drum tone under the noise.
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
    // The rate climbs by the fraction rise over the whole sound, from 28 to 36.4 Hz with rise 0.3,
    // and wavers by 2 percent three times a second.
    const double f = rate * (1 + rise * u) * (1 + 0.02 * std::sin(2 * M_PI * 3 * time));
    phase += f / kSampleRate;
    // Keeps the phase in 0 to 1, so the decaying pulse below starts afresh once per firing.
    phase -= std::floor(phase);
    const double pulse = std::exp(-phase * 6) - 0.3;
    low += (noise.Next() - low) * 0.1;
    const double env = std::min(1.0, time * 6) * std::min(1.0, (seconds - time) * 5);
    // Rough is the share of noise: 0 leaves the bare pulses, 1 the noise alone.
    s[i] = float((pulse * (1 - rough) + low * rough * 3) * env * 0.8);
  }
  return s;
}

Samples Tone(std::initializer_list<std::pair<int, double>> notes, Voice voice, double gap) {
  Samples s;
  double t = 0;
  for (const auto& [key, length] : notes) {
    // Key 0 is a rest: it only moves the time on, by its length and the gap. A held note may ring
    // on into the next, since AddNote adds a release after the length.
    if (key > 0) AddNote(s, t, length, key, 0.9, voice);
    t += length + gap;
  }
  AddRoom(s, 0.35);
  return s;
}

// Cuts a sound to a length, fading its last tenth of a second.
Samples Trimmed(Samples s, double seconds) {
  // Taking the smaller length means a short sound is not padded with silence.
  const size_t n = std::min(s.size(), size_t(seconds * kSampleRate)), fade = size_t(0.1 * kSampleRate);
  s.resize(n);
  // Works backwards from the last sample, which is multiplied by zero, so the cut makes no click.
  for (size_t i = 0; i < std::min(n, fade); ++i) s[n - 1 - i] *= float(i) / float(fade);
  return s;
}

Samples Click(double pitch) {
  Samples s = Silence(0.06);
  for (size_t i = 0; i < s.size(); ++i) {
    const double time = double(i) / kSampleRate;
    // The higher partial dies away faster, which gives a hard tick and then a softer tone.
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
    // Falls from 1500 to 510 Hz in 1.1 s, the moment at which the blast below strikes.
    phase += (1500 - 900 * time) / kSampleRate;
    s[i] = float(std::sin(2 * M_PI * phase) * 0.4 * std::min(1.0, time * 5));
  }
  Blast(s, 1.1, 0.5, 0.5, 17);
  return s;
}

Samples Hammer() {
  Samples s;
  for (int i = 0; i < 4; ++i) {
    // The key alternates between 62 and 65, and the click on the same instant gives each blow its
    // metal edge.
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
    // Two tones of 0.16 s each take turns. The running phase carries over from one to the other,
    // so the change makes no jump.
    const double f = std::fmod(time, 0.32) < 0.16 ? 880 : 660;
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    s[i] = float((phase < 0.5 ? 0.5 : -0.5) * std::min(1.0, (1.3 - time) * 8));
  }
  return s;
}

// Noise through a band that sweeps up or down: the rush of rockets, missiles and torpedoes.
Samples Whoosh(double seconds, double from, double to, double attack, unsigned seed) {
  Samples s = Silence(seconds);
  WhiteNoise noise(seed);
  double low = 0, band = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double time = double(i) / kSampleRate, u = time / seconds;
    const double cutoff = from + (to - from) * u;
    low += (noise.Next() - low) * cutoff;
    band += (low - band) * cutoff * 0.5;
    const double env = std::min(1.0, time / attack) * (1 - u) * (1 - u);
    // The difference of the two low-passes leaves the band between them. From and to are filter
    // coefficients, not frequencies in Hz.
    s[i] = float((low - band) * 3 * env);
  }
  return s;
}

// The submarine's sonar: a clear ping and its echo.
Samples Ping(double pitch) {
  Samples s = Silence(2.2);
  for (int echo = 0; echo < 2; ++echo) {
    // The echo starts at 1.1 s, when the first ping has faded to under 1 percent, and has 0.3 of
    // its strength.
    const size_t start = size_t(echo * 1.1 * kSampleRate);
    for (size_t i = 0; i + start < s.size(); ++i) {
      const double time = double(i) / kSampleRate;
      s[start + i] += float(std::sin(2 * M_PI * pitch * time) * std::exp(-time * 5) * (echo ? 0.3 : 1.0));
    }
  }
  return s;
}

// Water thrown up: a bright rush of noise falling away.
Samples Splash(unsigned seed) {
  Samples s = Silence(1.0);
  WhiteNoise noise(seed);
  double low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double time = double(i) / kSampleRate;
    low += (noise.Next() - low) * 0.35;
    // Draws a second noise value, so the bright part does not simply repeat the one fed to the
    // low-pass.
    s[i] = float((noise.Next() * 0.6 + low) * std::min(1.0, time * 60) * std::exp(-time * 4));
  }
  return s;
}

// A charge going off under water: a deep, muffled thump.
Samples DeepBlast(unsigned seed) {
  Samples s = Silence(0.1);
  Blast(s, 0, 1.6, 2.2, seed);
  double low = 0;
  for (float& v : s) {
    // Filters the whole blast once more to muffle it, then raises the level again. It runs before
    // the room, so the echoes are muffled too.
    low += (v - low) * 0.08;
    v = float(low * 2.5);
  }
  AddRoom(s, 0.5);
  return s;
}

// Mixes one sound into another from time t.
void MixIn(Samples& into, const Samples& from, double t, float gain) {
  const size_t at = size_t(t * kSampleRate);
  // The two buffers must be different ones: growing one that is also the source would change the
  // loop's end.
  if (into.size() < at + from.size()) into.resize(at + from.size(), 0.0f);
  for (size_t i = 0; i < from.size(); ++i) into[at + i] += from[i] * gain;
}

// The battle scene's sound of number n, for side 0 (variant 0) or side 1 (variant 1): the two sides sound a little
// apart, so that the ear can tell whose guns fire.
Samples BattleSound(int n, int variant) {
  // Side 1 sounds 7 percent higher, and where a gap is divided by this, it also fires faster: 0.06
  // s becomes about 0.056 s.
  const double pitch = variant ? 1.07 : 1.0;
  const unsigned seed = unsigned(n * 10 + variant);
  // These cases and BattleSoundNumbers must name the same numbers. A number listed there without a
  // case here would yield an empty sound.
  switch (n) {
    case 0:  // propeller aircraft approaching
      return Engine(2.4, 92 * pitch, 0.2, 0.3, seed);
    case 1:  // heavy aircraft
      return Engine(2.6, 64 * pitch, 0.28, 0.2, seed);
    case 2:  // bomber formation
      return Engine(3.0, 44 * pitch, 0.3, 0.1, seed);
    case 3:  // tanks on the move
      return Engine(2.2, 27 * pitch, 0.45, 0.25, seed);
    case 4: {  // ship's engines and the sea
      Samples s = Engine(2.6, 17 * pitch, 0.5, 0.0, seed);
      MixIn(s, Whoosh(2.6, 0.05, 0.03, 0.8, seed), 0, 0.5f);
      return s;
    }
    case 5:  // sonar
      return Ping(1180 * pitch);
    case 6: {  // diving attack
      Samples s = Engine(2.4, 110 * pitch, 0.2, 0.5, seed);
      // The whistle starts at 0.6 s, so its blast strikes at 1.7 s, and it ends within the
      // engine's 2.4 s.
      MixIn(s, Whistle(), 0.6, 0.6f);
      return s;
    }
    case 10:
      return Gunfire(1, 0.1, 1.3, seed);
    case 11:
      return Gunfire(6, 0.06 / pitch, 0.8, seed);
    case 12:
      return Gunfire(5, 0.09 / pitch, 1.2, seed);
    case 13:
      return Whistle();
    case 14:
      return Explosion(1.8, seed);
    case 15:
      return Splash(seed);
    case 16:
      return Whoosh(2.0, 0.08, 0.03, 0.1, seed);
    case 18:
      return Whoosh(1.2, 0.1, 0.5, 0.03, seed);
    case 19:
      return DeepBlast(seed);
    case 20:
      return Cannon();
    case 21:
      return Whoosh(1.8, 0.15, 0.6, 0.05, seed);
    case 22: {  // bomblets bursting
      Samples s;
      // Six small bursts start 0.11 s apart, the last at 0.55 s, each with its own seed so that
      // they differ.
      for (int k = 0; k < 6; ++k) MixIn(s, Explosion(0.4, seed + unsigned(k)), k * 0.11, 0.7f);
      return s;
    }
    case 23:
      return Gunfire(3, 0.25 / pitch, 0.9, seed);
    case 24:
      return Footsteps();
    case 26:
      return Whoosh(2.0, 0.3, 0.2, 0.08, seed);
    case 27:
      return Explosion(0.5, seed);
    case 28:
      return Whoosh(2.6, 0.05, 0.4, 0.2, seed);
    case 29: {
      Samples s = Cannon();
      MixIn(s, Explosion(1.2, seed), 0.02, 0.5f);
      return s;
    }
    case 30: {  // a torpedo leaving its tube
      Samples s = Explosion(0.3, seed);
      MixIn(s, Whoosh(1.4, 0.1, 0.04, 0.05, seed), 0.05, 0.8f);
      return s;
    }
    case 31: {  // mortar
      Samples s = Gunfire(1, 0.1, 1.6, seed);
      // The shell whistles from 0.15 s after the shot and bursts at 1.25 s.
      MixIn(s, Whistle(), 0.15, 0.5f);
      return s;
    }
    case 32:
      return Gunfire(8, 0.07 / pitch, 0.7, seed);
    case 33:
      return Explosion(0.8, seed);
    case 34:
      return Gunfire(2, 0.4, 1.0, seed);
    case 35:
      return Gunfire(4, 0.15 / pitch, 0.9, seed);
    case 40:
      return Explosion(1.0, seed);
    case 41: {
      Samples s = Explosion(1.4, seed);
      MixIn(s, Splash(seed), 0.05, 0.6f);
      return s;
    }
    case 42:
      return DeepBlast(seed);
    default:
      return {};
  }
}

}  // namespace

const std::vector<int>& BattleSoundNumbers() {
  static const std::vector<int> numbers = {0,  1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20,
                                           21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 40, 41, 42};
  return numbers;
}

std::vector<SoundEffect> MakeSoundEffects() {
  std::vector<SoundEffect> list;
  auto add = [&](const std::string& name, Samples s, float peak) {
    // Must come before the move, which hands the samples over to the list.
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
  // With the gap of 0.03 s the three notes start at 0, 0.19 and 0.5 s: short, long, short.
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
  // The battle scene's sounds, "NNa.wav" for side 0 and "NNb.wav" for side 1 in the rf folder.
  for (int n : BattleSoundNumbers())
    for (int side = 0; side < 2; ++side) {
      Samples s = BattleSound(n, side);
      // One peak for all battle sounds, so a bigger explosion differs in length and tone, not in
      // peak level.
      Normalise(s, 0.85f);
      char name[16];
      // The longest name here takes 10 characters and the closing zero. It carries its own folder,
      // so it bypasses add, which would put wave/ in front.
      std::snprintf(name, sizeof name, "rf/%02d%c.wav", n, side ? 'b' : 'a');
      list.push_back({name, std::move(s)});
    }
  return list;
}

}  // namespace artgen
