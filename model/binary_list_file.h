// Binary list files (producttype.dat, maplist.dat, mapclear.dat): a record size, then the records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The records read, widened to recordSize bytes each, never take more than this: a file of
// short records (1 byte each) would otherwise make a few kilobytes into gigabytes.
constexpr std::size_t kBinaryListBytesLimit = 16 * 1024 * 1024;

// Reads the records of a binary list file into zero-filled records of recordSize bytes each.
// A missing file gives no records. A record size of 0 or above recordSize, a file shorter than
// its header, or more records than kBinaryListBytesLimit holds throws a tqCDataFileError naming
// the file.
std::vector<std::vector<std::uint8_t>> ReadBinaryListRecords(const char* path, std::size_t recordSize);

// Writes records of recordSize bytes with the header R = recordSize, through a temporary file.
void WriteBinaryListRecords(const char* path, std::size_t recordSize, const std::vector<const void*>& records);

// The same for a packed record type.
template <typename Record>
std::vector<Record> ReadBinaryList(const char* path) {
  std::vector<Record> out;
  for (const auto& bytes : ReadBinaryListRecords(path, sizeof(Record))) {
    Record record;
    std::memcpy(&record, bytes.data(), sizeof(Record));
    out.push_back(record);
  }
  return out;
}
