// The six 4-bit side kinds of a cell as map cells and scenario cells pack them.
#pragma once

#include <cstdint>

// Side d's kind: byte d / 2, the low nibble for an even d; 0 for a side outside 0-5.
inline int UnpackSideKind(const std::uint8_t (&packed)[3], int side) {
  if (side < 0 || side >= 6) return 0;
  const std::uint8_t pair = packed[side / 2];
  return (side % 2 == 0) ? (pair & 0x0f) : (pair >> 4);
}
