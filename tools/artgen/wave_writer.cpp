// Writes 16-bit PCM wave files.
#include "tools/artgen/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace artgen {
namespace {

// Builds the whole wave file in a string, header first, then writes it out in one go; Put16 and
// Put32 append numbers low byte first, as RIFF wants, whatever the machine's own byte order.
void Put16(std::string& out, unsigned v) {
  out.push_back(char(v & 255));
  out.push_back(char((v >> 8) & 255));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

void WriteWave(const std::string& path, const std::vector<float>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes and a size of
  // 236.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  out.reserve(out.size() + dataBytes);
  for (float s : samples) {
    // Clamped before scaling, so loud samples flatten at ±32767 instead of wrapping round in 16
    // bits.
    const int v = int(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put16(out, unsigned(uint16_t(int16_t(v))));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), std::streamsize(out.size()));
  if (!file) throw std::runtime_error(path + ": cannot write the sound");
}

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Empty or silent samples stay as they are; dividing by their zero peak would spoil them.
  if (loudest <= 0) return;
  for (float& s : samples) s *= peak / loudest;
}

}  // namespace artgen
