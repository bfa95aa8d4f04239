// The data compiler's commands: each turns one readable source into one file of the program folder.
#pragma once

#include <string>

namespace datac {

// UTF-8 text to Shift-JIS with CR LF line ends, comment lines ('#' first) dropped.
void CompileText(const std::string& source, const std::string& output);

// Copies the settings file template into place only when the program folder has none.
void CompileSettings(const std::string& source, const std::string& output);

// The weapon table weapon.tsv to weapon.dat; its arms slots are checked against warm.tsv in the
// same folder.
void CompileWeapons(const std::string& source, const std::string& output);

}  // namespace datac
