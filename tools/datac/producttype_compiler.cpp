// The "producttype" command: the readable production-type table to the binary list file producttype.dat.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"
#include "tools/datac/tsv_table.h"

namespace datac {
namespace {

// Compiles production types, given as one row per weapon listing, into fixed-size binary records
// behind a four-byte record size. The weapon table is read first, because weapon ids in the source
// are checked against it. Compile then makes two passes: the first groups rows by type and checks
// them one at a time, the second checks successors and fills the records once each type's listings
// are complete. The bytes are returned whole, so a failure comes before the output is touched.
constexpr const char* kWeaponSourceName = "weapon.tsv";
const char* const kUtf8Mark = "\xE2\x97\x8B";  // ○ in the UTF-8 sources

struct WeaponRow {
  bool inProduct = false;
};

// The weapons of weapon.tsv by id, and whether each is in the game.
std::map<int, WeaponRow> ReadWeaponIds(const std::string& path) {
  TsvTable table = TsvTable::Load(path);
  std::map<int, WeaponRow> ids;
  for (const TsvTable::Row& row : table.Rows()) {
    // Only a cell holding exactly the mark counts as in the game. If an id occurs twice, the later
    // row decides.
    ids[static_cast<int>(table.Number(row, "id"))].inProduct = table.Cell(row, "product") == kUtf8Mark;
  }
  return ids;
}

// "-" for none, else the year and month of availability.
struct Date {
  bool dated = false;
  int year = 0;
  int month = 0;
  // Compares dated as well as year and month, so two undated values are equal and an undated one
  // differs from any dated one.
  bool operator==(const Date&) const = default;
  std::string Text() const {
    // Pads the month to two digits: year 1941 and month 6 give "1941-06".
    return dated ? std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) : "-";
  }
};

struct Listing {
  int weaponId = 0;
  Date date;
  std::vector<int> evolveTo;
  std::vector<int> improveTo;
  // The source line, kept because CheckSuccessors reports errors after the rows have been left
  // behind.
  int line = 0;
};

struct TypeSource {
  std::string name;  // UTF-8
  std::vector<Listing> listings;
};

// Keeps a reference to the weapon map, not a copy, so the map must outlive this object.
class ProductTypeSource {
 public:
  ProductTypeSource(const std::string& path, const std::map<int, WeaponRow>& weapons)
      : source_(path, {"type", "weapon", "date", "evolve", "improve"}), weapons_(weapons) {}

  std::string Compile();

 private:
  using Row = TsvTable::Row;
  const TsvTable& Table() const { return source_.Table(); }

  int WeaponId(const Row& row, const std::string& what, const std::string& text) const;
  Date ReadDate(const Row& row) const;
  std::vector<int> Successors(const Row& row, const std::string& column) const;
  void CheckSuccessors(const TypeSource& type, const Listing& listing, const std::vector<int>& ids,
                       const std::string& what) const;
  [[noreturn]] void Fail(int line, const std::string& message) const {
    throw SourceError(Table().Name() + ":" + std::to_string(line) + ": " + message);
  }

  RecordSource source_;
  const std::map<int, WeaponRow>& weapons_;
};

int ProductTypeSource::WeaponId(const Row& row, const std::string& what, const std::string& text) const {
  char* end = nullptr;
  long id = std::strtol(text.c_str(), &end, 10);
  // An empty text needs its own test, as strtol would read it as 0 with end at the NUL; *end
  // catches a tail as in "12x". The range is tested on the long, before the casts to int.
  if (text.empty() || *end != '\0' || id < 1 || id >= kWeaponIdLimit) {
    Table().Fail(row, what + " '" + text + "' is not a weapon id 1-9999");
  }
  auto found = weapons_.find(static_cast<int>(id));
  if (found == weapons_.end()) Table().Fail(row, what + " " + text + " is not in " + kWeaponSourceName);
  if (!found->second.inProduct) Table().Fail(row, what + " " + text + " is not in the game (product is not ○)");
  return static_cast<int>(id);
}

Date ProductTypeSource::ReadDate(const Row& row) const {
  std::string text = Table().Cell(row, "date");
  Date date;
  if (text.empty()) return date;
  int year = 0, month = 0;
  char tail = 0;
  // The trailing %c exists to fail: "1941-06x" converts three items instead of two. The year range
  // is what fits one byte once Compile subtracts 1900, so 2155 is stored as 255.
  if (std::sscanf(text.c_str(), "%4d-%2d%c", &year, &month, &tail) != 2 || year < 1900 || year > 2155 || month < 1 ||
      month > 12) {
    Table().Fail(row, "date '" + text + "' is not a year and month YYYY-MM (1900-2155)");
  }
  date.dated = true;
  date.year = year;
  date.month = month;
  return date;
}

std::vector<int> ProductTypeSource::Successors(const Row& row, const std::string& column) const {
  std::istringstream in(Table().Cell(row, column));
  std::vector<int> ids;
  std::string word;
  while (in >> word) ids.push_back(WeaponId(row, column + " id", word));
  // Compile copies these ids into the record's successor slots without a further check, so the
  // limit has to hold here. An empty cell gives an empty list.
  if (ids.size() > static_cast<std::size_t>(kSuccessorCount)) {
    Table().Fail(row, "column '" + column + "' names " + std::to_string(ids.size()) + " weapons, at most " +
                          std::to_string(kSuccessorCount));
  }
  return ids;
}

// A successor is a dated weapon of the same type: a troop can only turn into what its side makes.
void ProductTypeSource::CheckSuccessors(const TypeSource& type, const Listing& listing, const std::vector<int>& ids,
                                        const std::string& what) const {
  for (int id : ids) {
    if (id == listing.weaponId) Fail(listing.line, what + " successor " + std::to_string(id) + " is the weapon itself");
    const Listing* target = nullptr;
    // Compile has already refused a weapon listed twice in one type, so at most one listing
    // matches.
    for (const Listing& other : type.listings) {
      if (other.weaponId == id) target = &other;
    }
    if (target == nullptr || !target->date.dated) {
      Fail(listing.line,
           what + " successor " + std::to_string(id) + " is not a dated weapon of type '" + type.name + "'");
    }
  }
}

std::string ProductTypeSource::Compile() {
  std::vector<TypeSource> types;
  // Shared by all types, unlike the check for double listings, which looks within one type.
  std::map<int, std::pair<Date, int>> dateOfWeapon;  // the first listing's date and line
  for (const Row& row : source_.Rows()) {
    std::string name = Table().Cell(row, "type");
    if (name.empty()) Table().Fail(row, "a listing needs its production type's name");
    // The result is dropped: the call is made for its length limit, which the copy into out.name
    // later depends on. The name kept for grouping and messages is the UTF-8 cell.
    source_.Text(row, "type", kProductTypeNameSize - 1);
    TypeSource* type = nullptr;
    for (TypeSource& known : types) {
      if (known.name == name) type = &known;
    }
    // Rows of one type need not be adjacent, and types keep the order of their first row. Growing
    // the vector can move its elements, so the pointer is looked up anew for each row and not
    // kept.
    if (type == nullptr) type = &types.emplace_back(TypeSource{name, {}});

    Listing listing;
    listing.line = row.line;
    listing.weaponId = WeaponId(row, "weapon", Table().Cell(row, "weapon"));
    listing.date = ReadDate(row);
    listing.evolveTo = Successors(row, "evolve");
    listing.improveTo = Successors(row, "improve");
    for (const Listing& other : type->listings) {
      if (other.weaponId == listing.weaponId) {
        Table().Fail(row, "weapon " + std::to_string(listing.weaponId) + " is listed twice for '" + name + "' (line " +
                              std::to_string(other.line) + ")");
      }
    }
    // The game takes a weapon's date from the first type that dates it, so every type must agree.
    auto [first, inserted] = dateOfWeapon.try_emplace(listing.weaponId, listing.date, row.line);
    // try_emplace leaves an existing entry alone, so first holds the earliest listing's date and
    // line. A weapon dated 1941-06 under one type and undated under another fails here too.
    if (!inserted && !(first->second.first == listing.date)) {
      Table().Fail(row, "weapon " + std::to_string(listing.weaponId) + " has the date " + listing.date.Text() +
                            " but " + first->second.first.Text() + " on line " + std::to_string(first->second.second));
    }
    type->listings.push_back(listing);
    // Counts undated listings as well, so the dated ones written later cannot run past
    // kDatedEntryCount.
    if (type->listings.size() > static_cast<std::size_t>(kDatedEntryCount)) {
      Table().Fail(row, "type '" + name + "' lists more than " + std::to_string(kDatedEntryCount) + " weapons");
    }
  }
  if (types.empty()) throw SourceError(Table().Name() + ": no production type");

  std::string bytes;
  std::uint32_t recordSize = sizeof(KWTCProductType);
  // Writes the record size low byte first, whatever the byte order of the machine.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(recordSize >> shift & 0xFF));
  for (const TypeSource& type : types) {
    KWTCProductType out;
    // Unused entries and successor slots, and the bytes after the name, must be zero, since the
    // whole struct goes to the file as raw memory.
    std::memset(&out, 0, sizeof out);
    std::string sjis = ToSjis(type.name, Table().Name());
    std::memcpy(out.name, sjis.data(), sjis.size());

    // A weapon named as another's successor is reached by development in a campaign.
    std::set<int> successors;
    // Needs a loop of its own: a listing can be named as successor by one further down, so the set
    // must be complete before the flags below are set.
    for (const Listing& listing : type.listings) {
      CheckSuccessors(type, listing, listing.evolveTo, "evolve");
      CheckSuccessors(type, listing, listing.improveTo, "improve");
      successors.insert(listing.evolveTo.begin(), listing.evolveTo.end());
      successors.insert(listing.improveTo.begin(), listing.improveTo.end());
    }
    int entry = 0;
    for (const Listing& listing : type.listings) {
      // Undated weapons are added to the type too; they just get no dated entry.
      out.AddWeapon(listing.weaponId);
      if (!listing.date.dated) continue;
      // entry advances for dated listings only, so the entries are filled without gaps.
      KWTCDatedEntry& dated = out.entries[entry++];
      dated.weaponId = static_cast<std::uint16_t>(listing.weaponId);
      dated.year = static_cast<std::uint8_t>(listing.date.year - 1900);
      dated.month = static_cast<std::uint8_t>(listing.date.month);
      dated.flag = successors.count(listing.weaponId) != 0 ? 1 : 0;
      for (std::size_t i = 0; i < listing.evolveTo.size(); ++i) {
        dated.evolveTo[i] = static_cast<std::uint16_t>(listing.evolveTo[i]);
      }
      for (std::size_t i = 0; i < listing.improveTo.size(); ++i) {
        dated.improveTo[i] = static_cast<std::uint16_t>(listing.improveTo[i]);
      }
    }
    bytes.append(reinterpret_cast<const char*>(&out), sizeof out);
  }
  return bytes;
}

}  // namespace

void CompileProductTypes(const std::string& source, const std::string& output) {
  std::string weaponPath = (std::filesystem::path(source).parent_path() / kWeaponSourceName).string();
  // A local that lives until the end of the function, as the ProductTypeSource below refers to it
  // while compiling.
  std::map<int, WeaponRow> weapons = ReadWeaponIds(weaponPath);
  WriteWholeFile(output, ProductTypeSource(source, weapons).Compile());
}

}  // namespace datac
