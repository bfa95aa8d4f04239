// The program's icon: its picture in the program folder made into the icon resource the version box draws.
#pragma once

#include <cstdint>
#include <vector>

// Reads bmp\program_icon.bmp (32 x 32, magenta transparent) into icon resource 127 and answers its pixels
// (0x00RRGGBB, rows from the top) and key; false, with no icon registered, when the picture is missing or of
// another size.
bool RegisterProgramIcon(std::vector<std::uint32_t>& pixels, std::uint32_t& key);
