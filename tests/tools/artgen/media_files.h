// Minimal readers of the generated files for the tests: bitmaps, wave files and MIDI files, all bounds-checked.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace media_files {

// Reads a generated file whole into a byte string, then decodes it by offsets into a plain struct
// whose fields a test can compare. ReadBitmap, ReadWave and ParseQmrf fetch their little-endian
// numbers through Le, while ReadMidi carries a big-endian reader of its own. Bad input that a
// check catches is reported by throwing std::runtime_error, so no half-filled struct is returned
// for it. The readers share no state and can be called in any order.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": missing");
  std::ostringstream bytes;
  // An empty file inserts nothing and sets failbit on the stream, which does not throw here, so
  // the caller gets an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

inline uint32_t Le(const std::string& b, size_t at, int size) {
  if (at + size_t(size) > b.size()) throw std::runtime_error("read past the end");
  uint32_t v = 0;
  // Starts from the highest byte, so the bytes 36 04 give 0x0436, which is 1078. A size above 4
  // would push the upper bytes out of v.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
  return v;
}

struct Colour {
  int r, g, b;
  bool operator==(const Colour&) const = default;
};
inline constexpr Colour kMagenta{255, 0, 255}, kRed{255, 0, 0}, kBlack{0, 0, 0};

struct Bitmap {
  int width = 0, height = 0, bits = 0;
  std::vector<Colour> palette;
  std::vector<Colour> pixels;  // top row first
  std::vector<int> indices;    // 8-bit pictures: the table entry of every pixel
  // x has to stay below width: a larger one lands in a following row, and at() throws only past
  // the last pixel.
  Colour at(int x, int y) const { return pixels.at(size_t(y) * size_t(width) + size_t(x)); }
};

// An uncompressed bottom-up bitmap of 8 or 24 bits with a 40-byte header.
inline Bitmap ReadBitmap(const std::string& path) {
  const std::string b = ReadFile(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error(path + ": not a bitmap");
  Bitmap bmp;
  const uint32_t offset = Le(b, 10, 4);
  if (Le(b, 14, 4) != 40) throw std::runtime_error(path + ": header is not 40 bytes");
  bmp.width = int(Le(b, 18, 4));
  bmp.height = int(Le(b, 22, 4));
  bmp.bits = int(Le(b, 28, 2));
  if (Le(b, 26, 2) != 1 || Le(b, 30, 4) != 0) throw std::runtime_error(path + ": compressed or bad planes");
  // A top-down bitmap stores a negative height and is refused here. The upper limit also bounds
  // the row arithmetic and the vectors filled below.
  if (bmp.width <= 0 || bmp.height <= 0 || bmp.width > 8192 || bmp.height > 8192)
    throw std::runtime_error(path + ": bad size");
  if (bmp.bits == 8) {
    // A count of 0 stands for the full table of 256 colours. Entries are four bytes, stored blue,
    // green, red and a spare one.
    const uint32_t used = Le(b, 46, 4) ? Le(b, 46, 4) : 256;
    for (uint32_t i = 0; i < used; ++i)
      bmp.palette.push_back({int(Le(b, 54 + 4 * i + 2, 1)), int(Le(b, 54 + 4 * i + 1, 1)), int(Le(b, 54 + 4 * i, 1))});
  } else if (bmp.bits != 24) {
    throw std::runtime_error(path + ": neither 8 nor 24 bits");
  }
  // Stored rows are padded to a multiple of four bytes: a 24-bit row of 5 pixels has 15 bytes and
  // takes 16.
  const size_t row = (size_t(bmp.width) * size_t(bmp.bits / 8) + 3) & ~size_t(3);
  // Covers the whole pixel area at once, which is why the loop below may index b directly.
  if (offset + row * size_t(bmp.height) > b.size()) throw std::runtime_error(path + ": pixels cut short");
  for (int y = 0; y < bmp.height; ++y) {
    // The last stored row is the top one, so in a picture 3 high y = 0 reads stored row 2.
    const size_t base = offset + row * size_t(bmp.height - 1 - y);
    for (int x = 0; x < bmp.width; ++x) {
      if (bmp.bits == 8) {
        const int index = uint8_t(b[base + size_t(x)]);
        if (size_t(index) >= bmp.palette.size()) throw std::runtime_error(path + ": index past the table");
        bmp.indices.push_back(index);
        bmp.pixels.push_back(bmp.palette[size_t(index)]);
      } else {
        const size_t p = base + size_t(x) * 3;
        bmp.pixels.push_back({uint8_t(b[p + 2]), uint8_t(b[p + 1]), uint8_t(b[p])});
      }
    }
  }
  return bmp;
}

struct Wave {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  // samples holds the channels interleaved, so 44100 samples in 2 channels at a rate of 22050 last
  // one second. A wave without a rate gives 0 instead of a division by zero.
  double Seconds() const { return rate ? double(samples.size()) / channels / rate : 0; }
};

inline Wave ReadWave(const std::string& path) {
  const std::string b = ReadFile(path);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error(path + ": not a wave file");
  Wave wave;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const uint32_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) throw std::runtime_error(path + ": chunk past the end");
    // Chunks other than these two are stepped over by their size, so extra ones do no harm.
    if (id == "fmt ") {
      if (Le(b, at + 8, 2) != 1) throw std::runtime_error(path + ": not PCM");
      wave.channels = int(Le(b, at + 10, 2));
      wave.rate = int(Le(b, at + 12, 4));
      wave.bits = int(Le(b, at + 22, 2));
    } else if (id == "data") {
      // Takes whole 16-bit words only; a last odd byte is left out.
      for (size_t i = 0; i + 1 < size; i += 2) wave.samples.push_back(int16_t(Le(b, at + 8 + i, 2)));
    }
    // Chunks start on even offsets, so a 5-byte chunk moves at by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return wave;
}

// A battle picture file: "QMRF", a version byte, width and height at 12 and 14 (version "1") or at 4 and 6, then
// width × height 16-bit words, the colour rows followed by as many mask rows.
struct Qmrf {
  int width = 0, height = 0;  // height: the colour rows
  std::vector<uint16_t> colour, mask;
  uint16_t ColourAt(int x, int y) const { return colour.at(size_t(y) * size_t(width) + size_t(x)); }
  // A mask word of 0 means the pixel is drawn; any other value hides it.
  bool Opaque(int x, int y) const { return mask.at(size_t(y) * size_t(width) + size_t(x)) == 0; }
  // Whether any pixel of the rectangle is opaque.
  bool AnyOpaque(int x0, int y0, int w, int h) const {
    // An empty rectangle gives false, and a row past the mask makes at() throw.
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (Opaque(x, y)) return true;
    return false;
  }
};

inline Qmrf ParseQmrf(const std::string& b) {
  if (b.size() < 8 || b.compare(0, 4, "QMRF") != 0) throw std::runtime_error("not a battle picture");
  const bool longHeader = b[4] == '1';
  // For the long header these reads also prove that 16 bytes exist, so b.size() - start cannot
  // wrap below zero.
  const uint32_t width = Le(b, longHeader ? 12 : 4, 2), rows = Le(b, longHeader ? 14 : 6, 2);
  const size_t start = longHeader ? 16 : 8;
  if (width == 0 || rows % 2 != 0) throw std::runtime_error("battle picture of an odd size");
  if (size_t(width) * rows * 2 > b.size() - start) throw std::runtime_error("battle picture cut short");
  if (size_t(width) * rows * 2 != b.size() - start) throw std::runtime_error("battle picture with bytes past its end");
  Qmrf q;
  q.width = int(width);
  // rows counts colour and mask together: width 4 and rows 6 need 48 bytes after the header and
  // give a height of 3, with 12 words in each half.
  q.height = int(rows / 2);
  const size_t half = size_t(width) * size_t(q.height);
  for (size_t i = 0; i < half; ++i) q.colour.push_back(uint16_t(Le(b, start + 2 * i, 2)));
  for (size_t i = 0; i < half; ++i) q.mask.push_back(uint16_t(Le(b, start + 2 * (half + i), 2)));
  return q;
}

inline Qmrf ReadQmrf(const std::string& path) {
  try {
    return ParseQmrf(ReadFile(path));
  } catch (const std::runtime_error& error) {
    // ParseQmrf works on bytes alone and cannot name the file, so the path is put in front here.
    throw std::runtime_error(path + ": " + error.what());
  }
}

// The number of note-on events with a velocity in every track of a format-1 MIDI file.
struct Midi {
  int format = -1, tracks = 0, notes = 0;
};

inline Midi ReadMidi(const std::string& path) {
  const std::string b = ReadFile(path);
  auto be = [&](size_t at, int size) {
    if (at + size_t(size) > b.size()) throw std::runtime_error(path + ": read past the end");
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) v = v << 8 | uint8_t(b[at + size_t(i)]);
    return v;
  };
  if (b.compare(0, 4, "MThd") != 0) throw std::runtime_error(path + ": not a MIDI file");
  Midi midi;
  midi.format = int(be(8, 2));
  const int tracks = int(be(10, 2));
  // The header chunk is taken as 8 bytes of tag and length plus 6 of content.
  size_t at = 14;
  for (int t = 0; t < tracks; ++t) {
    if (b.compare(at, 4, "MTrk") != 0) throw std::runtime_error(path + ": track header missing");
    const size_t end = at + 8 + be(at + 4, 4);
    if (end > b.size()) throw std::runtime_error(path + ": track past the end");
    size_t p = at + 8;
    uint8_t status = 0;
    while (p < end) {
      while (be(p, 1) & 0x80) ++p;  // delta time
      ++p;
      const uint8_t first = uint8_t(be(p, 1));
      if (first == 0xFF) {
        // Steps over the 0xFF and the type byte of a meta event, to its length.
        p += 2;
        uint32_t length = 0;
        // Seven bits per byte, the high bit meaning that more follow: 81 00 gives 128. The p++ in
        // the condition leaves p on the first content byte.
        do length = length << 7 | (be(p, 1) & 0x7F);
        while (be(p++, 1) & 0x80);
        p += length;
        continue;
      }
      // Running status: a byte below 0x80 is already data, and the event reuses the status kept
      // from an earlier one.
      if (first & 0x80) status = first, ++p;
      const int kind = status >> 4;
      // A note-on with velocity 0 is a note-off by convention and is not counted.
      if (kind == 0x9 && be(p + 1, 1) > 0) ++midi.notes;
      // Program change and channel pressure carry one data byte; a wrong step here would misread
      // the rest of the track.
      p += (kind == 0xC || kind == 0xD) ? 1 : 2;
    }
    ++midi.tracks;
    at = end;
  }
  return midi;
}

}  // namespace media_files
