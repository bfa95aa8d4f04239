// Reading a save: every block checked into a staged game (older versions converted), then taken over and rebuilt.
#include <cstddef>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "lib/error.h"
#include "lib/file.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_bit_mask.h"
#include "model/saves/save_file.h"
#include "model/saves/save_reader.h"
#include "model/sight/sight.h"
#include "model/sight/sight_map.h"
#include "model/ui/screen_port.h"
#include "model/weapons/product_type.h"

namespace {

// The old building record of versions 1-3 had six garrison slots: its bytes 0-35 are the new
// record's, the rest moved up behind the twelve slots.
constexpr int kOldBuildingLastVersion = 3;
// Versions 1-2 kept the ammunition of the first two slots at troop byte 42.
constexpr int kOldAmmunitionLastVersion = 2;
// Versions before 7 had no level experience; before 10 experience was not held to its level.
constexpr int kLevelExperienceVersion = 7;
constexpr int kClampedExperienceVersion = 10;
// Ship-name use is stored from version 5.
constexpr int kShipNameUseVersion = 5;
// Producible lists: 60-byte blocks in versions 2-5, 240-byte blocks in 6-7, whole lists from 8.
constexpr int kFullProducibleListVersion = 8;
constexpr int kProducibleList240Version = 6;
constexpr int kProducibleList60Version = 2;
// Campaign records before version 6 / of versions 6-7 hold their producible list in the old forms.
constexpr int kCampaignV6 = 6;
// Bounds a half-open range: a campaign below 6 goes through one conversion, 6 and 7 through
// another, and from 8 on it is used as read.
constexpr int kCampaignV8 = 8;
// A map of at most 65535 turns has at most one statistics record per turn and one at the start.
constexpr std::int32_t kTurnStatsLimit = 65536;
// Music bytes from this value on name an entry of the music list of the bgm\ folder.
constexpr int kFirstListedMusic = 50;

// These names go to the reader with each block, and ReadCells also builds one into its own refusal
// text, so they are wording for messages and no part of the file format.
constexpr char kBlockHead[] = "ファイルの種類";
constexpr char kBlockText[] = "地図テキスト";
constexpr char kBlockHeader[] = "地図ヘッダ";
constexpr char kBlockProgress[] = "進行状況";
constexpr char kBlockCampaign[] = "キャンペーン";
constexpr char kBlockCountries[] = "国";
constexpr char kBlockCells[] = "セル";
constexpr char kBlockBuildings[] = "建物";
constexpr char kBlockLabels[] = "ラベル";
constexpr char kBlockTrenches[] = "塹壕";
constexpr char kBlockTurnStats[] = "ターン統計";
constexpr char kBlockTroops[] = "部隊";
constexpr char kBlockSight[] = "視界";
constexpr char kBlockScroll[] = "スクロール位置";
constexpr char kBlockLists[] = "生産リスト";

// g++ 12 at -O3 takes the joined strings for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Column first, counting from 0 as in the records, so a refusal can be matched directly with the
// stored position.
std::string Place(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Takes plain ints so that a record's narrower fields are widened before the comparison and a
// negative position is caught. The result means something only once CheckHeader has accepted the
// size.
bool IsInside(const KWTCMapHeader& header, int column, int row) {
  return column >= 0 && column < header.width && row >= 0 && row < header.height;
}

// Has to pass before anything uses width or height: the cell count, the caps on buildings and
// trenches, the length of the sight block and each position check rest on them. With sides of at
// most 128 the map has at most 16384 cells, so their product fits an int.
void CheckHeader(KWTCSaveReader& reader, KWTCMapHeader& header) {
  const int width = header.width, height = header.height;
  if (width < 1 || width > kMaxMapSize || height < 1 || height > kMaxMapSize) {
    reader.Refuse("地図の大きさ " + std::to_string(width) + "×" + std::to_string(height) + " は 1-128 の範囲外です");
  }
  // The stored name may fill its whole array; forcing the last byte to 0 keeps later string reads
  // inside it.
  header.mapName[sizeof header.mapName - 1] = 0;
}

// Participation is accepted from 0 up to kCountryComputerPlayed. ReadSight and TakeOverSavedGame
// later use the same field to decide which countries own sight bitmaps.
void CheckCountries(KWTCSaveReader& reader, KWTCCountry* countries, const KWTCGameData& game) {
  for (int c = 0; c < kCountryCount; ++c) {
    KWTCCountry& country = countries[c];
    country.name[sizeof country.name - 1] = 0;
    const int participation = country.participation;
    if (participation > kCountryComputerPlayed) {
      reader.Refuse("国 " + std::to_string(c) + " の参加 " + std::to_string(participation) + " が正しくありません");
    }
    const int type = country.productionType;
    // An absent country may carry any production type. The check is also dropped when the game has
    // no product types at all, since every save would fail it; TakeOverSavedGame therefore looks
    // the type up once more before building a list from it.
    if (participation != kCountryAbsent && game.GetProductTypeCount() > 0 && game.FindProductType(type) == nullptr) {
      reader.Refuse("国 " + std::to_string(c) + " の生産タイプ " + std::to_string(type) + " がありません");
    }
  }
}

void ReadCells(KWTCSaveReader& reader, KWTCSavedGame& saved, const KWTCGameData& game) {
  const std::int32_t size = reader.ReadRecordSize(kBlockCells, sizeof(KWTCMapCell));
  const int width = saved.header.width;
  const int count = width * saved.header.height;
  // Compared before the resize, so a file cut short is refused without first allocating its cells.
  // The product is taken in 64 bits because the record size comes from the file and could overflow
  // 32 bits when multiplied by up to 16384 cells.
  if (static_cast<std::int64_t>(count) * size > reader.GetBytesLeft()) {
    reader.Refuse(std::string(kBlockCells) + " の途中でファイルが終わっています");
  }
  saved.cells.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    KWTCMapCell& cell = saved.cells[static_cast<std::size_t>(i)];
    reader.ReadRecord(&cell, sizeof cell, size, kBlockCells);
    const int terrain = cell.terrain, territory = cell.territory;
    // Cells lie row by row, so index i turns back into a position by division: with a width of
    // 100, cell 250 is column 50, row 2.
    if (FindTerrainRecord(game.terrains, terrain) == nullptr) {
      reader.Refuse("セル " + Place(i % width, i / width) + " の地形 " + std::to_string(terrain) + " がありません");
    }
    // The bound is inclusive: territory has one more valid value than there are country indices,
    // unlike an index into the country array.
    if (territory > kCountryCount) {
      reader.Refuse("セル " + Place(i % width, i / width) + " の領土 " + std::to_string(territory) +
                    " が正しくありません");
    }
  }
}

#pragma pack(push, 1)
// The building record of versions 1-3: six garrison slots, the fields behind them moved down.
struct KWTCOldBuilding {
  std::uint8_t kind;
  std::uint8_t owner;
  std::int32_t column;
  std::int32_t row;
  std::uint8_t durability;
  std::uint8_t occupationPoints;
  KWTCGarrisonSlot garrison[6];
  // The fields before the garrison take 12 bytes and the six slots 4 bytes each, which puts this
  // one at byte 36. From here on the two layouts differ, so these fields have to be moved one by
  // one.
  std::uint8_t destroyed;
  std::uint8_t unused37;
  std::uint16_t valueWord;
  std::uint8_t valueByte;
  std::uint8_t bridgeShape;
  std::uint8_t scenarioByte;
  std::uint8_t initialOwner;
  std::uint8_t layerMask;
  std::uint8_t unused45[3];
  std::uint8_t kind48;  // the low byte of the kind copy
};
#pragma pack(pop)
// ConvertOldBuilding copies everything up to the end of the old garrison as one block, which is
// right only while both records start their garrison at the same offset.
static_assert(offsetof(KWTCOldBuilding, garrison) == offsetof(KWTCBuilding, garrison));
static_assert(offsetof(KWTCOldBuilding, destroyed) == 36);
static_assert(offsetof(KWTCOldBuilding, kind48) == 48);
// ReadBuildings reads either form into a buffer of the new record's size, and the conversion
// copies a whole old record (49 bytes) out of it; a larger old record would be read past the
// buffer's end.
static_assert(sizeof(KWTCOldBuilding) <= sizeof(KWTCBuilding));

// The old record's fields at their new places; the six new garrison slots are free.
KWTCBuilding ConvertOldBuilding(const std::uint8_t* record) {
  KWTCOldBuilding old;
  // Copied rather than cast, because the byte buffer has no alignment or type that a structure
  // pointer could rely on.
  std::memcpy(&old, record, sizeof old);
  KWTCBuilding building;
  // Zeroing first is what frees the six added slots, as a slot with country 0 names no troop. It
  // also gives a defined value to any field the old record lacks.
  std::memset(&building, 0, sizeof building);
  // Moves bytes 0-35 in one go: kind, owner, position, durability, occupation points and the six
  // old slots, which become the first six of the new garrison.
  std::memcpy(&building, &old, offsetof(KWTCOldBuilding, destroyed));
  building.destroyed = old.destroyed;
  building.valueWord = old.valueWord;
  building.valueByte = old.valueByte;
  building.bridgeShape = old.bridgeShape;
  building.scenarioByte = old.scenarioByte;
  building.initialOwner = old.initialOwner;
  building.layerMask = old.layerMask;
  building.kindCopy = old.kind48;
  return building;
}

void ReadBuildings(KWTCSaveReader& reader, KWTCSavedGame& saved) {
  const std::int32_t size = reader.ReadRecordSize(kBlockBuildings, sizeof(KWTCBuilding));
  // The cell count is the cap, as a map has room for one building per cell. It also keeps the
  // building numbers, index + 1, within the 16-bit word that TakeOverSavedGame writes.
  const std::int32_t count = reader.ReadCount(kBlockBuildings, static_cast<std::int32_t>(saved.cells.size()), size);
  saved.buildings.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint8_t record[sizeof(KWTCBuilding)];
    reader.ReadRecord(record, sizeof record, size, kBlockBuildings);
    KWTCBuilding building;
    // The layout is chosen by the save's version, not by the record size found in the file.
    if (saved.version <= kOldBuildingLastVersion) {
      building = ConvertOldBuilding(record);
    } else {
      std::memcpy(&building, record, sizeof building);
    }
    const std::string name = "建物 " + std::to_string(i);
    const int column = building.column, row = building.row;
    // TakeOverSavedGame writes through the result of FindOccupancy without testing it, so a
    // building off the map has to be stopped here.
    if (!IsInside(saved.header, column, row)) reader.Refuse(name + " の位置 " + Place(column, row) + " が地図の外です");
    const int owner = building.owner, initialOwner = building.initialOwner;
    if (owner > kCountryCount || initialOwner > kCountryCount) {
      reader.Refuse(name + " の所有国 " + std::to_string(owner) + "・開始時の所有国 " + std::to_string(initialOwner) +
                    " が正しくありません");
    }
    for (const KWTCGarrisonSlot& slot : building.garrison) {
      const int country = slot.country, troop = slot.troop;
      // Slot country 0 means free and its troop number is then ignored; otherwise the value is
      // country + 1, so 3 is reported as country 2. Only ranges can be judged here, because the
      // troops come later in the file; whether the named troop really is inside is settled by
      // RepairGarrisons.
      if (country > kTroopTableCount || (country != 0 && troop >= kTroopSlotCount)) {
        reader.Refuse(name + " の駐留部隊 (国 " + std::to_string(country - 1) + "、部隊 " + std::to_string(troop) +
                      ") が正しくありません");
      }
    }
    saved.buildings.push_back(building);
  }
}

void ReadLabels(KWTCSaveReader& reader, KWTCSavedGame& saved) {
  const std::int32_t size = reader.ReadRecordSize(kBlockLabels, sizeof(KWTCMapLabel));
  // The cap also protects the takeover, which writes label i into mapLabels[i] with no test of its
  // own.
  const std::int32_t count = reader.ReadCount(kBlockLabels, kMapLabelCount, size);
  saved.labels.resize(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    KWTCMapLabel& label = saved.labels[static_cast<std::size_t>(i)];
    reader.ReadRecord(&label, sizeof label, size, kBlockLabels);
    label.text[kMapLabelTextSize - 1] = 0;
    const int column = label.column, row = label.row;
    // A free slot keeps its place in the list but its position is not looked at, since it belongs
    // to no label.
    if (label.IsUsed() && !IsInside(saved.header, column, row)) {
      reader.Refuse("ラベル " + std::to_string(i) + " の位置 " + Place(column, row) + " が地図の外です");
    }
  }
}

void ReadTrenches(KWTCSaveReader& reader, KWTCSavedGame& saved) {
  const std::int32_t size = reader.ReadRecordSize(kBlockTrenches, sizeof(KWTCTrench));
  // As with buildings, at most one trench per cell is accepted.
  const std::int32_t count = reader.ReadCount(kBlockTrenches, static_cast<std::int32_t>(saved.cells.size()), size);
  saved.trenches.resize(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    KWTCTrench& trench = saved.trenches[static_cast<std::size_t>(i)];
    reader.ReadRecord(&trench, sizeof trench, size, kBlockTrenches);
    const int column = trench.column, row = trench.row;
    if (!IsInside(saved.header, column, row)) {
      reader.Refuse("塹壕 " + std::to_string(i) + " の位置 " + Place(column, row) + " が地図の外です");
    }
  }
}

void ReadTurnStats(KWTCSaveReader& reader, KWTCSavedGame& saved) {
  const std::int32_t size = reader.ReadRecordSize(kBlockTurnStats, sizeof(KWTCTurnStats));
  const std::int32_t count = reader.ReadCount(kBlockTurnStats, kTurnStatsLimit, size);
  saved.turnStats.resize(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    reader.ReadRecord(&saved.turnStats[static_cast<std::size_t>(i)], sizeof(KWTCTurnStats), size, kBlockTurnStats);
  }
}

// The conversions of older versions, then the checks of a used troop.
void ConvertAndCheckTroop(KWTCSaveReader& reader, const KWTCSavedGame& saved, int country, int index,
                          KWTCTroopRecord& troop, const KWTCGameData& game) {
  // Runs for free slots too, as all conversions come before the IsSlotUsed test. The ammunition
  // array is cleared first so that entries beyond the two old ones start at 0 instead of keeping
  // whatever the old record had there.
  if (saved.version <= kOldAmmunitionLastVersion) {
    static_assert(sizeof troop.unused42 <= sizeof troop.ammunition);
    std::memset(troop.ammunition, 0, sizeof troop.ammunition);
    std::memcpy(troop.ammunition, troop.unused42, sizeof troop.unused42);
  }
  // Filled in before the clamp below, so that ClampExperience already finds a level value in the
  // record. A version 6 troop goes through both steps, one of versions 7-9 only through the clamp,
  // and one of version 10 through neither.
  if (saved.version < kLevelExperienceVersion) troop.levelExperience = troop.experience;
  if (saved.version < kClampedExperienceVersion) troop.ClampExperience(troop.experience);
  troop.name[kTroopNameSize - 1] = 0;
  // Free slots stay in the table so that each troop keeps its index, which garrisons refer to;
  // their remaining fields are not checked.
  if (!troop.IsSlotUsed()) return;

  const std::string name = "国 " + std::to_string(country) + " の部隊 " + std::to_string(index);
  const int weaponId = troop.weapon;
  // The weapon has to be known before GetWeapon is asked for it on the next line. The layer comes
  // from the game's own weapon data, not from the save.
  if (!game.HasWeapon(weaponId)) reader.Refuse(name + " の兵器 " + std::to_string(weaponId) + " がありません");
  const int layer = game.GetWeapon(weaponId).layer;
  if (layer < 0 || layer >= kCellLayerCount)
    reader.Refuse(name + " の層 " + std::to_string(layer) + " が正しくありません");
  const int armsSet = troop.armsSet;
  if (armsSet >= kArmsSetCount) reader.Refuse(name + " の兵装 " + std::to_string(armsSet) + " は 0-3 の範囲外です");
  const int column = troop.column, row = troop.row;
  if (!IsInside(saved.header, column, row)) reader.Refuse(name + " の位置 " + Place(column, row) + " が地図の外です");
}

// One record size serves all countries; then each country has its own count followed by its
// records. The count is of slots, free ones included, and its cap bounds the copy into the troop
// table during the takeover.
void ReadTroops(KWTCSaveReader& reader, KWTCSavedGame& saved, const KWTCGameData& game) {
  const std::int32_t size = reader.ReadRecordSize(kBlockTroops, sizeof(KWTCTroopRecord));
  for (int c = 0; c < kCountryCount; ++c) {
    const std::int32_t count = reader.ReadCount(kBlockTroops, kTroopSlotCount, size);
    std::vector<KWTCTroopRecord>& troops = saved.troops[c];
    troops.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      KWTCTroopRecord& troop = troops[static_cast<std::size_t>(i)];
      reader.ReadRecord(&troop, sizeof troop, size, kBlockTroops);
      ConvertAndCheckTroop(reader, saved, c, i, troop, game);
    }
  }
}

// Has to count exactly the countries that the sight loop in TakeOverSavedGame does not skip, or
// the bitmaps would be handed to the wrong countries.
int CountTakingPart(const KWTCCountry* countries) {
  int count = 0;
  for (int c = 0; c < kCountryCount; ++c) count += countries[c].participation != kCountryAbsent ? 1 : 0;
  return count;
}

void ReadSight(KWTCSaveReader& reader, KWTCSavedGame& saved, const KWTCGameData& game) {
  // Without the rule there is no sight block to read, and sightLayers stays 0, which tells the
  // takeover that there are no bitmaps.
  if (!game.IsFeatureOn(kRuleFogOfWar)) return;
  saved.sightLayers = game.IsFeatureOn(kRuleSixSightLayers) ? kSightLayerCount : 1;
  // The block's length is computed, not stored, so countries, map size and the two rules must
  // match those it was written with, or the blocks behind it no longer line up. Three countries on
  // a 100 × 80 map with one layer take 3 × 1 × 13 × 80 = 3120 bytes.
  const std::int64_t bytes = static_cast<std::int64_t>(CountTakingPart(saved.countries)) * saved.sightLayers *
                             SightRowBytes(saved.header.width) * saved.header.height;
  saved.sight.resize(static_cast<std::size_t>(bytes));
  reader.Read(saved.sight.data(), bytes, kBlockSight);
}

// The tests run from the newest form down, so each branch needs only its lower version bound.
void ReadProducibleLists(KWTCSaveReader& reader, KWTCSavedGame& saved) {
  const int version = saved.version;
  if (version >= kFullProducibleListVersion) {
    const std::int32_t size = reader.ReadRecordSize(kBlockLists, sizeof(KWTCProducibleList));
    for (KWTCProducibleList& list : saved.producibleLists) reader.ReadRecord(&list, sizeof list, size, kBlockLists);
  } else if (version >= kProducibleList240Version) {
    const std::int32_t size = reader.ReadRecordSize(kBlockLists, 240);
    for (KWTCProducibleList& list : saved.producibleLists) {
      // An old block is read into a buffer of its own and converted from there, as its layout is
      // not that of the list.
      std::uint8_t old[240];
      reader.ReadRecord(old, sizeof old, size, kBlockLists);
      list.Clear();
      ConvertOldProducibleList240(list, std::span<const std::uint8_t, 240>(old));
    }
  } else if (version >= kProducibleList60Version) {
    const std::int32_t size = reader.ReadRecordSize(kBlockLists, 60);
    for (KWTCProducibleList& list : saved.producibleLists) {
      std::uint8_t old[60];
      reader.ReadRecord(old, sizeof old, size, kBlockLists);
      list.Clear();
      ConvertOldProducibleList60(list, std::span<const std::uint8_t, 60>(old));
    }
  } else {
    // Version 1 lists are of no form the game still knows: skipped, and built again from the map.
    const std::int32_t size = reader.ReadRecordSize(kBlockLists, sizeof(KWTCProducibleList));
    reader.Skip(static_cast<std::int64_t>(size) * kCountryCount, kBlockLists);
    // Makes TakeOverSavedGame call BuildProducibleList instead of copying the lists, which remain
    // empty here.
    saved.producibleListsStored = false;
  }
}

}  // namespace

// Builds each known magic in turn and compares all 16 bytes, so head must hold at least that many;
// it need not be a terminated string.
int CheckSaveVersion(const void* head) {
  char magic[kSaveMagicSize];
  for (int version = 1; version <= kSaveVersionCount; ++version) {
    MakeSaveMagic(version, magic);
    if (std::memcmp(head, magic, kSaveMagicSize) == 0) return version;
  }
  return -1;
}

// Fills exactly 16 bytes and adds no terminator. The last two are the decimal digits of the
// version: 7 gives "07" and 10 gives "10".
void MakeSaveMagic(int version, char* head) {
  std::memcpy(head, "RADUDE00000000", 14);
  head[14] = static_cast<char>('0' + version / 10 % 10);
  head[15] = static_cast<char>('0' + version % 10);
}

// The version has to be known first, since it decides how the later blocks are laid out and
// whether ship names are present.
int ReadSaveHead(KWTCSaveReader& reader) {
  char head[kSaveMagicSize];
  reader.Read(head, sizeof head, kBlockHead);
  const int version = CheckSaveVersion(head);
  if (version < 0) reader.Refuse("セーブデータではないか、対応していない版です");
  return version;
}

void ReadSaveCampaign(KWTCSaveReader& reader, int version, KWTCCampaignData& campaign) {
  // The block is read into the current structure for every version; the older ones are then
  // converted in place.
  reader.ReadSizedBlock(&campaign, sizeof campaign, kBlockCampaign);
  if (version < kCampaignV6) {
    campaign.ConvertBeforeV6();
  } else if (version < kCampaignV8) {
    campaign.ConvertV6V7();
  }
}

// Saves written while a troop that left a building stayed named in its garrison hold slots naming troops that stand
// elsewhere. Such a slot, and a second one naming the same troop, is emptied; a stored troop that no garrison names
// then is taken into the building on its cell, or stands on its layer when that building has no room.
void RepairGarrisons(KWTCGameData& game) {
  // Holds (country, troop index) for each garrison slot kept by the first pass; the second pass
  // uses it to find stored troops that no slot names.
  std::set<std::pair<int, int>> named;
  for (KWTCBuilding& building : game.buildings) {
    for (KWTCGarrisonSlot& slot : building.garrison) {
      if (slot.country == 0) continue;
      const int country = slot.country - 1;
      const KWTCTroopRecord* troop = game.FindTroopRecord(country, slot.troop);
      // A slot is believed only if its troop exists, is in use, is marked as stored and stands on
      // the building's own cell.
      const bool inside = troop != nullptr && troop->IsSlotUsed() && troop->IsStored() &&
                          troop->column == building.column && troop->row == building.row;
      // The order of the two tests matters: a slot that fails the first never reaches the insert,
      // so it cannot claim a troop that a later, correct slot names. Among correct slots the first
      // keeps the troop, and insert reports the second as a duplicate.
      if (!inside || !named.insert({country, slot.troop}).second) slot = KWTCGarrisonSlot{};
    }
  }
  // Comes after the whole first pass, because slots emptied there may be the room a troop needs
  // here.
  for (int country = 0; country < kCountryCount; ++country) {
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      KWTCTroopRecord& troop = game.GetTroopRecord(country, index);
      if (!troop.IsOnMap() || !troop.IsStored() || troop.HasFlag(kTroopAboard | kTroopOffMap)) continue;
      if (named.contains({country, index})) continue;
      KWTCBuilding* building = game.FindBuildingAt(troop.column, troop.row);
      if (building == nullptr || !building->AddToGarrison(country, index, &game)) {
        // Dropping the stored flag keeps the troop on its cell, now outside, rather than leaving
        // it marked as inside a building that does not list it.
        troop.flags = static_cast<std::uint16_t>(troop.flags & ~kTroopStored);
      }
    }
  }
}

// The order of the calls is the order of the blocks in the file and cannot be changed. It also
// serves the checks: the header comes before everything measured by the map, the cells before the
// counts capped by them, and the countries before the sight bitmaps.
void ReadSavedGame(tqCFile& file, const char* fileName, const KWTCGameData& game, KWTCSavedGame& saved) {
  KWTCSaveReader reader(file, fileName);
  saved.version = ReadSaveHead(reader);
  reader.ReadSizedBlock(saved.text.get(), sizeof(KWTCMapText), kBlockText);
  TerminateMapTexts(*saved.text);
  reader.ReadSizedBlock(&saved.header, sizeof saved.header, kBlockHeader);
  CheckHeader(reader, saved.header);
  reader.ReadSizedBlock(saved.progress.get(), sizeof(KWTCGameProgress), kBlockProgress);
  saved.progress->CheckStored(reader.GetFileName());
  ReadSaveCampaign(reader, saved.version, *saved.campaign);

  const std::int32_t countrySize = reader.ReadRecordSize(kBlockCountries, sizeof(KWTCCountry));
  for (KWTCCountry& country : saved.countries)
    reader.ReadRecord(&country, sizeof country, countrySize, kBlockCountries);
  CheckCountries(reader, saved.countries, game);

  ReadCells(reader, saved, game);
  // The table reads directly from the file, so the reader first hands over the file at its own
  // position and then has to resume from where the table stopped. The ship names below work the
  // same way.
  saved.randomTable->Load(reader.FileAtPosition(), reader.GetFileName());
  reader.ContinueAfterFile();
  ReadBuildings(reader, saved);
  ReadLabels(reader, saved);
  ReadTrenches(reader, saved);
  ReadTurnStats(reader, saved);
  ReadTroops(reader, saved, game);
  // Older saves have no such block; reading one would consume the bytes of the blocks behind it.
  if (saved.version >= kShipNameUseVersion) {
    saved.shipNameUse.Load(reader.FileAtPosition(), reader.GetFileName());
    reader.ContinueAfterFile();
  }
  ReadSight(reader, saved, game);

  std::uint8_t scroll[4];
  reader.ReadSizedBlock(scroll, sizeof scroll, kBlockScroll);
  // Each word is stored low byte first and is signed: bytes 44 and 1 give 44 + 256 = 300, and two
  // bytes of 255 give -1.
  saved.scrollColumn = static_cast<std::int16_t>(scroll[0] | scroll[1] << 8);
  saved.scrollRow = static_cast<std::int16_t>(scroll[2] | scroll[3] << 8);

  ReadProducibleLists(reader, saved);
}

// A refused file leaves by the exception from ReadSavedGame, before this object has been touched,
// so a return always means true. The map file name changes only after the takeover; a null name
// becomes an empty one.
bool KWTCGameData::LoadGame(tqCFile& file, const char* fileName) {
  auto saved = std::make_unique<KWTCSavedGame>();
  ReadSavedGame(file, fileName, *this, *saved);
  TakeOverSavedGame(*saved);
  mapFile = fileName != nullptr ? fileName : "";
  return true;
}

void KWTCGameData::TakeOverSavedGame(KWTCSavedGame& saved) {
  // The route maps from the capitals are as large as the map they were made on.
  FreeSupplyDistanceCaches();
  *mapText = *saved.text;
  // Set early because later steps, such as the sight map and the redraw mask, take the map size
  // from here.
  mapHeader = saved.header;
  *progress = *saved.progress;
  *campaign = *saved.campaign;
  std::memcpy(countries, saved.countries, sizeof countries);

  // The three cell arrays are cleared to their full limit, not just to the new map's size, so
  // nothing of a larger previous map remains behind the cells copied in.
  std::memset(cells.get(), 0, sizeof(KWTCMapCell) * kMapCellLimit);
  std::memset(occupancy.get(), 0, sizeof(KWTCCellOccupancy) * kMapCellLimit);
  std::memset(cellMarks.get(), 0, sizeof(std::uint16_t) * kMapCellLimit);
  std::memcpy(cells.get(), saved.cells.data(), sizeof(KWTCMapCell) * saved.cells.size());
  InitCellsFromTerrain();
  // The map file's extra blocks are not saved; none of the previous map's may stay.
  mapBlock17.reset();
  mapBlock17Size = 0;
  mapBlock18.reset();
  mapBlock18Size = 0;

  randomTable = *saved.randomTable;

  buildings = std::move(saved.buildings);
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    // Stored as index + 1, so that the 0 left by the clearing above is never taken for building 0.
    // Moving the vector first is fine, as the indices stay the same.
    FindOccupancy(buildings[i].column, buildings[i].row)->building = static_cast<std::uint16_t>(i + 1);
  }
  // Each label back into its own slot, so that slot numbers (and the cells' label words) survive.
  ClearMapLabels();
  for (std::size_t i = 0; i < saved.labels.size(); ++i) mapLabels[i] = saved.labels[i];
  RegisterMapLabelsInCells();
  trenches = std::move(saved.trenches);
  turnStats = std::move(saved.turnStats);

  // The civilians are not saved: their table goes with the rest.
  ClearTroopTables();
  // The troops are copied and not moved, because the sizes of the staged tables are needed again
  // after the recount below.
  for (int c = 0; c < kCountryCount; ++c) {
    const std::vector<KWTCTroopRecord>& troops = saved.troops[c];
    if (!troops.empty())
      std::memcpy(troopTables[static_cast<std::size_t>(c)].get(), troops.data(),
                  sizeof(KWTCTroopRecord) * troops.size());
    troopCounts[c] = static_cast<std::int32_t>(troops.size());
  }

  if (saved.version >= kShipNameUseVersion) {
    shipNameUse = std::move(saved.shipNameUse);
  } else {
    // Without this an older save would go on with the ship names used in the previous game.
    shipNameUse.Clear();
  }

  sightMap = std::make_unique<KWTCSightMap>(*this);
  if (saved.sightLayers > 0) {
    const int width = mapHeader.width, height = mapHeader.height, rowBytes = SightRowBytes(width);
    // One pointer walks through all bitmaps in the order of the file: country, layer, row. An
    // absent country has no bitmap, so skipping it must not advance the pointer.
    const std::uint8_t* bits = saved.sight.data();
    for (int c = 0; c < kCountryCount; ++c) {
      if (countries[c].participation == kCountryAbsent) continue;
      for (int layer = 0; layer < saved.sightLayers; ++layer) {
        // Advancing by whole rows passes over the unused bits at the end of a row when the width
        // is not a multiple of 8.
        for (int row = 0; row < height; ++row, bits += rowBytes) {
          for (int column = 0; column < width; ++column) {
            // The lowest bit of a byte is its leftmost column: column 10 is bit 2 of byte 1.
            if ((bits[column / 8] >> (column % 8) & 1) != 0) sightMap->Set(c, column, row, layer);
          }
        }
      }
    }
  }
  detectionMap = std::make_unique<KWTCDetectionMap>();
  redrawMask = std::make_unique<KWTCMapBitMask>(mapHeader.width, mapHeader.height);
  redrawMask->Fill();

  scrollColumn = saved.scrollColumn;
  scrollRow = saved.scrollRow;

  for (int c = 0; c < kCountryCount; ++c) {
    if (saved.producibleListsStored) {
      producibleLists[c] = saved.producibleLists[c];
    } else {
      producibleLists[c].Clear();
      // An absent country, or one whose production type is unknown, is left with an empty list.
      if (countries[c].participation != kCountryAbsent && FindProductType(countries[c].productionType) != nullptr) {
        BuildProducibleList(c);
      }
    }
  }
  pendingChecks = 0;

  // Needs both buildings and troops in place, and runs before the recount so that the recount sees
  // the corrected garrisons and flags.
  RepairGarrisons(*this);
  RecountTroops(1);
  // The recount ends each table at its last used slot; the saved count may include free slots
  // behind it, which new troops must not take, so the game goes on exactly as it was saved.
  for (int c = 0; c < kCountryCount; ++c) troopCounts[c] = static_cast<std::int32_t>(saved.troops[c].size());
  // With the rule on, sight was restored from the bitmaps above; otherwise nothing was saved and
  // it has to be worked out from the loaded game.
  if (!IsFeatureOn(kRuleFogOfWar)) RecomputeSight();
  UpdateDetectionMarks();
  ClampTroopsToWeapons();
  UpdateAllBorderBits();
  ResolveUserMusicAnthems();
}

// A listed anthem is a position in the current music list, which may differ from the one at the
// time of saving. The name kept in the progress data is therefore looked up again and the number
// rewritten; a name that is no longer listed gives 0.
void KWTCGameData::ResolveUserMusicAnthems() {
  for (int c = 0; c < kCountryCount; ++c) {
    KWTCCountry& country = countries[c];
    // Numbers below 50 do not depend on the list and stay as saved, as do those of countries
    // absent or not in play.
    if (country.participation == kCountryAbsent || country.inPlayState != 1 || country.anthem < kFirstListedMusic) {
      continue;
    }
    const char* wanted = progress->userMusicNames[c];
    int anthem = 0;
    for (std::size_t i = 0; i < musicNames.size(); ++i) {
      // The anthem is a single byte, so only list entries 0 to 205 can be named: entry 3 gives 53,
      // entry 205 gives 255, and entry 206 would no longer fit.
      if (musicNames[i] == wanted && i + kFirstListedMusic <= 255) {
        anthem = kFirstListedMusic + static_cast<int>(i);
        break;
      }
    }
    country.anthem = static_cast<std::uint8_t>(anthem);
  }
}

// A path without a file returns false silently, while a file that fails to open or load shows its
// error first. The current game survives a refused file, as LoadGame changes nothing until reading
// has succeeded.
bool KWTCGameData::LoadGameFromFile(const char* path) {
  if (!FileExists(path)) return false;
  try {
    // Opened inside the try, so that a failure to open is reported like a damaged file and the
    // file object is gone before the message appears.
    tqCFile file(path, 0);
    return LoadGame(file, path);
  } catch (tqCError* error) {
    KWTCScreenPort* port = GetScreenPort();
    error->Show(port != nullptr ? port->GetMainWindow() : nullptr, nullptr);
    // The library throws errors as pointers to new objects, so the handler that ends their journey
    // has to delete them, and only after Show has used them.
    delete error;
    return false;
  }
}
