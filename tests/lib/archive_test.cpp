// The picture archive reader: run decoding, both layouts, and damaged archives refused naming the file.
#include "lib/archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"
#include "support/test_support.h"

using testing_support::TempFolder;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string Header(const char* text) {
  std::string header(text);
  header.resize(16, '\0');
  return header;
}

// A directory archive of one entry: method, decoded size, the stored bytes.
std::string DirectoryArchive(int method, std::uint32_t decoded, const std::string& stored) {
  std::string out = Header("ARCVE Ver1.00");
  Put32(out, 1);
  out += static_cast<char>(method);
  out += std::string(3, '\0');
  Put32(out, decoded);
  Put32(out, static_cast<std::uint32_t>(stored.size()));
  Put32(out, 36);
  return out + stored;
}

Bytes Decode(const Bytes& input, int method, std::size_t capacity = 1000) {
  std::size_t units = input.size() / (method == 1 ? 2 : 1);
  std::size_t counted = tqCArchive::DecodeRuns(nullptr, input.data(), method, units, capacity);
  Bytes out(counted * (method == 1 ? 2 : 1) + 8, 0xEE);
  std::size_t made = tqCArchive::DecodeRuns(out.data(), input.data(), method, units, capacity);
  EXPECT_EQ(made, counted);
  if (made > capacity) return {};
  out.resize(made * (method == 1 ? 2 : 1));
  return out;
}

// Reads entry index; answers the bytes, or the caption of the tqCFileError thrown as "error: caption".
std::string Entry(const std::string& path, int index) {
  try {
    tqCArchive archive(path.c_str());
    const std::uint8_t* bytes = nullptr;
    DWORD size = archive.ReadEntry(index, &bytes);
    return std::string(reinterpret_cast<const char*>(bytes), size);
  } catch (tqCError* error) {
    std::unique_ptr<tqCError> owned(error);
    EXPECT_NE(dynamic_cast<tqCFileError*>(error), nullptr);
    return "error: " + error->GetCaption();
  }
}

}  // namespace

TEST(Archive, RunDecoding) {
  struct Case {
    Bytes input;
    int method;
    Bytes want;
  };
  for (const Case& c : std::vector<Case>{
           {{0x41, 0x41, 0x04, 0x42, 0x43, 0x43, 0x00}, 0, {0x41, 0x41, 0x41, 0x41, 0x42, 0x43}},
           // A run mark with no length after it: one value, nothing read beyond.
           {{0x41, 0x42, 0x42}, 0, {0x41, 0x42}},
           {{0x41, 0x41, 0x01, 0x41}, 0, {0x41, 0x41}},
           {{0x07}, 0, {0x07}},
           {{}, 0, {}},
           // 16-bit units: 0x1234 three times, then 0x0001.
           {{0x34, 0x12, 0x34, 0x12, 0x03, 0x00, 0x01, 0x00}, 1, {0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0x01, 0x00}},
       }) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    EXPECT_EQ(Decode(c.input, c.method), c.want);
  }
  // Runs that would go beyond the room are reported, and nothing is written past it.
  Bytes room(4, 0);
  Bytes input = {0x09, 0x09, 0xFF};
  EXPECT_EQ(tqCArchive::DecodeRuns(room.data(), input.data(), 0, input.size(), 3), 4u);
  EXPECT_EQ(room[3], 0);
}

TEST(Archive, BothLayoutsAndUnknownHeaders) {
  TempFolder folder;
  std::string hundred(100, '\0');
  for (int i = 0; i < 100; ++i) hundred[i] = static_cast<char>(i * 7);
  // Stored with method 2: the stored bytes whatever the directory says.
  EXPECT_EQ(Entry(folder.Write("a.arc", DirectoryArchive(2, 5, hundred)), 0), hundred);
  EXPECT_EQ(Entry(folder.Write("b.arc", DirectoryArchive(0, 5, "\x41\x41\x04\x42")), 0), "AAAAB");

  // Chunked: a stored chunk of 5 bytes, then a byte-run chunk; entry 1 empty.
  std::string chunked = Header("ARCVE2 ver.00");
  std::string chunks = std::string("\x05\x00\x02", 3) + "hello" + std::string("\x03\x00\x00", 3) + "zz\x03";
  Put32(chunked, 28);
  Put32(chunked, 28 + static_cast<std::uint32_t>(chunks.size()));
  Put32(chunked, 28 + static_cast<std::uint32_t>(chunks.size()));
  chunked += chunks;
  std::string path = folder.Write("c.arc", chunked);
  EXPECT_EQ(Entry(path, 0), "hellozzz");
  EXPECT_EQ(Entry(path, 1), "");

  std::string unknown = folder.Write("d.arc", Header("ARCVE Ver1.01") + hundred);
  tqCArchive archive(unknown.c_str());
  const std::uint8_t* untouched = reinterpret_cast<const std::uint8_t*>(&archive);
  EXPECT_EQ(archive.GetForm(), tqCArchive::kUnknown);
  EXPECT_EQ(archive.ReadEntry(0, &untouched), 0u);
  EXPECT_EQ(untouched, reinterpret_cast<const std::uint8_t*>(&archive));
}

TEST(Archive, DamagedArchivesAreRefusedNamingTheFile) {
  TempFolder folder;
  std::string good = DirectoryArchive(0, 5, "\x41\x41\x04\x42");
  // Cut anywhere after the header: the directory or the data is short.
  for (std::size_t length = 16; length < good.size(); ++length) {
    std::string path = folder.Write("cut.arc", good.substr(0, length));
    EXPECT_EQ(Entry(path, 0), "error: " + path) << length;
  }
  struct Field {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
  };
  for (const Field& f : std::vector<Field>{{"decoded size too small", 24, 4},
                                           {"decoded size too large", 24, 6},
                                           {"decoded size huge", 24, 0xFFFFFFFF},
                                           {"stored size past the end", 28, 0xFFFFFFF0},
                                           {"offset past the end", 32, 0x7FFFFFFF}}) {
    SCOPED_TRACE(f.what);
    std::string damaged = good;
    for (int i = 0; i < 4; ++i) damaged[f.offset + i] = static_cast<char>(f.value >> (8 * i));
    std::string path = folder.Write("bad.arc", damaged);
    EXPECT_EQ(Entry(path, 0), "error: " + path);
  }
  std::string path = folder.Write("good.arc", good);
  EXPECT_EQ(Entry(path, 1), "error: " + path);
  EXPECT_EQ(Entry(path, -1), "error: " + path);

  // Chunked: an end before the start, a chunk longer than its entry, 16-bit runs of an odd length.
  for (const std::string& chunks :
       {std::string("\x09\x00\x02", 3) + "hello", std::string("\x03\x00\x01", 3) + "abc", std::string("\x01\x00", 2)}) {
    std::string chunked = Header("ARCVE2 ver.00");
    Put32(chunked, 24);
    Put32(chunked, 24 + static_cast<std::uint32_t>(chunks.size()));
    std::string p = folder.Write("bad0.arc", chunked + chunks);
    EXPECT_EQ(Entry(p, 0), "error: " + p);
  }
  std::string backwards = Header("ARCVE2 ver.00");
  Put32(backwards, 24);
  Put32(backwards, 20);
  std::string p = folder.Write("back.arc", backwards);
  EXPECT_EQ(Entry(p, 0), "error: " + p);
}
