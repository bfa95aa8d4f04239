// Writing picture archives of our own in either layout, with byte or 16-bit run-length coding.
#include "tools/arcve/archive_writer.h"

#include <algorithm>
#include <stdexcept>

namespace arcve {

namespace {

// Chunks of the chunked layout carry a 16-bit length; the data is cut well inside it.
constexpr std::size_t kChunkInput = 16384;

void Put32(std::string& out, std::size_t value) {
  if (value > 0xFFFFFFFFu) throw std::runtime_error("archive larger than 4 GB");
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Put16(std::string& out, std::size_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void PutHeader(std::string& out, const char* text) {
  std::string header(text);
  header.resize(16, '\0');
  out += header;
}

// The block coded with the method when that makes it smaller, or stored: the method used and its bytes.
std::pair<int, std::vector<std::uint8_t>> Code(const std::uint8_t* data, std::size_t size, int method) {
  if ((method == 0 || method == 1) && !(method == 1 && size % 2 != 0)) {
    std::vector<std::uint8_t> runs = EncodeRuns(data, size, method);
    if (runs.size() < size) return {method, runs};
  }
  return {2, std::vector<std::uint8_t>(data, data + size)};
}

}  // namespace

std::vector<std::uint8_t> EncodeRuns(const std::uint8_t* data, std::size_t size, int method) {
  const std::size_t unitBytes = method == 1 ? 2 : 1;
  const unsigned longest = method == 1 ? 0xFFFF : 0xFF;
  std::size_t units = size / unitBytes;
  auto unit = [&](std::size_t at) -> unsigned {
    return unitBytes == 1 ? data[at] : static_cast<unsigned>(data[2 * at] | (data[2 * at + 1] << 8));
  };
  std::vector<std::uint8_t> out;
  auto put = [&](unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    if (unitBytes == 2) out.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  // A lone value is followed by a different one, so the reader never takes it for a run mark; after a
  // run the reader takes the next unit as a fresh value, so a long run continues as a new one.
  for (std::size_t i = 0; i < units;) {
    unsigned value = unit(i);
    std::size_t run = 1;
    while (i + run < units && run < longest && unit(i + run) == value) ++run;
    put(value);
    if (run > 1) {
      put(value);
      put(static_cast<unsigned>(run));
    }
    i += run;
  }
  return out;
}

std::string WriteArchive(const std::vector<std::string>& entries, Layout layout, int method) {
  std::string out;
  if (layout == Layout::kDirectory) {
    PutHeader(out, "ARCVE Ver1.00");
    Put32(out, entries.size());
    std::string directory, data;
    std::size_t dataStart = 20 + 16 * entries.size();
    for (const std::string& entry : entries) {
      auto [used, coded] = Code(reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size(), method);
      directory += static_cast<char>(used);
      directory += std::string(3, '\0');
      Put32(directory, entry.size());
      Put32(directory, coded.size());
      Put32(directory, dataStart + data.size());
      data.append(coded.begin(), coded.end());
    }
    return out + directory + data;
  }
  PutHeader(out, "ARCVE2 ver.00");
  std::string data;
  std::size_t dataStart = 16 + 4 * (entries.size() + 1);
  std::string table;
  for (const std::string& entry : entries) {
    Put32(table, dataStart + data.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry.data());
    for (std::size_t at = 0; at < entry.size(); at += kChunkInput) {
      std::size_t length = std::min(kChunkInput, entry.size() - at);
      auto [used, coded] = Code(bytes + at, length, method);
      Put16(data, coded.size());
      data += static_cast<char>(used);
      data.append(coded.begin(), coded.end());
    }
  }
  Put32(table, dataStart + data.size());
  return out + table + data;
}

}  // namespace arcve
