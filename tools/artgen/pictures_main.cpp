// halvoran-pictures: writes every picture of the program folder, their probe stand-ins, or the contact sheet.
//   halvoran-pictures art <program folder> <weapon table>
//   halvoran-pictures probe <folder> <weapon table>
//   halvoran-pictures contact <png file>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/weapon_sheet_art.h"

namespace {

void WriteAll(const std::string& folder, const std::string& weaponTable, bool probe) {
  const auto pictures =
      artgen::Catalogue(artgen::ReadSpriteFiles(weaponTable), artgen::ReadWeaponPictures(weaponTable));
  int number = 0;
  for (const artgen::Picture& picture : pictures) {
    ++number;
    const artgen::Image image = probe ? artgen::ProbeImage(picture, number) : picture.make();
    if (image.width != picture.width || image.height != picture.height)
      throw std::runtime_error(picture.path + ": drawn at the wrong size");
    const std::filesystem::path path = std::filesystem::path(folder) / picture.path;
    std::filesystem::create_directories(path.parent_path());
    if (picture.format == artgen::Format::Indexed8)
      artgen::WriteBmp8(path.string(), image, picture.key);
    else
      artgen::WriteBmp24(path.string(), image);
  }
}

}  // namespace

// Fontconfig and Pango keep their caches until the process ends; under the address sanitizer that would
// count as a leak and fail the build, so leak checking is off for this tool.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
// Fontconfig and Pango fill their caches on threads of their own in ways the thread checker cannot see
// as ordered; this build tool draws on one thread, so their reports are not asked for.
extern "C" const char* __tsan_default_options() { return "report_bugs=0"; }

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if ((command == "art" || command == "probe") && argc == 4) {
      WriteAll(argv[2], argv[3], command == "probe");
      return 0;
    }
    if (command == "contact" && argc == 3) {
      artgen::WriteContactSheet(argv[2]);
      return 0;
    }
    std::cerr << "usage: halvoran-pictures art|probe <folder> <weapon table> | contact <png>\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "halvoran-pictures: " << error.what() << "\n";
    return 1;
  }
}
