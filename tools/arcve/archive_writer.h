// Writing picture archives of our own in either layout, with byte or 16-bit run-length coding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arcve {

// Layouts: the directory one ("ARCVE Ver1.00") and the chunked one ("ARCVE2 ver.00").
enum class Layout { kDirectory, kChunked };

// Methods of an entry or chunk: 0 byte runs, 1 16-bit runs, 2 stored as is.
std::vector<std::uint8_t> EncodeRuns(const std::uint8_t* data, std::size_t size, int method);

// The archive's bytes. method is the one asked for; a block that runs would not shrink (or, for 16-bit
// runs, of odd length) is stored as is.
std::string WriteArchive(const std::vector<std::string>& entries, Layout layout, int method);

}  // namespace arcve
