// Terrain kinds of land.dat: the name tables, the terrain of a cell and the loader.
#include "model/map/terrain.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/text_file_reader.h"
#include "platform/sjis.h"

const std::array<const char*, kTerrainCount> kTerrainNames = {
    "空白", "平地",         "藪",     "林",     "森",     "密林",     "砂漠",     "砂浜",     "荒地", "丘陵",
    "砂丘", "山",           "山岳",   "湿地",   "河川",   "深河川",   "湖",       "雪原",     "雪藪", "雪林",
    "雪森", "雪荒地",       "雪丘",   "雪山",   "雪山岳", "凍結湿地", "凍結河川", "凍結湖",   "浅瀬", "浅い海",
    "海",   "首都",         "大都市", "中都市", "小都市", "空軍基地", "空港",     "陸軍基地", "工場", "海軍基地",
    "港",   "レーダー基地", "要塞",   "橋",     "鉄橋",   "塹壕",     "市街地",   "道路",     "線路",
};

const std::array<const char*, kTerrainCategoryCount> kTerrainCategoryNames = {
    "基本地形", "河川", "深い河", "凍結河川", "雪原",   "浅瀬",     "海",     "塹壕", "荒地",
    "道路",     "線路", "建物",   "首都",     "大都市", "中都市",   "小都市", "空港", "港",
    "工場",     "基地", "橋",     "鉄橋",     "油田",   "兵器工場", "要塞",
};

namespace {

template <std::size_t N>
int FindName(const std::array<const char*, N>& names, const char* text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (std::strcmp(names[i], text) == 0) return static_cast<int>(i);
  }
  return 0;
}

// Numbers are read as atoi reads them and kept in the field's width (300 in a byte is 44).
long Number(const char* field) { return std::strtol(field, nullptr, 10); }
std::uint8_t Byte(const char* field) { return static_cast<std::uint8_t>(Number(field)); }
std::uint16_t Word(const char* field) { return static_cast<std::uint16_t>(Number(field)); }

// Five class columns from the first: bit i when column first + i begins with the flag mark.
std::uint16_t ClassMask(const std::vector<char*>& fields, int first) {
  std::uint16_t mask = 0;
  for (int i = 0; i < 5; ++i) {
    if (FieldStartsWithFlag(fields[first + i])) mask |= static_cast<std::uint16_t>(1u << i);
  }
  return mask;
}

KWTCTerrain ReadTerrain(const std::vector<char*>& fields, std::size_t id) {
  KWTCTerrain terrain{};
  terrain.id = static_cast<std::uint8_t>(id);
  platform::CopySjisField(terrain.name, sizeof terrain.name, fields[0]);
  terrain.value1 = Byte(fields[1]);
  terrain.category = static_cast<std::uint8_t>(FindTerrainCategory(fields[2]));
  for (int type = 0; type < kMoveTypeCount; ++type) {
    terrain.moveCosts[type] = Byte(fields[3 + type]);
    terrain.terrainEffects[type] = Byte(fields[25 + type]);
  }
  terrain.durability = Byte(fields[47]);
  terrain.reinforcementValue = Byte(fields[48]);
  terrain.occupationValue = Byte(fields[49]);
  terrain.admitMask = ClassMask(fields, 50);
  terrain.storeMask = ClassMask(fields, 55);
  terrain.refitMask = ClassMask(fields, 60);
  terrain.fourthMask = terrain.refitMask;
  terrain.fifthMask = ClassMask(fields, 65);
  for (int layer = 0; layer < kTerrainLayerCount; ++layer) terrain.layerValues[layer] = Byte(fields[70 + layer]);
  // A building has only this many garrison slots; a larger count would let troops past them.
  std::uint8_t capacity = Byte(fields[76]);
  terrain.garrisonCapacity = capacity > kMaxGarrisonCapacity ? kMaxGarrisonCapacity : capacity;
  terrain.moneyIncome = Word(fields[77]);
  terrain.fuelIncome = Word(fields[78]);
  terrain.minimapColor = Word(fields[79]);
  terrain.tile = Word(fields[80]);
  // Columns 81-88 give bits 0-7, except column 84: bit 3 stays clear.
  for (int bit = 0; bit < 8; ++bit) {
    if (bit == 3) continue;
    if (FieldIsFlag(fields[81 + bit])) terrain.flags |= static_cast<std::uint8_t>(1u << bit);
  }
  terrain.link1Threshold = Byte(fields[89]);
  terrain.link1 = static_cast<std::uint8_t>(FindTerrainByName(fields[90]));
  terrain.link2Threshold = Byte(fields[91]);
  terrain.link2 = static_cast<std::uint8_t>(FindTerrainByName(fields[92]));
  return terrain;
}

}  // namespace

int FindTerrainCategory(const char* text) { return FindName(kTerrainCategoryNames, text); }

int FindTerrainByName(const char* text) { return FindName(kTerrainNames, text); }

void KWTCGameState::LoadTerrain() {
  std::string path;
  MakeDataPath(path, "land.dat", kDataPathProgramToo);
  if (!FileExists(path.c_str())) ReportMissingDataFile("地形データ land.dat が見つかりません");

  // Filled aside, so that a damaged file leaves no half-read table behind.
  std::vector<KWTCTerrain> loaded;
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, kTextLineSize);
    std::vector<char*> fields;
    SplitCsvLine(line, fields);
    if (fields[0][0] == '\0') continue;
    RequireFields(reader, fields, kLandFieldCount);
    loaded.push_back(ReadTerrain(fields, loaded.size()));
  }
  reader.Free();

  // The rules and the windows name terrains 0-48 by id (rivers 14, 15 and 26, the bridge 43).
  if (loaded.size() < static_cast<std::size_t>(kTerrainCount)) {
    throw new tqCDataFileError(path.c_str(), "地形が" + std::to_string(loaded.size()) + "個しかありません（" +
                                                 std::to_string(kTerrainCount) + "個必要です）");
  }
  terrains = std::move(loaded);
  bridgeTile = terrains[kTerrainBridge].tile;
}
