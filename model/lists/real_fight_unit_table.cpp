// The battle-graphics table of rf\unitdata.dat: reading the records and giving every weapon one.
#include "model/lists/real_fight_unit_table.h"

#include <cstring>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/weapons/weapon.h"
#include "platform/files.h"

namespace {
// GetRecord returns a reference, so the answer for an id without a record must be an object that
// outlives the call.
const KWTCRealFightUnit kNoRecord = {};
}

KWTCRealFightUnitTable::KWTCRealFightUnitTable() : idMap_(kIdMapSize, 0) {}

void KWTCRealFightUnitTable::GetDataPath(std::string& path) { MakeDataPath(path, "unitdata.dat", kDataPathBattle); }

void KWTCRealFightUnitTable::Load(int mode, const KWTCGameState* game) {
  if (mode != 0) return;
  std::string path;
  GetDataPath(path);
  if (FileExists(path.c_str())) {
    try {
      // ReadFile appends each record as soon as it is checked, so the records before an error stay
      // and the loop below only fills in the weapons still missing.
      ReadFile(path);
    } catch (tqCError* error) {
      error->Show(nullptr, nullptr);
      delete error;
    }
  }
  // Every weapon gets a record, also after a failed read, so that the battle scene always finds one.
  if (game == nullptr) game = GetGameState();
  if (game == nullptr) return;
  for (const KWTCWeapon& weapon : game->weapons) {
    // Append enters the id in the map at once, so two weapons with the same id share the first
    // one's record.
    if (GetIndex(weapon.id) != 0) continue;
    KWTCRealFightUnit record = {};
    record.weaponId = weapon.id;
    record.pictureId = weapon.id;
    Append(record);
  }
}

void KWTCRealFightUnitTable::ReadFile(const std::string& path) {
  tqCFile file(path.c_str(), 0);
  DWORD size = file.GetSize();
  if (size < kHeaderSize) {
    throw new tqCDataFileError(path.c_str(), "ファイルが短すぎます（見出しの16バイトがありません）");
  }
  file.Seek(kHeaderSize, FILE_BEGIN);
  // A partial record at the end is not read.
  DWORD count = (size - kHeaderSize) / sizeof(KWTCRealFightUnit);
  for (DWORD i = 0; i < count; ++i) {
    KWTCRealFightUnit record;
    file.Read(&record, sizeof record);
    // Checked before Append, because SetIndex silently ignores an id of 10000 or more and the
    // record would then sit in the list where no lookup by id finds it.
    if (record.weaponId == 0 || record.weaponId >= kIdMapSize) {
      throw new tqCDataFileError(path.c_str(), "レコード " + std::to_string(i) + " の兵器番号 " +
                                                   std::to_string(record.weaponId) + " が範囲外です（1～9999）");
    }
    Append(record);
  }
}

void KWTCRealFightUnitTable::Append(const KWTCRealFightUnit& record) {
  records_.push_back(record);
  // The size after the push is the new record's position + 1. When an id comes twice, the map
  // points to the later record while the earlier one stays in the list.
  SetIndex(record.weaponId, static_cast<int>(records_.size()));
}

void KWTCRealFightUnitTable::SetIndex(int weaponId, int positionPlusOne) {
  if (weaponId < 0 || weaponId >= kIdMapSize) return;
  idMap_[static_cast<std::size_t>(weaponId)] = static_cast<std::uint16_t>(positionPlusOne);
}

int KWTCRealFightUnitTable::GetIndex(int weaponId) const {
  if (weaponId < 0 || weaponId >= kIdMapSize) return 0;
  return idMap_[static_cast<std::size_t>(weaponId)];
}

const KWTCRealFightUnit& KWTCRealFightUnitTable::GetRecord(int weaponId) const {
  int index = GetIndex(weaponId);
  // SetIndex is public and takes a position unchecked, so the index is tested against the list
  // before it is used.
  if (index <= 0 || static_cast<std::size_t>(index) > records_.size()) return kNoRecord;
  return records_[static_cast<std::size_t>(index) - 1];
}
