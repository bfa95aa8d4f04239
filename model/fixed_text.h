// Texts kept in fixed-size fields of records read from files: read without running past the field.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "platform/sjis.h"

// The text of a field of size bytes: up to its first NUL, at most size - 1 bytes, never cutting a
// double-byte character (a field that a damaged file filled to the end still reads safely).
inline std::string FixedFieldText(const char* field, std::size_t size) {
  std::string_view text(field, strnlen(field, size));
  return std::string(text.substr(0, platform::SjisCutLength(text, size - 1)));
}

// Writes the text into a field of size bytes, cut at a character boundary, the rest zeroed.
inline void SetFixedField(char* field, std::size_t size, std::string_view text) {
  platform::CopySjisField(field, size, text);
}
