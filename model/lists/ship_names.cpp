// Ship names of shipname.dat per weapon, and the save block of the names given out.
#include "model/lists/ship_names.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/text_file_reader.h"
#include "model/weapons/weapon.h"
#include "platform/files.h"

namespace {

constexpr std::int32_t kUseEntrySize = 4;

// Lowest byte first, whatever the machine's byte order: 2C 01 00 00 gives 300. The top byte is
// made unsigned before the shift, so a value of 0x80 or more does not shift into the sign bit of
// an int.
std::int32_t GetInt32(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                   static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The counterpart of GetInt32: byte i takes bits 8i to 8i + 7, so 300 is written as 2C 01 00 00.
void PutInt32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A seek by 0 from the current position reports the position without moving it. The comparison
// keeps the unsigned subtraction from wrapping to a huge number when the position is at or past
// the end.
DWORD BytesLeft(tqCFile& file) {
  DWORD position = file.Seek(0, FILE_CURRENT);
  DWORD size = file.GetSize();
  return position < size ? size - position : 0;
}

}  // namespace

void KWTCShipNameList::Load() {
  entries_.clear();
  std::string path;
  MakeDataPath(path, "shipname.dat", kDataPathProgram);
  if (!FileExists(path.c_str())) return;
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  // Entries are collected aside and moved in after the last line. As the old list is already
  // emptied above, a line that throws leaves the list empty and not half filled.
  std::vector<KWTCShipName> read;
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, sizeof line);
    std::vector<char*> fields;
    SplitCsvLine(line, fields);
    // Passed over before the field count is checked, so a line that starts with an empty field is
    // never refused for having too few fields.
    if (fields[0][0] == '\0') continue;
    RequireFields(reader, fields, 2);
    // atoi gives 0 for text that is no number, and the range test below then refuses the line.
    int weaponId = std::atoi(fields[0]);
    if (weaponId < 1 || weaponId > 9999) {
      ThrowDataLineError(reader, "兵器番号 " + std::to_string(weaponId) + " が範囲外です（1～9999）");
    }
    KWTCShipName entry = {};
    entry.weaponId = static_cast<std::uint16_t>(weaponId);
    SetFixedField(entry.name, sizeof entry.name, fields[1]);
    read.push_back(entry);
  }
  entries_ = std::move(read);
}

void KWTCShipNameList::ListNames(int weaponId, std::vector<std::string>& names) const {
  for (const KWTCShipName& entry : entries_) {
    if (entry.weaponId == weaponId) names.push_back(FixedFieldText(entry.name, sizeof entry.name));
  }
}

int KWTCShipNameUse::GetUses(int weaponId) const {
  for (const Entry& entry : entries_) {
    if (entry.weaponId == weaponId) return entry.uses;
  }
  return 0;
}

void KWTCShipNameUse::AddUse(int weaponId) {
  for (Entry& entry : entries_) {
    if (entry.weaponId == weaponId) {
      // A weapon has far fewer names than the count can hold; it never wraps to 0.
      if (entry.uses < 0xFFFF) ++entry.uses;
      return;
    }
  }
  entries_.push_back({static_cast<std::uint16_t>(weaponId), 1});
}

void KWTCShipNameUse::Save(tqCFile& file) const {
  // Two 4-byte header values and 4 bytes per entry: three entries make a block of 20 bytes, and an
  // empty list still writes the 8 header bytes.
  std::vector<std::uint8_t> bytes(8 + entries_.size() * kUseEntrySize);
  PutInt32(bytes.data(), static_cast<std::uint32_t>(entries_.size()));
  PutInt32(bytes.data() + 4, kUseEntrySize);
  std::uint8_t* at = bytes.data() + 8;
  for (const Entry& entry : entries_) {
    // Both values go out low byte first, the order in which Load puts them together again.
    at[0] = static_cast<std::uint8_t>(entry.weaponId);
    at[1] = static_cast<std::uint8_t>(entry.weaponId >> 8);
    at[2] = static_cast<std::uint8_t>(entry.uses);
    at[3] = static_cast<std::uint8_t>(entry.uses >> 8);
    at += kUseEntrySize;
  }
  file.Write(bytes.data(), static_cast<DWORD>(bytes.size()));
}

void KWTCShipNameUse::Load(tqCFile& file, const char* fileName) {
  // Each call throws, so the code after a check can rely on the value that was checked.
  auto damaged = [&](const std::string& message) {
    throw new tqCDataFileError(fileName != nullptr ? fileName : "", "艦名の使用数: " + message);
  };
  if (BytesLeft(file) < 8) damaged("途中でファイルが終わっています");
  std::uint8_t header[8];
  file.Read(header, sizeof header);
  std::int32_t count = GetInt32(header);
  std::int32_t size = GetInt32(header + 4);
  if (count < 0) damaged("件数 " + std::to_string(count) + " が正しくありません");
  if (size <= 0 || size > 0xFFFF) damaged("レコード長 " + std::to_string(size) + " が正しくありません");
  // Both factors are known to be positive or zero here, and the product is formed in 64 bits
  // because a large count times the size would not fit in 32. BytesLeft now counts from behind the
  // header. The test also limits the count before memory is reserved for it.
  if (static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(size) > BytesLeft(file)) {
    damaged("途中でファイルが終わっています");
  }
  std::vector<Entry> read;
  read.reserve(static_cast<std::size_t>(count));
  std::vector<std::uint8_t> record(static_cast<std::size_t>(size));
  for (std::int32_t i = 0; i < count; ++i) {
    file.Read(record.data(), static_cast<DWORD>(size));
    // Only the first four bytes are an entry; a smaller record leaves the rest zero.
    std::uint8_t entry[kUseEntrySize] = {};
    // An entry size of 2 gives the weapon id and a use count of 0; with a size of 8 the last four
    // bytes of each record are read but ignored. Reading the full record keeps the file position
    // right for the next one.
    std::memcpy(entry, record.data(), static_cast<std::size_t>(std::min(size, kUseEntrySize)));
    read.push_back(
        {static_cast<std::uint16_t>(entry[0] | entry[1] << 8), static_cast<std::uint16_t>(entry[2] | entry[3] << 8)});
  }
  // Reached only when the whole block was read, so an error before this keeps the old counts.
  entries_ = std::move(read);
}

std::string KWTCGameState::MakeTroopName(const KWTCWeapon& weapon, bool useShipNames) {
  // A troop name holds 32 bytes: a longer display name gives way to the weapon's name, or to its
  // second name when it has none.
  std::string name = FixedFieldText(weapon.displayName, sizeof weapon.displayName);
  if (name.size() > 32) {
    name = FixedFieldText(weapon.name, sizeof weapon.name);
    if (name.empty()) name = FixedFieldText(weapon.secondName, sizeof weapon.secondName);
  }
  if (!useShipNames) return name;
  std::vector<std::string> names;
  shipNames.ListNames(weapon.id, names);
  if (names.empty()) return name;
  int uses = shipNameUse.GetUses(weapon.id);
  // The use count doubles as the index of the next name. With three names, counts 0, 1 and 2 give
  // them out in file order; at 3 the troop keeps the weapon's own name and the count no longer
  // rises. The order of the lines in shipname.dat therefore matters to a saved game.
  if (uses < static_cast<int>(names.size())) {
    name = names[static_cast<std::size_t>(uses)];
    shipNameUse.AddUse(weapon.id);
  }
  return name;
}
