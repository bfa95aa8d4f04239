// Production types: the record's look-ups, loading producttype.dat, marking the weapons and the dated-entry queries.
#include "model/weapons/product_type.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/binary_list_file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/weapons/weapon.h"

// Loads the production types and answers which weapons a type contains and from when.
// LoadProductTypes checks every record it read before adding them to the game, and
// MarkProductTypes then copies membership of the first sixteen types into bits on the weapons, so
// it needs both lists loaded. A weapon can be in a type's weapon set without having a dated entry,
// so HasWeapon and FindEntry answer separate questions. Dates are compared by year and month
// alone.
bool KWTCDatedEntry::IsAvailableOn(const KWTCGameDate& date) const {
  int entryYear = GetYear();
  if (entryYear != date.year) return entryYear < date.year;
  return date.month >= month;
}

// Id 13 is bit 5 of byte 1, and the last id, 9999, is bit 7 of byte 1249.
bool KWTCProductType::HasWeapon(int id) const {
  if (id < 0 || id >= kWeaponIdLimit) return false;
  return (weaponSet[id / 8] >> (id % 8) & 1) != 0;
}

void KWTCProductType::AddWeapon(int id) {
  if (id < 0 || id >= kWeaponIdLimit) return;
  weaponSet[id / 8] = static_cast<std::uint8_t>(weaponSet[id / 8] | 1 << (id % 8));
}

const KWTCDatedEntry* KWTCProductType::FindEntry(int id) const {
  // Empty entries carry weapon id 0, so a search for 0 would otherwise return one of them.
  if (id == 0) return nullptr;
  for (const KWTCDatedEntry& entry : entries) {
    if (entry.weaponId == id) return &entry;
  }
  return nullptr;
}

namespace {

// Every weapon id of the record is an index of the weapon id map and of the weapon sets.
void CheckProductType(const KWTCProductType& type, int index, const std::string& path) {
  std::string where = "生産タイプ " + std::to_string(index);
  // The name must have a NUL within its 34 bytes, or reading it as a string would run on into the
  // weapon set.
  bool terminated = false;
  for (char c : type.name) terminated = terminated || c == '\0';
  if (!terminated) throw new tqCDataFileError(path.c_str(), where + ": 名前が終端されていません");
  for (int e = 0; e < kDatedEntryCount; ++e) {
    const KWTCDatedEntry& entry = type.entries[e];
    auto check = [&](int id) {
      // The ids are unsigned 16-bit values, so only the upper bound needs a test; 0 passes as an
      // empty entry or no successor.
      if (id >= kWeaponIdLimit) {
        throw new tqCDataFileError(path.c_str(), where + " の " + std::to_string(e) + " 番目の項目: 兵器番号 " +
                                                     std::to_string(id) + " は 0～9999 の範囲にありません");
      }
    };
    check(entry.weaponId);
    for (int s = 0; s < kSuccessorCount; ++s) {
      check(entry.evolveTo[s]);
      check(entry.improveTo[s]);
    }
  }
}

}  // namespace

void KWTCGameState::LoadProductTypes() {
  std::string path;
  MakeDataPath(path, kProductTypeFileName, kDataPathProgram);
  // The binary list reader refuses a record size above the record's, so a record is never
  // written past its end; a smaller one leaves the tail zero.
  std::vector<KWTCProductType> read = ReadBinaryList<KWTCProductType>(path.c_str());
  // All records are checked before the first is inserted, so a bad one throws with productTypes
  // unchanged.
  for (std::size_t i = 0; i < read.size(); ++i) CheckProductType(read[i], static_cast<int>(i), path);
  productTypes.insert(productTypes.end(), read.begin(), read.end());
}

void KWTCGameState::MarkProductTypes() {
  int marked = std::min(GetProductTypeCount(), kMarkedProductTypeCount);
  for (int j = 0; j < marked; ++j) {
    // Collecting the dated ids first costs one pass over the entries per type, instead of a
    // FindEntry search for every weapon.
    std::vector<bool> dated(kWeaponIdLimit, false);
    for (const KWTCDatedEntry& entry : productTypes[static_cast<std::size_t>(j)].entries) {
      if (entry.weaponId != 0 && entry.weaponId < kWeaponIdLimit) dated[entry.weaponId] = true;
    }
    // Type 0 gets 0x0001 and type 15 gets 0x8000, the highest bit that fits. Bits are only added,
    // never cleared.
    std::uint16_t bit = static_cast<std::uint16_t>(1u << j);
    for (KWTCWeapon& weapon : weapons) {
      if (weapon.inProduct == 1 && weapon.id != 0 && weapon.id < kWeaponIdLimit && dated[weapon.id]) {
        weapon.productTypeBits = static_cast<std::uint16_t>(weapon.productTypeBits | bit);
      }
    }
  }
}

int KWTCGameState::GetProductTypeCount() const { return static_cast<int>(productTypes.size()); }

const KWTCProductType& KWTCGameState::GetProductType(int index) const {
  assert(index >= 0 && index < GetProductTypeCount());
  return productTypes[static_cast<std::size_t>(index)];
}

// The variant for an index that may be out of range; GetProductType merely asserts it.
const KWTCProductType* KWTCGameState::FindProductType(int index) const {
  if (index < 0 || index >= GetProductTypeCount()) return nullptr;
  return &productTypes[static_cast<std::size_t>(index)];
}

// For indexes read from a data file: the error names that file, not producttype.dat.
const KWTCProductType& KWTCGameState::RequireProductType(int index, const char* fileName) const {
  const KWTCProductType* type = FindProductType(index);
  if (type == nullptr) {
    throw new tqCDataFileError(fileName, "生産タイプ " + std::to_string(index) + " がありません（生産タイプは " +
                                             std::to_string(GetProductTypeCount()) + " 種類）");
  }
  return *type;
}

// The first type that dates the weapon decides, even if a later type gives it an earlier date.
const KWTCDatedEntry* KWTCGameState::FindWeaponEntry(int weaponId) const {
  if (weaponId == 0) return nullptr;
  for (const KWTCProductType& type : productTypes) {
    if (const KWTCDatedEntry* entry = type.FindEntry(weaponId)) return entry;
  }
  return nullptr;
}

// A weapon with no dated entry is not available here, whereas KWTCProducibleList::Build treats
// such a weapon as always available.
bool KWTCGameState::IsWeaponEntryAvailable(int weaponId, const KWTCGameDate& date) const {
  const KWTCDatedEntry* entry = FindWeaponEntry(weaponId);
  return entry != nullptr && entry->IsAvailableOn(date);
}
