// Writes uncompressed Windows bitmaps, and reduces true-colour pictures to 255 colours plus the key.
#include "tools/artgen/bmp_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace artgen {
namespace {

// Builds a whole bitmap as a byte string in memory and writes it to disk in one go. Both writers
// start from Headers, which needs the table and pixel sizes beforehand, then append the rows
// bottom first, padded to four bytes, and hand the string to Save. The 8-bit path first runs
// Quantize, which counts the colours, gives them table entries directly when 255 suffice or
// through MedianCut otherwise, and maps the pixels to those entries.
void Put16(std::string& out, unsigned v) {
  out.push_back(char(v & 255));
  out.push_back(char((v >> 8) & 255));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// With 14 bytes of file header and 40 of info header, the pixels start at 54 in a 24-bit file and
// at 54 + 1024 = 1078 in an 8-bit one. The height goes in positive, which in this format means
// bottom row first, so the writers must emit their rows in that order.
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

// Squared, without a root, since callers only compare distances. The largest value, 9 * 255 * 255
// = 585225, fits a 32-bit long.
long Distance(Rgb a, Rgb b) {
  const long dr = long(a.r) - b.r, dg = long(a.g) - b.g, db = long(a.b) - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Median cut over the colour histogram, always splitting the box with the largest weighted error at its
// weighted median along its widest channel, then a few rounds of k-means to settle the colours.
std::vector<Rgb> MedianCut(const std::vector<std::pair<uint32_t, uint32_t>>& histogram, size_t count) {
  // A box is the half-open range begin to end of colours. Boxes do not overlap, so sorting inside
  // one leaves the others intact.
  struct Box {
    size_t begin, end;
    double error;
    int channel;
  };
  std::vector<std::pair<uint32_t, uint32_t>> colours = histogram;
  auto channel = [](uint32_t c, int k) { return int((c >> (16 - 8 * k)) & 255); };
  // The error is the weighted sum of squared deviations, found as the sum of squares minus the
  // squared sum over the weight. Values 10 (once) and 20 (three times) give 1300 - 70 * 70 / 4 =
  // 75. The box must hold at least one colour, or the weight is zero.
  auto measure = [&](Box& b) {
    double sum[3] = {0, 0, 0}, square[3] = {0, 0, 0}, weight = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      const double w = colours[i].second;
      for (int k = 0; k < 3; ++k) {
        const double v = channel(colours[i].first, k);
        sum[k] += v * w;
        square[k] += v * v * w;
      }
      weight += w;
    }
    b.error = 0;
    double widest = -1;
    for (int k = 0; k < 3; ++k) {
      const double e = square[k] - sum[k] * sum[k] / weight;
      b.error += e;
      if (e > widest) widest = e, b.channel = k;
    }
    // A single colour cannot be split, so rounding left over in its error must not get it picked.
    if (b.end - b.begin < 2) b.error = 0;
  };
  std::vector<Box> boxes{{0, colours.size(), 0, 0}};
  measure(boxes[0]);
  while (boxes.size() < count) {
    size_t pick = 0;
    for (size_t i = 1; i < boxes.size(); ++i)
      if (boxes[i].error > boxes[pick].error) pick = i;
    if (boxes[pick].error <= 0) break;
    // Taken by value, because boxes[pick] is overwritten and push_back may move the vector's
    // storage.
    Box b = boxes[pick];
    const int k = b.channel;
    std::sort(colours.begin() + long(b.begin), colours.begin() + long(b.end),
              [&](const auto& x, const auto& y) { return channel(x.first, k) < channel(y.first, k); });
    uint64_t total = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += colours[i].second;
    uint64_t run = 0;
    size_t cut = b.begin + 1;
    // Stopping before the last colour keeps both halves non-empty, which measure needs. Counts 1,
    // 1, 5 do not reach half of 7 within the loop and cut after the second colour; counts 5, 1, 1
    // cut after the first.
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      run += colours[i].second;
      cut = i + 1;
      if (run * 2 >= total) break;
    }
    Box left{b.begin, cut, 0, 0}, right{cut, b.end, 0, 0};
    measure(left);
    measure(right);
    boxes[pick] = left;
    boxes.push_back(right);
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
  // Ties go to the lower index, and an entry that attracts no colour keeps its old value, so the
  // palette's size stays the same.
  for (int round = 0; round < 3; ++round) {
    std::vector<std::array<uint64_t, 4>> sums(palette.size(), {0, 0, 0, 0});
    for (const auto& [packed, n] : colours) {
      const Rgb c = Unpack(packed);
      size_t best = 0;
      long bestDistance = Distance(c, palette[0]);
      for (size_t i = 1; i < palette.size(); ++i) {
        const long d = Distance(c, palette[i]);
        if (d < bestDistance) bestDistance = d, best = i;
      }
      sums[best][0] += uint64_t(c.r) * n;
      sums[best][1] += uint64_t(c.g) * n;
      sums[best][2] += uint64_t(c.b) * n;
      sums[best][3] += n;
    }
    for (size_t i = 0; i < palette.size(); ++i)
      if (sums[i][3])
        palette[i] =
            Rgb{uint8_t(sums[i][0] / sums[i][3]), uint8_t(sums[i][1] / sums[i][3]), uint8_t(sums[i][2] / sums[i][3])};
  }
  return palette;
}

// Whether a channel holds a 5-bit value with its top bits repeated below, as the battle backgrounds store them.
bool FiveBit(uint8_t c) { return (c & 7) == (c >> 5); }
uint32_t Index15(Rgb c) { return uint32_t(c.r >> 3) << 10 | uint32_t(c.g >> 3) << 5 | uint32_t(c.b >> 3); }

}  // namespace

Indexed Quantize(const Image& image, Rgb key) {
  // The histogram of the picture's colours, ascending by packed colour. A picture of 5-bit colours is counted in a
  // table of its 32768 possible colours (their order is the packed order); any other by counting runs of one
  // colour, sorted and merged.
  bool fiveBit = true;
  // The key is exempt, since it gets entry 0 without passing through the table.
  for (const Rgb& p : image.pixels)
    if (!(p == key) && !(FiveBit(p.r) && FiveBit(p.g) && FiveBit(p.b))) {
      fiveBit = false;
      break;
    }
  std::vector<std::pair<uint32_t, uint32_t>> counts;
  std::vector<int32_t> countOf15;  // 5-bit pictures: the histogram position of each colour, -1 for none
  if (fiveBit) {
    std::vector<uint32_t> table(32768, 0);
    for (const Rgb& p : image.pixels)
      if (!(p == key)) ++table[Index15(p)];
    countOf15.assign(32768, -1);
    for (uint32_t i = 0; i < 32768; ++i) {
      if (!table[i]) continue;
      // Rebuilds the byte from its five bits: 21 gives 168 | 5 = 173, the value FiveBit accepted,
      // so no colour shifts.
      const auto five = [](uint32_t v) { return uint8_t((v << 3) | (v >> 2)); };
      countOf15[i] = int32_t(counts.size());
      counts.push_back({Pack(Rgb{five(i >> 10), five((i >> 5) & 31), five(i & 31)}), table[i]});
    }
  } else {
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    for (const Rgb& p : image.pixels) {
      if (p == key) continue;
      const uint32_t colour = Pack(p);
      if (!runs.empty() && runs.back().first == colour)
        ++runs.back().second;
      else
        runs.push_back({colour, 1});
    }
    // Pairs sort by colour first, so runs of one colour end up side by side and comparing with the
    // last entry is enough to merge them.
    std::sort(runs.begin(), runs.end());
    for (const auto& run : runs) {
      if (!counts.empty() && counts.back().first == run.first)
        counts.back().second += run.second;
      else
        counts.push_back(run);
    }
  }
  Indexed out;
  out.palette.push_back(key);
  // The table entry of every colour of the histogram: its own, or the nearest of the cut palette.
  std::vector<uint8_t> entry(counts.size());
  if (counts.size() <= 255) {
    for (size_t i = 0; i < counts.size(); ++i) {
      // Read before the push, so the first colour gets 1 and a 255th gets 255, the most a byte
      // holds.
      entry[i] = uint8_t(out.palette.size());
      out.palette.push_back(Unpack(counts[i].first));
    }
  } else {
    std::vector<Rgb> cut = MedianCut(counts, 255);
    for (Rgb& c : cut) {
      // A cut colour equal to the key would be taken for it by a filter that compares colours, so
      // its red is changed.
      if (c == key) c.r = uint8_t(c.r - 1);
      out.palette.push_back(c);
    }
    for (size_t k = 0; k < counts.size(); ++k) {
      const Rgb p = Unpack(counts[k].first);
      // The search begins at 1 so that no ordinary pixel lands on the key's entry; -1 marks that
      // no distance is known yet.
      int best = 1;
      long bestDistance = -1;
      for (size_t i = 1; i < out.palette.size(); ++i) {
        const long d = Distance(p, out.palette[i]);
        if (bestDistance < 0 || d < bestDistance) {
          bestDistance = d;
          best = int(i);
        }
      }
      entry[k] = uint8_t(best);
    }
  }
  out.indices.reserve(image.pixels.size());
  uint32_t lastColour = 0;
  uint8_t lastEntry = 0;
  bool haveLast = false;
  for (const Rgb& p : image.pixels) {
    if (p == key) {
      out.indices.push_back(0);
      continue;
    }
    if (fiveBit) {
      out.indices.push_back(entry[size_t(countOf15[Index15(p)])]);
      continue;
    }
    const uint32_t colour = Pack(p);
    if (!haveLast || colour != lastColour) {
      // Counts are at least 1, so the pair with 0 sorts just before the colour's own entry and
      // lower_bound lands on it. Neighbouring pixels of one colour skip the search.
      const auto found = std::lower_bound(counts.begin(), counts.end(), std::pair<uint32_t, uint32_t>{colour, 0});
      lastColour = colour, lastEntry = entry[size_t(found - counts.begin())], haveLast = true;
    }
    out.indices.push_back(lastEntry);
  }
  while (out.palette.size() < 256) out.palette.push_back(Rgb{0, 0, 0});
  return out;
}

void WriteBmp24(const std::string& path, const Image& image) {
  // Rounds the row up to a multiple of four, as the format demands: 5 pixels take 15 bytes, and
  // (15 + 3) & ~3 gives 16, so one zero byte follows.
  const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
  std::string out = Headers(image.width, image.height, 24, 0, rowBytes * uint32_t(image.height));
  out.reserve(out.size() + size_t(rowBytes) * size_t(image.height));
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
  // Relies on Quantize padding the palette to 256 entries: at four bytes each they fill the 1024
  // bytes announced in the header, and fewer would shift the pixels.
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
