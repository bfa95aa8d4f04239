// A small synthesiser for the game's sounds and music: a few instruments, drums and a room echo.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

enum class Voice { Brass, Flute, Strings, Bass, Bell, Organ, Pluck, Horn };

// Adds a note starting at time t (seconds) that sounds for d seconds, MIDI key, velocity 0-1.
void AddNote(std::vector<float>& out, double t, double d, int key, double velocity, Voice voice);

enum class Drum { Kick, Snare, Roll, Cymbal, Timpani, Tom };
void AddDrum(std::vector<float>& out, double t, Drum drum, double velocity, int key = 40);

// A soft room: a few feedback combs mixed under the dry sound.
void AddRoom(std::vector<float>& out, double amount);

double KeyFrequency(int key);

// Deterministic white noise in -1..1.
class WhiteNoise {
 public:
  explicit WhiteNoise(unsigned seed) : state_(seed * 747796405u + 2891336453u) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(int32_t(state_)) / 2147483648.0f;
  }

 private:
  unsigned state_;
};

}  // namespace artgen
