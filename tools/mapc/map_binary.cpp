// The map file's bytes: writing a map in the compiler's layout and reading any map file back into its records.
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "model/scenario/scenario_file.h"
#include "tools/mapc/map_document.h"

namespace mapc {

namespace {

// Converts between a MapDocument and the bytes of a map file: a head, a directory of 12-byte
// entries holding offset, record size and count, then the sections. EncodeMapFile reserves head
// and directory first, then appends sections through Writer, taking each offset from the current
// length. DecodeMapFile checks entries against the file and the record limits before copying, and
// needs the map header before the cells because width and height fix the cell count. The file
// helpers move whole buffers and report failure as std::runtime_error.
constexpr int kWrittenEntries = 19;  // entries 0-18

// The buffer must already hold the head and the whole directory before an entry is set, because
// SetEntry overwrites bytes in place and does not grow it.
struct Writer {
  std::vector<std::uint8_t> bytes;

  void SetEntry(int k, std::size_t offset, std::size_t size, std::size_t count) {
    KWTCScenarioDirEntry entry{static_cast<std::int32_t>(offset), static_cast<std::int32_t>(size),
                               static_cast<std::int32_t>(count)};
    // Entry k lies 12 * k bytes behind the 20-byte head, so entry 3 starts at byte 56.
    std::memcpy(bytes.data() + kScenarioHeadSize + 12 * k, &entry, sizeof entry);
  }
  void Section(int k, const void* data, std::size_t size, std::size_t count) {
    // Returning here leaves the entry as the zeros the buffer was created with.
    if (count == 0 || size == 0) return;
    // The entry comes before the insert, while the buffer's length is still the section's offset.
    SetEntry(k, bytes.size(), size, count);
    auto* from = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), from, from + size * count);
  }
};

}  // namespace

std::vector<std::uint8_t> EncodeMapFile(const MapDocument& map) {
  Writer out;
  std::int32_t headerLength = kScenarioHeadSize + 12 * kWrittenEntries;
  out.bytes.resize(static_cast<std::size_t>(headerLength));
  MakeScenarioMagic(map.version, reinterpret_cast<char*>(out.bytes.data()));
  std::memcpy(out.bytes.data() + kScenarioMagicSize, &headerLength, 4);
  out.Section(kScenarioEntryText, map.text.get(), sizeof(KWTCMapText), 1);
  out.Section(kScenarioEntryHeader, &map.header, sizeof(KWTCMapHeader), 1);
  out.Section(kScenarioEntryCountries, map.countries, sizeof(KWTCScenarioCountry), kScenarioCountryCount);
  out.Section(kScenarioEntryCells, map.cells.data(), sizeof(KWTCScenarioCell), map.cells.size());
  out.Section(kScenarioEntryLabels, map.labels.data(), sizeof(KWTCMapLabel), map.labels.size());
  for (int c = 0; c < kTroopTableCount; ++c) {
    out.Section(kScenarioEntryFirstTroops + c, map.troops[c].data(), sizeof(KWTCTroopRecord), map.troops[c].size());
  }
  for (int b = 0; b < 2; ++b) {
    if (map.blocks[b].empty()) continue;
    // A block is stored as a single record: 500 bytes give size 500 and count 1.
    out.SetEntry(kScenarioEntryBlock17 + b, out.bytes.size(), map.blocks[b].size(), 1);
    out.bytes.insert(out.bytes.end(), map.blocks[b].begin(), map.blocks[b].end());
  }
  return out.bytes;
}

MapDocument DecodeMapFile(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
  // Throws and so does not return; the code after each check relies on the condition having held.
  auto fail = [&](const std::string& message) -> void { throw std::runtime_error(fileName + ": " + message); };
  auto size = static_cast<std::int64_t>(bytes.size());
  if (size < kScenarioHeadSize) fail("too short for a map file");
  MapDocument map;
  map.version = CheckScenarioMagic(bytes.data());
  if (map.version < 0) fail("not a map file (unknown magic)");
  std::int32_t headerLength = 0;
  std::memcpy(&headerLength, bytes.data() + kScenarioMagicSize, 4);
  if (headerLength < kScenarioHeadSize || headerLength > kScenarioHeaderLimit || headerLength > size) {
    fail("header length " + std::to_string(headerLength) + " is not 20-368 within the file");
  }
  // An entry beyond the file's own directory reads as empty, so shorter directories are accepted.
  // A header length of 56 holds entries 0 to 2, since 20 + 12 * 3 = 56; entry 3 would need 68.
  auto entryAt = [&](int k) {
    KWTCScenarioDirEntry entry{0, 0, 0};
    if (kScenarioHeadSize + 12 * (k + 1) <= headerLength) {
      std::memcpy(&entry, bytes.data() + kScenarioHeadSize + 12 * k, sizeof entry);
    }
    return entry;
  };
  // Copies count records of the entry, each into a zero-filled record of recordSize bytes.
  auto records = [&](int k, void* destination, std::size_t recordSize, std::int64_t countLimit, bool counted) {
    KWTCScenarioDirEntry entry = entryAt(k);
    // With counted false the stored count is ignored and exactly one record is taken.
    std::int64_t offset = entry.offset, recordBytes = entry.size, count = counted ? entry.count : 1;
    if (offset < 0 || recordBytes < 0 || count < 0) fail("entry " + std::to_string(k) + " is negative");
    // An empty entry leaves the destination at its initial values.
    if (recordBytes == 0 || count == 0) return std::int64_t{0};
    // Records shorter than the structure are allowed and leave its tail zero; longer ones are
    // refused, as they would run into the next record.
    if (recordBytes > static_cast<std::int64_t>(recordSize) || count > countLimit) {
      fail("entry " + std::to_string(k) + " has records of " + std::to_string(recordBytes) + " bytes x " +
           std::to_string(count) + ", beyond its record");
    }
    if (offset + recordBytes * count > size) fail("entry " + std::to_string(k) + " lies outside the file");
    auto* out = static_cast<std::uint8_t*>(destination);
    for (std::int64_t i = 0; i < count; ++i) {
      // Source and destination advance by different steps: with 8-byte records read into 12-byte
      // structures, record 2 goes from byte 16 to byte 24.
      std::memcpy(out + i * recordSize, bytes.data() + offset + i * recordBytes, static_cast<std::size_t>(recordBytes));
    }
    return count;
  };
  records(kScenarioEntryText, map.text.get(), sizeof(KWTCMapText), 1, false);
  records(kScenarioEntryHeader, &map.header, sizeof(KWTCMapHeader), 1, false);
  records(kScenarioEntryCountries, map.countries, sizeof(KWTCScenarioCountry), kScenarioCountryCount, true);
  KWTCScenarioDirEntry cellEntry = entryAt(kScenarioEntryCells);
  int width = map.header.width, height = map.header.height;
  // Checked before the multiplication and the resize, so the product is at most 128 * 128 = 16384
  // cells.
  if (width < 1 || width > kMaxMapSize || height < 1 || height > kMaxMapSize) {
    fail("map size " + std::to_string(width) + " x " + std::to_string(height) + " is not 1-128");
  }
  if (cellEntry.count != width * height) fail("the cell count differs from width x height");
  map.cells.resize(static_cast<std::size_t>(width * height));
  records(kScenarioEntryCells, map.cells.data(), sizeof(KWTCScenarioCell), kMapCellLimit, true);
  KWTCScenarioDirEntry labelEntry = entryAt(kScenarioEntryLabels);
  // The count has to be checked before it sizes the vector, since a negative value would turn into
  // a huge one. An entry with a count but size 0 yields no labels.
  if (labelEntry.count < 0 || labelEntry.count > kMapLabelCount) fail("too many labels");
  map.labels.resize(static_cast<std::size_t>(labelEntry.size > 0 ? labelEntry.count : 0));
  records(kScenarioEntryLabels, map.labels.data(), sizeof(KWTCMapLabel), kMapLabelCount, true);
  for (int c = 0; c < kTroopTableCount; ++c) {
    // Same order as for the labels: check the count, size the vector, then copy into it.
    KWTCScenarioDirEntry entry = entryAt(kScenarioEntryFirstTroops + c);
    if (entry.count < 0 || entry.count > kTroopSlotCount) fail("too many troops");
    map.troops[c].resize(static_cast<std::size_t>(entry.size > 0 ? entry.count : 0));
    records(kScenarioEntryFirstTroops + c, map.troops[c].data(), sizeof(KWTCTroopRecord), kTroopSlotCount, true);
  }
  for (int b = 0; b < 2; ++b) {
    KWTCScenarioDirEntry entry = entryAt(kScenarioEntryBlock17 + b);
    // Widened to 64 bits so that offset plus size cannot overflow in the test below. The entry's
    // count is not consulted for blocks.
    std::int64_t offset = entry.offset, blockSize = entry.size;
    if (blockSize <= 0) continue;
    if (offset < 0 || offset + blockSize > size) fail("block " + std::to_string(17 + b) + " lies outside the file");
    map.blocks[b].assign(bytes.begin() + offset, bytes.begin() + offset + blockSize);
  }
  return map;
}

// An empty file gives an empty vector, not an error; only a failed open throws.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes beside the target and renames at the end, so a failure thrown on the way leaves an
// existing file at path as it was.
void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temporary = path + ".tmp";
  {
    // The block closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot write");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot write");
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error(path + ": cannot write");
}

}  // namespace mapc
