// halvoran-pictures: writes every picture of the program folder, their probe stand-ins, or the contact sheets.
//   halvoran-pictures art <program folder> <weapon table> <battle unit table>
//   halvoran-pictures probe <folder> <weapon table> <battle unit table>
//   halvoran-pictures contact <png file>
//   halvoran-pictures battle-contact <png file> <weapon table> <battle unit table>
//   halvoran-pictures figure-contact <png file> <weapon table> <battle unit table>
//   halvoran-pictures endings <folder>
#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "tools/artgen/battle_catalogue.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/qmrf_writer.h"
#include "tools/artgen/results_art.h"
#include "tools/artgen/weapon_sheet_art.h"

namespace {

// The rf folder's probe pictures are numbered from here, apart from the others, so that neither list shifts the
// other's probe colours.
constexpr int kFirstBattleProbeNumber = 1001;

struct Job {
  const artgen::Picture* picture;
  int number;
};

void Write(const std::string& folder, const Job& job, bool probe) {
  const artgen::Picture& picture = *job.picture;
  const artgen::Image image = probe ? artgen::ProbeImage(picture, job.number) : picture.make();
  if (image.width != picture.width || image.height != picture.height)
    throw std::runtime_error(picture.path + ": drawn at the wrong size");
  const std::filesystem::path path = std::filesystem::path(folder) / picture.path;
  std::filesystem::create_directories(path.parent_path());
  if (picture.format == artgen::Format::Indexed8)
    artgen::WriteBmp8(path.string(), image, picture.key);
  else if (picture.format == artgen::Format::Qmrf)
    artgen::WriteQmrf(path.string(), image, picture.key);
  else
    artgen::WriteBmp24(path.string(), image);
}

void WriteAll(const std::string& folder, const std::string& weaponTable, const std::string& unitTable, bool probe) {
  const auto pictures =
      artgen::Catalogue(artgen::ReadSpriteFiles(weaponTable), artgen::ReadWeaponPictures(weaponTable));
  const auto battle = artgen::BattleCatalogue(artgen::ReadBattleTables(unitTable, weaponTable));
  std::vector<Job> jobs;
  for (size_t i = 0; i < pictures.size(); ++i) jobs.push_back({&pictures[i], int(i) + 1});
  for (size_t i = 0; i < battle.size(); ++i) jobs.push_back({&battle[i], kFirstBattleProbeNumber + int(i)});
  // The pictures are independent: a few threads draw them, the first failure is reported.
  std::atomic<size_t> next{0};
  std::mutex failure;
  std::exception_ptr first;
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        Write(folder, jobs[i], probe);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure);
        if (!first) first = std::current_exception();
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  if (first) std::rethrow_exception(first);
}

}  // namespace

// Fontconfig and Pango keep their caches until the process ends; under the address sanitizer that would
// count as a leak and fail the build, so leak checking is off for this tool.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if ((command == "art" || command == "probe") && argc == 5) {
      WriteAll(argv[2], argv[3], argv[4], command == "probe");
      return 0;
    }
    if (command == "contact" && argc == 3) {
      artgen::WriteContactSheet(argv[2]);
      return 0;
    }
    if (command == "battle-contact" && argc == 5) {
      artgen::WriteBattleContactSheet(argv[2], artgen::ReadBattleTables(argv[4], argv[3]));
      return 0;
    }
    if (command == "endings" && argc == 3) {
      std::filesystem::create_directories(argv[2]);
      artgen::WriteEndingPictures(argv[2]);
      return 0;
    }
    if (command == "figure-contact" && argc == 5) {
      artgen::WriteFigureContactSheet(argv[2], argv[3], artgen::ReadBattleTables(argv[4], argv[3]));
      return 0;
    }
    std::cerr << "usage: halvoran-pictures art|probe <folder> <weapon table> <battle unit table> | contact <png> |"
                 " battle-contact|figure-contact <png> <weapon table> <battle unit table> | endings <folder>\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "halvoran-pictures: " << error.what() << "\n";
    return 1;
  }
}
