// Whole-file reads of the battle scene's rf folder: pictures and sounds are read at once and checked in memory.
#pragma once

#include <string>

// The file's bytes; false (bytes empty) when it is missing or cannot be read.
bool ReadRealFightFile(const std::string& path, std::string& bytes);
