// The scenario map file reader: magic, directory, the checked read of every section and the blocks 17 and 18.
#include "model/scenario/scenario_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "model/game_state.h"
#include "model/troops/troop_record.h"
#include "model/weapons/product_type.h"
#include "platform/files.h"

namespace {

// MakeScenarioMagic copies these 14 characters without the NUL and fills bytes 14 and 15 itself.
constexpr char kMagicStem[] = "RADUDE00000000";  // then the version in two decimal digits

// The file's bytes with what the checks need to name the file.
struct MapImage {
  // Borrowed from the caller; it must stay valid as long as the image is used.
  const char* fileName;
  std::vector<std::uint8_t> bytes;
  // While this is 0, Entry answers every entry as absent.
  std::int32_t headerLength = 0;

  std::int64_t Size() const { return static_cast<std::int64_t>(bytes.size()); }
  // Entry k, or {0, 0, 0} when the stored header does not reach it.
  KWTCScenarioDirEntry Entry(int k) const {
    KWTCScenarioDirEntry entry{0, 0, 0};
    // The end of entry k, counted from the start of the file: entry 0 covers bytes 20-31 and entry
    // 4 bytes 68-79. The copy below relies on CheckDirectory having found that the header length
    // lies within the file.
    std::int64_t end = kScenarioHeadSize + 12 * static_cast<std::int64_t>(k + 1);
    if (k < 0 || k >= kScenarioEntryLimit || end > headerLength) return entry;
    std::memcpy(&entry, bytes.data() + end - 12, sizeof entry);
    return entry;
  }
};

[[noreturn]] void Refuse(const MapImage& image, const std::string& message) {
  // Errors are thrown as pointers to new objects, so whoever catches one must delete it.
  throw new tqCDataFileError(image.fileName, message);
}

std::string EntryName(int k) { return "項目 " + std::to_string(k); }

// Bytes an entry covers: blocks are one record, the record sections count records.
std::int64_t EntryExtent(int k, const KWTCScenarioDirEntry& entry) {
  bool records =
      k == kScenarioEntryCountries || (k >= kScenarioEntryCells && k < kScenarioEntryFirstTroops + kTroopTableCount);
  // Multiplied in 64 bits, so a huge size and count cannot wrap to a small extent. Cells of 18
  // bytes with a count of 600 cover 10800 bytes; for a single block the count is ignored.
  return records ? static_cast<std::int64_t>(entry.size) * entry.count : entry.size;
}

void CheckDirectory(const MapImage& image) {
  // Must pass before the first Entry call, which trusts the header length when it copies from the
  // bytes.
  if (image.headerLength < kScenarioHeadSize || image.headerLength > kScenarioHeaderLimit ||
      image.headerLength > image.Size()) {
    Refuse(image, "ヘッダ長 " + std::to_string(image.headerLength) + " が不正です（20-368、ファイル長 " +
                      std::to_string(image.Size()) + "）");
  }
  // Entries the header does not reach come back as zeros and pass, so a shorter directory is
  // valid.
  for (int k = 0; k < kScenarioEntryLimit; ++k) {
    KWTCScenarioDirEntry entry = image.Entry(k);
    std::int32_t offset = entry.offset, size = entry.size, count = entry.count;
    if (offset < 0 || size < 0 || count < 0) {
      Refuse(image, EntryName(k) + " の位置・大きさ・個数が負です");
    }
    std::int64_t extent = EntryExtent(k, entry);
    // An entry with no bytes may have any offset that is not negative, since nothing is copied
    // from it. The sum is 64-bit, and a section may end exactly at the end of the file.
    if (extent > 0 && offset + extent > image.Size()) {
      Refuse(image, EntryName(k) + " (位置 " + std::to_string(offset) + "、" + std::to_string(extent) +
                        " バイト) がファイルの外に出ます（ファイル長 " + std::to_string(image.Size()) + "）");
    }
  }
}

// Checks an entry's record size and count against the record and the limit.
void CheckRecords(const MapImage& image, int k, std::size_t recordSize, std::int32_t countLimit) {
  KWTCScenarioDirEntry entry = image.Entry(k);
  std::int32_t size = entry.size, count = entry.count;
  // Only a longer record is refused. A shorter one is accepted, and the fields it lacks stay zero.
  // The cast relies on CheckDirectory having refused negative sizes.
  if (static_cast<std::size_t>(size) > recordSize) {
    Refuse(image, EntryName(k) + " のレコード長 " + std::to_string(size) + " が " + std::to_string(recordSize) +
                      " を超えます");
  }
  if (count > countLimit) {
    Refuse(image, EntryName(k) + " のレコード数 " + std::to_string(count) + " が " + std::to_string(countLimit) +
                      " を超えます");
  }
}

// Reads the entry's records, each into a record of recordSize bytes that the caller zero-filled.
// Answers the count read.
int ReadRecords(const MapImage& image, int k, void* destination, std::size_t recordSize, std::int32_t countLimit) {
  CheckRecords(image, k, recordSize, countLimit);
  KWTCScenarioDirEntry entry = image.Entry(k);
  auto* out = static_cast<std::uint8_t*>(destination);
  for (std::int32_t i = 0; i < entry.count; ++i) {
    // With record size 0 the records stay zero but still count. Source and destination advance by
    // different steps: with 12-byte file records and 18-byte game records, record 2 goes from byte
    // 24 of the section to byte 36 of the destination.
    if (entry.size > 0) {
      std::memcpy(out + static_cast<std::size_t>(i) * recordSize,
                  image.bytes.data() + entry.offset + static_cast<std::int64_t>(i) * entry.size,
                  static_cast<std::size_t>(entry.size));
    }
  }
  return entry.count;
}

// One block of the entry's record size into a zero-filled record.
void ReadBlock(const MapImage& image, int k, void* destination, std::size_t recordSize) {
  // The count has no meaning for a single block, so any count passes. An absent entry leaves the
  // destination as zeros; for the map header, CheckHeader then refuses the width 0.
  CheckRecords(image, k, recordSize, INT32_MAX);
  KWTCScenarioDirEntry entry = image.Entry(k);
  if (entry.size > 0) {
    std::memcpy(destination, image.bytes.data() + entry.offset, static_cast<std::size_t>(entry.size));
  }
}

// The start slot is one of the six times of day and the date is a real one: the start hour is the
// hour at which the slot begins (3, 7, ... 23), and the calendar's sums need a month 1-12 and a day
// within it.
void CheckHeader(const MapImage& image, const KWTCMapHeader& header) {
  int width = header.width, height = header.height;
  if (width < 1 || width > kMaxMapSize || height < 1 || height > kMaxMapSize) {
    Refuse(image, "地図の大きさ " + std::to_string(width) + "×" + std::to_string(height) + " は 1-128 の範囲外です");
  }
  int slot = header.startTimeSlot;
  if (slot >= kTimeSlotCount) Refuse(image, "開始時間帯 " + std::to_string(slot) + " は 0-5 の範囲外です");
  KWTCGameDate date{};
  // The date is set to the first of the month only to learn the month's length; the file's own day
  // is compared with that length below.
  date.Set(header.startYear, header.startMonth, 1, 0);
  int month = header.startMonth, day = header.startDay;
  // The month is tested first, so the month length is asked for only when the month is 1-12.
  // February 30 fails at the last test.
  if (month < 1 || month > 12 || day < 1 || day > date.GetDaysInMonth()) {
    Refuse(image, "開始日 " + std::to_string(+header.startYear) + "/" + std::to_string(month) + "/" +
                      std::to_string(day) + " は暦にありません");
  }
}

std::string CellName(int index, int width) {
  // Cells are stored row by row: index 65 on a map 30 wide is (5, 2).
  return "セル (" + std::to_string(index % width) + ", " + std::to_string(index / width) + ")";
}

void CheckCells(const MapImage& image, const KWTCMapHeader& header, KWTCScenarioCell* cells, int count, int version,
                const KWTCGameState& game) {
  int width = header.width, height = header.height;
  // The count must match exactly, because the conversion later walks width × height cells without
  // looking at the count again.
  if (count != width * height) {
    Refuse(image, "セル数 " + std::to_string(count) + " が地図の大きさ " + std::to_string(width) + "×" +
                      std::to_string(height) + " と合いません");
  }
  for (int i = 0; i < count; ++i) {
    KWTCScenarioCell& cell = cells[i];
    int terrain = cell.terrain, owner = cell.owner, territory = cell.territory;
    // The terrain is checked as the file gives it, before FixScenarioCellTerrain replaces rivers
    // with land.
    if (FindTerrainRecord(game.terrains, terrain) == nullptr) {
      Refuse(image, CellName(i, width) + " の地形 " + std::to_string(terrain) + " がありません");
    }
    // Both are country + 1 with 0 for none, so 8, meaning country 7, is the highest value
    // accepted.
    if (owner > kScenarioCountryCount || territory > kScenarioCountryCount) {
      Refuse(image, CellName(i, width) + " の所有国 " + std::to_string(owner) + "・領土 " + std::to_string(territory) +
                        " が国 0-7 の範囲外です");
    }
    // Changes the cell in place, so the targets receive the corrected terrain and tile.
    FixScenarioCellTerrain(cell, version, game);
  }
}

void CheckLabels(const MapImage& image, const KWTCMapHeader& header, KWTCMapLabel* labels) {
  for (int i = 0; i < kMapLabelCount; ++i) {
    KWTCMapLabel& label = labels[i];
    // Done for unused slots too, since the whole label array is handed over.
    label.text[kMapLabelTextSize - 1] = 0;
    if (!label.IsUsed()) continue;
    int column = label.column, row = label.row;
    if (column >= header.width || row >= header.height) {
      Refuse(image, "ラベル " + std::to_string(i) + " の位置 (" + std::to_string(column) + ", " + std::to_string(row) +
                        ") が地図の外です");
    }
  }
}

// Troop number and level experience as a fresh map sets them; the strengths of machines the weapon
// does not have are cleared before the full-machine count is taken, so that count never exceeds
// the weapon's machines.
void CheckTroops(const MapImage& image, const KWTCMapHeader& header, int country, KWTCTroopRecord* troops, int count,
                 const KWTCGameState& game) {
  for (int i = 0; i < count; ++i) {
    KWTCTroopRecord& troop = troops[i];
    troop.name[kTroopNameSize - 1] = 0;
    // Numbers follow the slot, used or not: slot 0 is troop 1.
    troop.troopNumber = static_cast<std::uint16_t>(i + 1);
    troop.levelExperience = troop.experience;
    if (!troop.IsSlotUsed()) continue;
    std::string name = "国 " + std::to_string(country) + " の部隊 " + std::to_string(i);
    int weaponId = troop.weapon;
    // The weapon must be known to exist before its record is fetched on the next line.
    if (!game.HasWeapon(weaponId)) Refuse(image, name + " の兵器 " + std::to_string(weaponId) + " がありません");
    const KWTCWeapon& weapon = game.GetWeapon(weaponId);
    int layer = weapon.layer, machines = weapon.machines, armsSet = troop.armsSet;
    if (layer >= kLayerCount) Refuse(image, name + " の層 " + std::to_string(layer) + " は 0-5 の範囲外です");
    if (armsSet >= kArmsSetCount) Refuse(image, name + " の兵装 " + std::to_string(armsSet) + " は 0-3 の範囲外です");
    int column = troop.column, row = troop.row;
    if (column >= header.width || row >= header.height) {
      Refuse(image, name + " の位置 (" + std::to_string(column) + ", " + std::to_string(row) + ") が地図の外です");
    }
    // Keeps the clearing loop and the machine count within the strengths array, whatever the
    // weapon record says.
    if (machines > kMaxMachines) machines = kMaxMachines;
    for (int m = machines; m < kMaxMachines; ++m) troop.strengths[m] = 0;
    int live = troop.CountUnits();
    // A troop with no live machine gets the weapon's full number: for a weapon of 4 machines, 3
    // live ones give 3 and none gives 4.
    troop.fullMachines = static_cast<std::uint8_t>(live > 0 ? live : machines);
  }
}

}  // namespace

// Builds the magic of each version in turn and compares all 16 bytes, so a version 7 or any other
// stem gives -1. The caller must supply at least 16 readable bytes.
int CheckScenarioMagic(const void* head) {
  const char* bytes = static_cast<const char*>(head);
  char magic[kScenarioMagicSize];
  for (int version = 1; version <= kScenarioVersionCount; ++version) {
    MakeScenarioMagic(version, magic);
    if (std::memcmp(bytes, magic, kScenarioMagicSize) == 0) return version;
  }
  return -1;
}

void MakeScenarioMagic(int version, char* head) {
  std::memcpy(head, kMagicStem, 14);
  // Two decimal digits: version 6 ends in "06". No NUL follows, so the result must be handled as
  // 16 bytes and not as a string.
  head[14] = static_cast<char>('0' + version / 10 % 10);
  head[15] = static_cast<char>('0' + version % 10);
}

void CheckScenarioMark(const char* path) {
  tqCFile file(path, 0);
  const std::int64_t size = file.GetSize();
  if (size == 0) throw new tqCDataFileError(path, "ファイルが空です");
  // Ensures that the read below can fill the whole magic.
  if (size < kScenarioMagicSize) {
    throw new tqCDataFileError(path, "ファイルが短すぎます（" + std::to_string(size) + " バイト、地図の識別子の" +
                                         std::to_string(kScenarioMagicSize) + "バイトがありません）");
  }
  std::uint8_t head[kScenarioMagicSize] = {};
  file.Read(head, kScenarioMagicSize);
  if (CheckScenarioMagic(head) < 0) throw new tqCDataFileError(path, "地図ファイルの識別子がありません");
}

KWTCScenarioFileReader::KWTCScenarioFileReader(const KWTCGameState* game)
    : game_(game),
      rawCountries_(std::make_unique<KWTCScenarioCountry[]>(kScenarioCountryCount)),
      rawCells_(std::make_unique<KWTCScenarioCell[]>(kMapCellLimit)) {}

KWTCScenarioFileReader::KWTCScenarioFileReader(const KWTCScenarioLoadRequest& request, const KWTCGameState* game)
    : KWTCScenarioFileReader(game) {
  // The request is copied but its pointers are not followed here, so the destinations must live
  // until Load has finished.
  request_ = request;
}

KWTCScenarioFileReader::~KWTCScenarioFileReader() = default;

// Saves the memory once the cells are converted. GetRawCells answers null until the next Load
// makes the buffer again.
void KWTCScenarioFileReader::FreeCells() { rawCells_.reset(); }

// Reads the whole file into memory, then checks it in dependency order: magic, header length and
// directory first, then the map header, whose size the cell, label and troop checks need. Each
// section goes into a local buffer, and the copies to the targets come last, after the final check
// that can throw.
int KWTCScenarioFileReader::ReadSections(const char* path) {
  // Looked up on each call, so a reader made without a game uses the program's game as it is at
  // the time of reading.
  const KWTCGameState* game = game_ != nullptr ? game_ : GetGameState();
  MapImage image;
  image.fileName = path;
  try {
    tqCFile file(path, 0);
    std::int64_t size = file.GetSize();
    // Tested before the resize, so the size of the file cannot force a huge allocation, and the
    // size fits the DWORD of the read.
    if (size > kScenarioFileSizeLimit) {
      throw new tqCDataFileError(path, "ファイル長 " + std::to_string(size) + " は地図として大きすぎます");
    }
    image.bytes.resize(static_cast<std::size_t>(size));
    if (size > 0) file.Read(image.bytes.data(), static_cast<DWORD>(size));
  } catch (tqCFileError* error) {
    // The caught object belongs to this handler. The answer 0 carries no reason; CheckScenarioMark
    // is the call that gives one.
    delete error;
    return 0;
  }
  // CheckScenarioMagic compares 16 bytes, so a shorter file has to leave here.
  if (image.Size() < kScenarioMagicSize) return 0;
  int version = CheckScenarioMagic(image.bytes.data());
  if (version < 0) return 0;
  // From here on the file has claimed to be a map, so faults throw instead of answering 0. Bytes
  // 16-19 must exist for the header length read next.
  if (image.Size() < kScenarioHeadSize) Refuse(image, "ファイルがヘッダの途中で終わります");
  std::memcpy(&image.headerLength, image.bytes.data() + kScenarioMagicSize, 4);
  CheckDirectory(image);
  // The country, cell and troop checks below use the game's tables without testing the pointer.
  if (game == nullptr) Refuse(image, "地形と兵器のデータが読まれていません");

  // Every section into the reader's own records; the targets see them only after all checks.
  auto text = std::make_unique<KWTCMapText>();
  ReadBlock(image, kScenarioEntryText, text.get(), sizeof(KWTCMapText));
  TerminateMapTexts(*text);

  KWTCMapHeader header{};
  ReadBlock(image, kScenarioEntryHeader, &header, sizeof header);
  header.mapName[sizeof header.mapName - 1] = 0;
  CheckHeader(image, header);

  auto countries = std::make_unique<KWTCScenarioCountry[]>(kScenarioCountryCount);
  ReadRecords(image, kScenarioEntryCountries, countries.get(), sizeof(KWTCScenarioCountry), kScenarioCountryCount);
  for (int i = 0; i < kScenarioCountryCount; ++i) {
    KWTCScenarioCountry& country = countries[i];
    country.name[sizeof country.name - 1] = 0;
    // An unknown production type falls back to type 0. This comes before the next line, so a
    // country that takes part requires the corrected type.
    if (country.productionType >= game->GetProductTypeCount()) country.productionType = 0;
    if (country.participation != kCountryAbsent) game->RequireProductType(country.productionType, path);
  }

  auto cells = std::make_unique<KWTCScenarioCell[]>(kMapCellLimit);
  int cellCount = ReadRecords(image, kScenarioEntryCells, cells.get(), sizeof(KWTCScenarioCell), kMapCellLimit);
  // Uses the header's size, so CheckHeader must already have accepted it.
  CheckCells(image, header, cells.get(), cellCount, version, *game);

  auto labels = std::make_unique<KWTCMapLabel[]>(kMapLabelCount);
  ReadRecords(image, kScenarioEntryLabels, labels.get(), sizeof(KWTCMapLabel), kMapLabelCount);
  CheckLabels(image, header, labels.get());

  std::vector<std::unique_ptr<KWTCTroopRecord[]>> troops(kTroopTableCount);
  int troopCounts[kTroopTableCount] = {};
  for (int c = 0; c < kTroopTableCount; ++c) {
    troops[c] = std::make_unique<KWTCTroopRecord[]>(kTroopSlotCount);
    troopCounts[c] =
        ReadRecords(image, kScenarioEntryFirstTroops + c, troops[c].get(), sizeof(KWTCTroopRecord), kTroopSlotCount);
    // The tables include the civilians' one, which has no country record, so this loop runs past
    // the eight countries.
    CheckTroops(image, header, c, troops[c].get(), troopCounts[c], *game);
  }

  // The whole file is sound: hand it over.
  if (targets_.mapText != nullptr) *targets_.mapText = *text;
  if (targets_.header != nullptr) *targets_.header = header;
  // Kept even when no header target is set, because Load converts the cells by this size.
  header_ = header;
  if (targets_.countries != nullptr) {
    std::memcpy(targets_.countries, countries.get(), sizeof(KWTCScenarioCountry) * kScenarioCountryCount);
  }
  // Copies the full grid limit, so the target must have that room, and its cells past the map's
  // own are overwritten with zeros.
  if (targets_.cells != nullptr) std::memcpy(targets_.cells, cells.get(), sizeof(KWTCScenarioCell) * kMapCellLimit);
  if (targets_.labels != nullptr) std::memcpy(targets_.labels, labels.get(), sizeof(KWTCMapLabel) * kMapLabelCount);
  for (int c = 0; c < kTroopTableCount; ++c) {
    // Only the troops read are copied. Slots past the count keep what the caller had in them,
    // unlike the cells and labels, which are overwritten to their limit.
    if (targets_.troops[c] != nullptr && troopCounts[c] > 0) {
      std::memcpy(targets_.troops[c], troops[c].get(),
                  sizeof(KWTCTroopRecord) * static_cast<std::size_t>(troopCounts[c]));
    }
  }
  // Set in the reader's own copy of the targets, so callers find it through GetTargets and not in
  // the struct they passed.
  targets_.version = version;
  return 1;
}

void KWTCScenarioFileReader::BuildParams(const KWTCScenarioLoadRequest& request, KWTCScenarioTargets& targets) const {
  targets = KWTCScenarioTargets{};
  targets.mapText = request.mapText;
  targets.header = request.header;
  targets.countries = request.countries != nullptr ? rawCountries_.get() : nullptr;
  // One file cell feeds both grids, so asking for either of them needs the raw cells.
  targets.cells = request.cells != nullptr || request.occupancy != nullptr ? rawCells_.get() : nullptr;
  targets.labels = request.labels;
  for (int c = 0; c < kTroopTableCount; ++c) targets.troops[c] = request.troops[c];
}

bool KWTCScenarioFileReader::Load(const char* path) {
  // FreeCells may have dropped the buffer. It must exist before BuildParams takes its address.
  if (rawCells_ == nullptr) rawCells_ = std::make_unique<KWTCScenarioCell[]>(kMapCellLimit);
  KWTCScenarioTargets targets;
  BuildParams(request_, targets);
  SetTargets(targets);
  if (ReadSections(path) == 0) return false;
  // The blocks are read from the file again, only after ReadSections has accepted it. The buffer
  // passes to the caller and replaces the one held there; an absent block gives null and size 0.
  if (request_.block17 != nullptr) {
    std::int32_t size = 0;
    *request_.block17 = ReadScenarioBlock(path, kScenarioEntryBlock17, size);
    if (request_.block17Size != nullptr) *request_.block17Size = size;
  }
  if (request_.block18 != nullptr) {
    std::int32_t size = 0;
    *request_.block18 = ReadScenarioBlock(path, kScenarioEntryBlock18, size);
    if (request_.block18Size != nullptr) *request_.block18Size = size;
  }
  // The raw countries are passed only when requested, since otherwise ReadSections did not fill
  // them. The raw cells can go in regardless: with both grids null the conversion returns before
  // reading them.
  ConvertScenarioCountriesAndCells(request_.countries != nullptr ? rawCountries_.get() : nullptr, rawCells_.get(),
                                   header_, request_.countries, request_.cells, request_.occupancy);
  return true;
}

std::unique_ptr<std::uint8_t[]> ReadScenarioBlock(const char* path, int entry, std::int32_t& size) {
  // Set first, so each early return below answers null together with size 0.
  size = 0;
  if (entry < 0 || entry >= kScenarioEntryLimit) return nullptr;
  try {
    tqCFile file(path, 0);
    std::int64_t fileSize = file.GetSize();
    std::uint8_t head[kScenarioHeadSize] = {};
    if (fileSize < kScenarioHeadSize) return nullptr;
    file.Read(head, kScenarioHeadSize);
    if (CheckScenarioMagic(head) < 0) return nullptr;
    std::int32_t headerLength = 0;
    std::memcpy(&headerLength, head + kScenarioMagicSize, 4);
    // The same limits as in CheckDirectory, repeated because this function reads the file on its
    // own and may be called without ReadSections.
    if (headerLength < kScenarioHeadSize || headerLength > kScenarioHeaderLimit || headerLength > fileSize) {
      throw new tqCDataFileError(path, "ヘッダ長 " + std::to_string(headerLength) + " が不正です");
    }
    // The entry must lie wholly inside the header: entry 17 ends at byte 236, so a header of 224
    // bytes does not have it.
    if (kScenarioHeadSize + 12 * (entry + 1) > headerLength) return nullptr;
    KWTCScenarioDirEntry record{};
    file.Seek(kScenarioHeadSize + 12 * entry, FILE_BEGIN);
    file.Read(&record, sizeof record);
    std::int32_t offset = record.offset, blockSize = record.size;
    if (blockSize < 1) return nullptr;
    // Widened to 64 bits, so a large offset plus a large size cannot wrap and pass.
    if (offset < 0 || offset + static_cast<std::int64_t>(blockSize) > fileSize) {
      throw new tqCDataFileError(path, EntryName(entry) + " がファイルの外に出ます");
    }
    auto buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(blockSize));
    file.Seek(offset, FILE_BEGIN);
    file.Read(buffer.get(), static_cast<DWORD>(blockSize));
    // Set only after the read has succeeded, so the size always belongs to a filled buffer.
    size = blockSize;
    return buffer;
  } catch (tqCFileError* error) {
    // The error is shown here and not passed on, so to the caller a failed read looks the same as
    // an absent block.
    error->Show(nullptr, nullptr);
    delete error;
    size = 0;
    return nullptr;
  }
}
