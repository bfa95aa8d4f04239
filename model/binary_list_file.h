// Binary list files (producttype.dat, maplist.dat, mapclear.dat): a record size, then the records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Reads the records of a binary list file into zero-filled records of recordSize bytes each.
// A missing file gives no records. A record size of 0 or above recordSize, or a file shorter than
// its header, throws a tqCDataFileError naming the file.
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
