// Small BMP files written byte by byte for the picture tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bmp_bytes {

inline void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Rgb {
  int red, green, blue;
};

// An 8-bit picture: the table, then one index per pixel, rows top first (written bottom-up).
// imageSize is stored as given (0 or wrong on purpose); core writes the 12-byte OS/2 header.
inline std::string Picture8(int width, int height, const std::vector<Rgb>& table, const std::vector<int>& pixels,
                            bool fileHeader = true, bool core = false, std::int64_t imageSize = -1) {
  int stride = (width + 3) / 4 * 4;
  std::string rows;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < stride; ++x) rows += static_cast<char>(x < width ? pixels[y * width + x] : 0);
  }
  std::string info;
  if (core) {
    Put32(info, 12);
    Put16(info, width);
    Put16(info, height);
    Put16(info, 1);
    Put16(info, 8);
  } else {
    Put32(info, 40);
    Put32(info, width);
    Put32(info, height);
    Put16(info, 1);
    Put16(info, 8);
    Put32(info, 0);
    Put32(info, imageSize < 0 ? static_cast<std::int64_t>(rows.size()) : imageSize);
    Put32(info, 0);
    Put32(info, 0);
    Put32(info, static_cast<std::int64_t>(table.size()));
    Put32(info, 0);
  }
  for (const Rgb& c : table) {
    info += static_cast<char>(c.blue);
    info += static_cast<char>(c.green);
    info += static_cast<char>(c.red);
    if (!core) info += '\0';
  }
  if (core) {
    // A core header's table has 256 entries for 8 bits; pad it.
    for (std::size_t i = table.size(); i < 256; ++i) info += std::string(3, '\0');
  }
  std::string out;
  if (fileHeader) {
    out += "BM";
    Put32(out, 14 + static_cast<std::int64_t>(info.size() + rows.size()));
    Put32(out, 0);
    Put32(out, 14 + static_cast<std::int64_t>(info.size()));
  }
  return out + info + rows;
}

}  // namespace bmp_bytes
