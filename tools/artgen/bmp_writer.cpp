// Writes uncompressed Windows bitmaps, and reduces true-colour pictures to 255 colours plus the key.
#include "tools/artgen/bmp_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

namespace artgen {
namespace {

void Put16(std::string& out, unsigned v) {
  out.push_back(char(v & 255));
  out.push_back(char((v >> 8) & 255));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string Headers(int width, int height, int bits, uint32_t tableBytes, uint32_t imageBytes) {
  std::string out;
  out += "BM";
  Put32(out, 14 + 40 + tableBytes + imageBytes);
  Put32(out, 0);
  Put32(out, 14 + 40 + tableBytes);
  Put32(out, 40);
  Put32(out, uint32_t(width));
  Put32(out, uint32_t(height));
  Put16(out, 1);
  Put16(out, unsigned(bits));
  Put32(out, 0);  // uncompressed
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, bits == 8 ? 256 : 0);
  Put32(out, 0);
  return out;
}

void Save(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error(path + ": cannot write the picture");
}

uint32_t Pack(Rgb c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
Rgb Unpack(uint32_t v) { return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

// Median cut over the colour histogram: split the box with the widest channel range at its weighted median.
std::vector<Rgb> MedianCut(const std::vector<std::pair<uint32_t, uint32_t>>& histogram, size_t count) {
  struct Box {
    size_t begin, end;
  };
  std::vector<std::pair<uint32_t, uint32_t>> colours = histogram;
  std::vector<Box> boxes{{0, colours.size()}};
  auto channel = [](uint32_t c, int k) { return int((c >> (16 - 8 * k)) & 255); };
  auto range = [&](const Box& b, int& widest) {
    int best = -1;
    for (int k = 0; k < 3; ++k) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, channel(colours[i].first, k));
        hi = std::max(hi, channel(colours[i].first, k));
      }
      if (hi - lo > best) {
        best = hi - lo;
        widest = k;
      }
    }
    return best;
  };
  while (boxes.size() < count) {
    size_t pick = boxes.size();
    int pickRange = 0, pickChannel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int k = 0;
      const int r = range(boxes[i], k);
      if (r > pickRange) {
        pickRange = r;
        pick = i;
        pickChannel = k;
      }
    }
    if (pick == boxes.size()) break;
    Box b = boxes[pick];
    std::sort(colours.begin() + long(b.begin), colours.begin() + long(b.end), [&](const auto& x, const auto& y) {
      return channel(x.first, pickChannel) < channel(y.first, pickChannel);
    });
    uint64_t total = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += colours[i].second;
    uint64_t run = 0;
    size_t cut = b.begin + 1;
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      run += colours[i].second;
      cut = i + 1;
      if (run * 2 >= total) break;
    }
    boxes[pick] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  std::vector<Rgb> palette;
  for (const Box& b : boxes) {
    uint64_t sum[3] = {0, 0, 0}, weight = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      for (int k = 0; k < 3; ++k) sum[k] += uint64_t(channel(colours[i].first, k)) * colours[i].second;
      weight += colours[i].second;
    }
    palette.push_back(Rgb{uint8_t(sum[0] / weight), uint8_t(sum[1] / weight), uint8_t(sum[2] / weight)});
  }
  return palette;
}

}  // namespace

Indexed Quantize(const Image& image, Rgb key) {
  std::map<uint32_t, uint32_t> counts;
  for (const Rgb& p : image.pixels)
    if (!(p == key)) ++counts[Pack(p)];
  Indexed out;
  out.palette.push_back(key);
  std::map<uint32_t, uint8_t> exact;
  if (counts.size() <= 255) {
    for (const auto& [colour, n] : counts) {
      exact[colour] = uint8_t(out.palette.size());
      out.palette.push_back(Unpack(colour));
    }
  } else {
    std::vector<Rgb> cut = MedianCut({counts.begin(), counts.end()}, 255);
    for (Rgb& c : cut) {
      if (c == key) c.r = uint8_t(c.r - 1);
      out.palette.push_back(c);
    }
  }
  std::map<uint32_t, uint8_t> nearest = exact;
  out.indices.reserve(image.pixels.size());
  for (const Rgb& p : image.pixels) {
    if (p == key) {
      out.indices.push_back(0);
      continue;
    }
    auto found = nearest.find(Pack(p));
    if (found != nearest.end()) {
      out.indices.push_back(found->second);
      continue;
    }
    int best = 1;
    long bestDistance = -1;
    for (size_t i = 1; i < out.palette.size(); ++i) {
      const long dr = long(p.r) - out.palette[i].r, dg = long(p.g) - out.palette[i].g,
                 db = long(p.b) - out.palette[i].b;
      const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = int(i);
      }
    }
    nearest[Pack(p)] = uint8_t(best);
    out.indices.push_back(uint8_t(best));
  }
  while (out.palette.size() < 256) out.palette.push_back(Rgb{0, 0, 0});
  return out;
}

void WriteBmp24(const std::string& path, const Image& image) {
  const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
  std::string out = Headers(image.width, image.height, 24, 0, rowBytes * uint32_t(image.height));
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.at(x, y);
      out.push_back(char(p.b));
      out.push_back(char(p.g));
      out.push_back(char(p.r));
    }
    out.append(rowBytes - uint32_t(image.width) * 3, '\0');
  }
  Save(path, out);
}

void WriteBmp8(const std::string& path, const Image& image, Rgb key) {
  const Indexed indexed = Quantize(image, key);
  const uint32_t rowBytes = (uint32_t(image.width) + 3) & ~3u;
  std::string out = Headers(image.width, image.height, 8, 1024, rowBytes * uint32_t(image.height));
  for (const Rgb& c : indexed.palette) {
    out.push_back(char(c.b));
    out.push_back(char(c.g));
    out.push_back(char(c.r));
    out.push_back('\0');
  }
  for (int y = image.height - 1; y >= 0; --y) {
    const size_t row = size_t(y) * size_t(image.width);
    out.append(reinterpret_cast<const char*>(indexed.indices.data() + row), size_t(image.width));
    out.append(rowBytes - uint32_t(image.width), '\0');
  }
  Save(path, out);
}

}  // namespace artgen
