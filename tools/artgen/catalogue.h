// Every picture the game reads, with its size, pixel format, key colour and cell grid, and how it is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

enum class Format { Rgb24, Indexed8, Qmrf };  // Qmrf: the battle picture file, colour rows then mask rows

struct Picture {
  std::string path;  // under the program folder, with '/' separators
  int width, height;
  Format format;
  Rgb key;
  bool keyed;        // the game draws it with the key colour transparent
  int cellW, cellH;  // the cell grid a probe picture numbers
  std::function<Image()> make;
  bool probeKeepsArt = false;  // masks keep their meaning in probe mode
};

// One munit file: the unit icons of the weapons whose sprite value names the file, by cell.
struct SpriteFile {
  int number;
  std::vector<int> iconOfCell;  // index = cell - 1; -1 = no weapon
};

// Walks the data lines of the weapon table (tab-separated, '#' comments, a header naming its columns): calls row
// with "FILE: line N" and the cells of each line, the named columns at their indexes in `at`. A missing column
// or a line too short for them is an error naming the file.
void ForEachWeaponRow(const std::string& weaponTable, const std::vector<std::string>& columns,
                      const std::function<void(const std::string& where, const std::vector<std::string>& cells,
                                               const std::vector<size_t>& at)>& row);

// Reads the weapon table's type and sprite columns into the munit files they need.
std::vector<SpriteFile> ReadSpriteFiles(const std::string& weaponTable);

// One weapon picture of the unit folder: its number and the unit icon it shows.
struct WeaponPicture {
  int number;
  int icon;
};

std::vector<Picture> Catalogue(const std::vector<SpriteFile>& sprites,
                               const std::vector<WeaponPicture>& weaponPictures = {});

// The flat numbered stand-in of a picture: every cell one colour from (sheet, row, column), with its numbers.
Image ProbeImage(const Picture& picture, int sheetNumber);

// A contact sheet of terrain, buildings, bridges and units at 48 pixels, by day and by night.
void WriteContactSheet(const std::string& pngPath);

}  // namespace artgen
