// The summary of a save for the save and load dialogs: header, progress, campaign, camps and minimap cells.
#include <cstring>
#include <string>

#include "lib/error.h"
#include "lib/file.h"
#include "model/game_data.h"
#include "model/saves/save_file.h"
#include "model/saves/save_reader.h"
#include "model/ui/screen_port.h"

namespace {

// Walks a save block by block in its stored order and fills the parts of a summary the caller gave
// destinations for. Unwanted blocks before the countries are stepped over by their stored size,
// since each block is found only by passing the one before it. The map header is read even when
// nobody asked for it, because the minimap needs its width and height. Refusals travel as thrown
// error pointers up to ReadSaveSummary, which shows and deletes them. By then the summary may be
// partly filled.
constexpr char kBlockText[] = "地図テキスト";
constexpr char kBlockHeader[] = "地図ヘッダ";
constexpr char kBlockProgress[] = "進行状況";
constexpr char kBlockCountries[] = "国";
constexpr char kBlockCells[] = "セル";
constexpr char kBlockBuildings[] = "建物";

// A sized block read into the destination, or stepped over without one.
void ReadOrSkip(KWTCSaveReader& reader, void* destination, std::size_t recordSize, const char* block) {
  const std::int32_t size = reader.ReadRecordSize(block, recordSize);
  if (destination != nullptr) {
    reader.ReadRecord(destination, recordSize, size, block);
  } else {
    reader.Skip(size, block);
  }
}

void ReadCountries(KWTCSaveReader& reader, KWTCSaveSummary& summary) {
  // One stored size serves all the country records that follow.
  const std::int32_t size = reader.ReadRecordSize(kBlockCountries, sizeof(KWTCCountry));
  summary.takingPartCount = summary.inPlayCount = 0;
  summary.takingPartMask = summary.inPlayMask = 0;
  for (int c = 0; c < kCountryCount; ++c) {
    KWTCCountry country;
    reader.ReadRecord(&country, sizeof country, size, kBlockCountries);
    // The record has been read by now, so leaving the loop early keeps the reader at the next
    // country. Countries 0 and 2 taking part give the mask 5.
    if (country.participation == kCountryAbsent) continue;
    ++summary.takingPartCount;
    summary.takingPartMask = static_cast<std::uint8_t>(summary.takingPartMask | 1u << c);
    // Reached only by countries taking part, so inPlayMask is always a subset of takingPartMask.
    if (country.inPlayState != 1) continue;
    ++summary.inPlayCount;
    summary.inPlayMask = static_cast<std::uint8_t>(summary.inPlayMask | 1u << c);
  }
}

void ReadMinimap(KWTCSaveReader& reader, const KWTCMapHeader& header, std::vector<KWTCSaveSummaryCell>& cells) {
  const int width = header.width, height = header.height;
  // Checked before the two are multiplied, since the product sizes the cell buffer and limits the
  // building count.
  if (width < 1 || width > kMaxMapSize || height < 1 || height > kMaxMapSize) {
    reader.Refuse("地図の大きさ " + std::to_string(width) + "×" + std::to_string(height) + " は 1-128 の範囲外です");
  }
  const std::int32_t size = reader.ReadRecordSize(kBlockCells, sizeof(KWTCMapCell));
  const int count = width * height;
  if (static_cast<std::int64_t>(count) * size > reader.GetBytesLeft()) {
    reader.Refuse(std::string(kBlockCells) + " の途中でファイルが終わっています");
  }
  // Filled apart and moved out at the end, so a refusal midway leaves the caller's cells as they
  // were.
  std::vector<KWTCSaveSummaryCell> read(static_cast<std::size_t>(count));
  for (KWTCSaveSummaryCell& out : read) {
    KWTCMapCell cell;
    reader.ReadRecord(&cell, sizeof cell, size, kBlockCells);
    out.terrain = cell.terrain;
    out.roadSides = cell.roadSides;
    out.tile = cell.tile;
    out.river = static_cast<std::uint8_t>(cell.riverWord & 0xFF);
    out.buildingOwner = 0;
  }

  KWTCRandomTable table;
  // The random table lies between cells and buildings and is passed by its own code, working on
  // the file itself. The file must be placed first and the reader's position taken back
  // afterwards, or the building size would be read from the wrong place.
  table.Skip(reader.FileAtPosition(), reader.GetFileName());
  reader.ContinueAfterFile();

  const std::int32_t buildingSize = reader.ReadRecordSize(kBlockBuildings, sizeof(KWTCBuilding));
  // The cell count is the limit: a map cannot store more buildings than it has cells.
  const std::int32_t buildingCount = reader.ReadCount(kBlockBuildings, count, buildingSize);
  for (std::int32_t i = 0; i < buildingCount; ++i) {
    KWTCBuilding building;
    reader.ReadRecord(&building, sizeof building, buildingSize, kBlockBuildings);
    const int column = building.column, row = building.row;
    if (column < 0 || column >= width || row < 0 || row >= height) {
      reader.Refuse("建物 " + std::to_string(i) + " の位置 (" + std::to_string(column) + ", " + std::to_string(row) +
                    ") が地図の外です");
    }
    // On a map 40 wide, column 5 of row 2 is cell 85. Should two buildings name one cell, the
    // later one's owner stays.
    read[static_cast<std::size_t>(row * width + column)].buildingOwner = building.owner;
  }
  cells = std::move(read);
}

}  // namespace

bool KWTCGameData::ReadSaveSummaryFromFile(tqCFile& file, const char* fileName, KWTCSaveSummary& summary) {
  KWTCSaveReader reader(file, fileName);
  const int version = ReadSaveHead(reader);
  ReadOrSkip(reader, nullptr, sizeof(KWTCMapText), kBlockText);
  KWTCMapHeader header{};
  ReadOrSkip(reader, &header, sizeof header, kBlockHeader);
  // A stored name may fill its whole field, so the last byte is forced to end it.
  header.mapName[sizeof header.mapName - 1] = 0;
  if (summary.header != nullptr) *summary.header = header;
  ReadOrSkip(reader, summary.progress, sizeof(KWTCGameProgress), kBlockProgress);
  if (summary.progress != nullptr) summary.progress->CheckStored(reader.GetFileName());
  if (summary.campaign != nullptr) {
    ReadSaveCampaign(reader, version, *summary.campaign);
  } else {
    ReadOrSkip(reader, nullptr, sizeof(KWTCCampaignData), "キャンペーン");
  }
  ReadCountries(reader, summary);
  if (summary.cells != nullptr) ReadMinimap(reader, header, *summary.cells);
  return true;
}

// A missing file answers false without a box; an error while opening or reading is shown first.
bool KWTCGameData::ReadSaveSummary(const char* path, KWTCSaveSummary& summary) {
  if (!FileExists(path)) return false;
  try {
    tqCFile file(path, 0);
    return ReadSaveSummaryFromFile(file, path, summary);
  } catch (tqCError* error) {
    KWTCScreenPort* port = GetScreenPort();
    error->Show(port != nullptr ? port->GetMainWindow() : nullptr, nullptr);
    // Library errors are thrown with new, so whoever catches one must delete it.
    delete error;
    return false;
  }
}
