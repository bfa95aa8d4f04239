// A small synthesiser: band-limited enough for 22 kHz, cheap enough to render a whole score in well under a second.
#include "tools/artgen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/wave_writer.h"

namespace artgen {
namespace {

// Adds notes, drum hits and room echo to a shared buffer of samples. AddNote looks up the shape of
// a voice, runs its oscillators through a low-pass where the voice has one, and scales the result
// with Envelope; AddDrum builds its hits from noise and sines. Both add to what is there and
// lengthen the buffer when needed. AddRoom belongs after them, since it echoes only what the
// buffer already holds.
struct Shape {
  double attack, decay, sustain, release;  // seconds, seconds, level, seconds
  double brightness;                       // low-pass opening, 0-1
  double vibrato;                          // depth in semitones
};

// A sustain of 0 marks a struck voice, here Bell and Pluck, which Envelope and AddNote treat
// differently from a held one.
Shape ShapeOf(Voice v) {
  switch (v) {
    case Voice::Brass:
      return {0.03, 0.12, 0.75, 0.08, 0.55, 0.12};
    case Voice::Horn:
      return {0.06, 0.2, 0.8, 0.15, 0.3, 0.08};
    case Voice::Flute:
      return {0.04, 0.1, 0.85, 0.08, 0.0, 0.15};
    case Voice::Strings:
      return {0.18, 0.3, 0.85, 0.3, 0.35, 0.1};
    case Voice::Bass:
      return {0.01, 0.25, 0.6, 0.06, 0.2, 0.0};
    case Voice::Bell:
      return {0.002, 1.6, 0.0, 1.2, 0.0, 0.0};
    case Voice::Organ:
      return {0.02, 0.05, 0.9, 0.1, 0.0, 0.0};
    case Voice::Pluck:
      return {0.003, 0.5, 0.0, 0.2, 0.5, 0.0};
  }
  return {0.01, 0.1, 0.8, 0.1, 0.5, 0};
}

double Envelope(const Shape& s, double t, double held) {
  double level;
  if (t < s.attack)
    level = t / s.attack;
  else if (t < s.attack + s.decay)
    level = 1 - (1 - s.sustain) * (t - s.attack) / s.decay;
  else
    level = s.sustain;
  // Struck voices fall along a curve instead of the straight line above, down to about 5 percent
  // after the decay time.
  if (s.sustain == 0 && t >= s.attack) level = std::exp(-(t - s.attack) * 3.0 / s.decay);
  // The release is a factor on the current level, so a note let go during its attack fades from
  // where it is, without a jump.
  if (t > held) level *= std::max(0.0, 1 - (t - held) / s.release);
  return level;
}

}  // namespace

// Key 69 is 440 Hz and twelve keys make an octave, so key 81 gives 880 Hz.
double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

void AddNote(std::vector<float>& out, double t, double d, int key, double velocity, Voice voice) {
  const Shape s = ShapeOf(voice);
  const double total = d + s.release + (s.sustain == 0 ? s.decay : 0);
  const size_t start = size_t(t * kSampleRate), n = size_t(total * kSampleRate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  const double f = KeyFrequency(key);
  double phase = 0, phase2 = 0, low = 0;
  for (size_t i = 0; i < n; ++i) {
    const double time = double(i) / kSampleRate;
    const double env = Envelope(s, time, d);
    if (env <= 0 && time > d) break;
    // The vibrato swells in over the first half second, so short notes stay nearly straight.
    const double vib = s.vibrato > 0 ? s.vibrato * std::sin(2 * M_PI * 5.2 * time) * std::min(1.0, time * 2) : 0.0;
    const double freq = f * (1 + vib * 0.0578);  // a semitone is about 5.8 percent
    phase += freq / kSampleRate;
    phase -= std::floor(phase);
    // Runs 0.3 percent sharp, so the two saws drift against each other, about 1.3 times a second
    // at 440 Hz.
    phase2 += freq * 1.003 / kSampleRate;
    phase2 -= std::floor(phase2);
    double v;
    switch (voice) {
      case Voice::Flute:
        v = 4 * std::fabs(phase - 0.5) - 1 + 0.3 * std::sin(2 * M_PI * phase * 2);
        break;
      case Voice::Bell:
        v = std::sin(2 * M_PI * phase) + 0.5 * std::sin(2 * M_PI * phase * 2.76) * std::exp(-time * 4) +
            0.25 * std::sin(2 * M_PI * phase * 5.4) * std::exp(-time * 8);
        break;
      case Voice::Organ:
        v = std::sin(2 * M_PI * phase) + 0.5 * std::sin(4 * M_PI * phase) + 0.25 * std::sin(8 * M_PI * phase);
        break;
      case Voice::Bass:
        v = 4 * std::fabs(phase - 0.5) - 1;
        break;
      default:
        v = (2 * phase - 1) * 0.6 + (2 * phase2 - 1) * 0.4;
        break;  // two slightly detuned saws
    }
    // Brass opens its filter with the envelope; the other voices keep a fixed colour.
    const double cutoff =
        std::min(0.95, 0.04 + s.brightness * (voice == Voice::Brass ? env : 0.6) * (440.0 / f) * 0.5 + 0.08);
    // Higher notes get a smaller coefficient: for the horn it is 0.21 at 440 Hz and 0.165 an
    // octave up. The cap of 0.95 keeps low, bright notes from making the filter overshoot.
    low += (v - low) * cutoff;
    // Voices with brightness 0 skip the filter. The factor 0.25 leaves room for notes that sound
    // together, but nothing limits the sum.
    const double sample = (s.brightness > 0 ? low : v) * env * velocity * 0.25;
    out[start + i] += float(sample);
  }
}

void AddDrum(std::vector<float>& out, double t, Drum drum, double velocity, int key) {
  const double length = drum == Drum::Cymbal ? 1.2 : drum == Drum::Timpani ? 1.0 : drum == Drum::Roll ? 0.5 : 0.3;
  const size_t start = size_t(t * kSampleRate), n = size_t(length * kSampleRate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  // The start sample goes into the seed, so repeated hits at different times get different noise.
  WhiteNoise noise(unsigned(start) + unsigned(drum) * 77);
  double phase = 0, high = 0, last = 0, low = 0;
  for (size_t i = 0; i < n; ++i) {
    const double time = double(i) / kSampleRate;
    double v = 0;
    const double w = noise.Next();
    switch (drum) {
      case Drum::Kick: {
        phase += (50 + 90 * std::exp(-time * 30)) / kSampleRate;
        v = std::sin(2 * M_PI * phase) * std::exp(-time * 9);
        break;
      }
      case Drum::Snare:
      case Drum::Roll: {
        phase += 190.0 / kSampleRate;
        // Subtracting the previous sample takes out the low part of the noise and leaves the
        // sizzle.
        high = w - last;
        last = w;
        const double decay = drum == Drum::Snare ? std::exp(-time * 18)
                                                 : std::exp(-time * 6) * (0.6 + 0.4 * std::sin(2 * M_PI * 28 * time));
        v = (0.7 * high + 0.35 * std::sin(2 * M_PI * phase)) * decay;
        break;
      }
      case Drum::Cymbal:
        high = w - last;
        last = w;
        v = high * 0.5 * std::exp(-time * 3.5);
        break;
      case Drum::Timpani:
      case Drum::Tom: {
        // The drum starts 5 percent sharp and settles on its key, like a struck skin. Timpani and
        // Tom alone use the key.
        phase += KeyFrequency(key) * (1 + 0.05 * std::exp(-time * 20)) / kSampleRate;
        low += (w - low) * 0.05;
        v = (std::sin(2 * M_PI * phase) + 0.6 * low) * std::exp(-time * (drum == Drum::Tom ? 8 : 3.5));
        break;
      }
    }
    out[start + i] += float(v * velocity * 0.35);
  }
}

void AddRoom(std::vector<float>& out, double amount) {
  // Delays in samples. They have no common factor, so their echoes seldom fall together and ring
  // as one pitch.
  const int delays[4] = {1117, 1277, 1423, 1601};
  // The untouched sound must be kept, as the last loop overwrites the buffer it came from.
  const std::vector<float> dry = out;
  out.resize(out.size() + size_t(kSampleRate * 0.8), 0.0f);
  std::vector<float> wet(out.size(), 0.0f);
  for (int d : delays) {
    std::vector<float> comb(out.size(), 0.0f);
    for (size_t i = 0; i < comb.size(); ++i) {
      const float in = i < dry.size() ? dry[i] : 0.0f;
      // Each trip round the delay keeps 0.72 of the level, about 0.19 after five. A factor of 1 or
      // more would not die away.
      comb[i] = in + (i >= size_t(d) ? comb[i - size_t(d)] * 0.72f : 0.0f);
      wet[i] += comb[i] * 0.25f;
    }
  }
  for (size_t i = 0; i < out.size(); ++i) out[i] = (i < dry.size() ? dry[i] : 0.0f) + float(amount) * wet[i] * 0.35f;
}

}  // namespace artgen
