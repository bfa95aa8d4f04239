// Writes 16-bit PCM wave files from floating-point samples.
#pragma once

#include <string>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 22050;

// Mono samples in -1..1 (clipped), as a RIFF "WAVE" file with a 16-byte "fmt " chunk and one "data" chunk.
void WriteWave(const std::string& path, const std::vector<float>& samples);

// Scales the samples so that the loudest is at the given peak.
void Normalise(std::vector<float>& samples, float peak);

}  // namespace artgen
