// Writing a save: every block in order, through a temporary file renamed over the previous save when complete.
#include "model/saves/save_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/sight/sight.h"
#include "model/sight/sight_map.h"
#include "model/ui/screen_port.h"
#include "platform/files.h"

namespace {

// Writes the whole game state as one sequence of blocks and puts the result in place of the
// previous save only when it is complete. SaveGameToFile hands SaveGame to WriteFileReplacing,
// which lets it write to a temporary file and then renames that file. Blocks carry record sizes
// and in part counts but no names, so their order is the format. Errors travel as thrown pointers
// up to SaveGameToFile, which shows and deletes them. Integers go out with the lowest byte first,
// whatever the machine's own order.
void WriteInt32(tqCFile& file, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  file.Write(bytes, 4);
}

// An empty block writes nothing, so the pointer of an empty vector, which may be null, is not
// passed on.
void WriteBytes(tqCFile& file, const void* data, std::size_t size) {
  if (size > 0) file.Write(data, static_cast<DWORD>(size));
}

// A sized block: the record size, then the record.
void WriteSized(tqCFile& file, const void* record, std::size_t size) {
  WriteInt32(file, static_cast<std::int32_t>(size));
  WriteBytes(file, record, size);
}

// Record size, count, then the records.
template <typename Record>
void WriteCounted(tqCFile& file, const Record* records, std::size_t count) {
  WriteInt32(file, static_cast<std::int32_t>(sizeof(Record)));
  WriteInt32(file, static_cast<std::int32_t>(count));
  WriteBytes(file, records, sizeof(Record) * count);
}

// Makes the finished temporary file durable before it replaces the previous one, so that a crash
// right after the rename cannot leave an empty save in its place.
void FlushToDisk(const char* path) {
  HANDLE handle =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(handle);
  CloseHandle(handle);
}

}  // namespace

std::string GetSaveTemporaryPath(const char* path) { return MakeTemporaryPath(path); }

// The file at path is not touched until the rename, so a failure while writing leaves the previous
// save as it was. The exception is passed on unchanged after the temporary file is deleted.
void WriteFileReplacing(const char* path, const std::function<void(tqCFile&)>& write) {
  const std::string temporary = GetSaveTemporaryPath(path);
  try {
    tqCFile file(temporary.c_str(), 1);
    write(file);
    file.Close();
  } catch (...) {
    // The file object is closed by now; what it wrote is of no use.
    DeleteFileA(temporary.c_str());
    throw;
  }
  FlushToDisk(temporary.c_str());
  // When the rename fails, the temporary file is removed as well and the caller gets an error
  // naming the real path, not the temporary one.
  if (!MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    throw new tqCFileError(2, path);
  }
}

// Not const, because the current view origin is also stored in scrollColumn and scrollRow on the
// way.
void KWTCGameData::SaveGame(tqCFile& file) {
  char magic[kSaveMagicSize];
  MakeSaveMagic(kSaveVersion, magic);
  file.Write(magic, sizeof magic);
  WriteSized(file, mapText.get(), sizeof(KWTCMapText));
  WriteSized(file, &mapHeader, sizeof mapHeader);
  WriteSized(file, progress.get(), sizeof(KWTCGameProgress));
  WriteSized(file, campaign.get(), sizeof(KWTCCampaignData));

  WriteInt32(file, sizeof(KWTCCountry));
  WriteBytes(file, countries, sizeof countries);

  const int width = mapHeader.width, height = mapHeader.height;
  int cellCount = width * height;
  if (cellCount > kMapCellLimit) cellCount = kMapCellLimit;
  // Only the record size is written here. The number of cells has to be worked out from the width
  // and height in mapHeader, with the same limit of kMapCellLimit.
  WriteInt32(file, sizeof(KWTCMapCell));
  WriteBytes(file, cells.get(), sizeof(KWTCMapCell) * static_cast<std::size_t>(cellCount));

  // This block varies in length: 1 byte for an inactive table, 1 + 16384 + 16 = 16401 bytes for an
  // active one.
  randomTable.Save(file);
  WriteCounted(file, buildings.data(), buildings.size());
  // Up to the highest used slot, free slots included, so every label keeps its slot.
  WriteCounted(file, mapLabels.get(), static_cast<std::size_t>(CountMapLabels()));
  WriteCounted(file, trenches.data(), trenches.size());
  WriteCounted(file, turnStats.data(), turnStats.size());

  WriteInt32(file, sizeof(KWTCTroopRecord));
  for (int c = 0; c < kCountryCount; ++c) {
    const int count = GetTroopCount(c);
    // The count is written for each country, also when it is 0, so the troop block has
    // kCountryCount entries whatever the state of the game.
    WriteInt32(file, count);
    WriteBytes(file, troopTables[static_cast<std::size_t>(c)].get(),
               sizeof(KWTCTroopRecord) * static_cast<std::size_t>(count));
  }

  shipNameUse.Save(file);

  // These bitmaps have no size or count in front of them. Their length follows from the two rule
  // switches, the map size and the countries that are not absent, so a change to one of these
  // shifts the blocks that come after.
  if (IsFeatureOn(kRuleFogOfWar)) {
    const int layers = IsFeatureOn(kRuleSixSightLayers) ? kSightLayerCount : 1;
    const int rowBytes = SightRowBytes(width);
    std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
    for (int c = 0; c < kCountryCount; ++c) {
      if (countries[c].participation == kCountryAbsent) continue;
      for (int layer = 0; layer < layers; ++layer) {
        // One buffer serves all layers, so it is cleared before each. Without a sight map the row
        // loop does not run and zeros are written, which keeps the block at its full length.
        std::fill(bitmap.begin(), bitmap.end(), std::uint8_t{0});
        for (int row = 0; row < height && sightMap != nullptr; ++row) {
          sightMap->ExportRowBits(c, row, layer, width, bitmap.data() + static_cast<std::size_t>(row) * rowBytes);
        }
        WriteBytes(file, bitmap.data(), bitmap.size());
      }
    }
  }

  // The view origin of the map window, (0, 0) without one.
  int viewColumn = 0, viewRow = 0;
  KWTCScreenPort* port = GetScreenPort();
  if (port == nullptr || !port->GetMapViewOrigin(viewColumn, viewRow)) viewColumn = viewRow = 0;
  scrollColumn = static_cast<std::int16_t>(viewColumn);
  scrollRow = static_cast<std::int16_t>(viewRow);
  // Low byte first, column before row: column 300 is 0x012C and is written as 2C 01.
  const std::uint8_t scroll[4] = {
      static_cast<std::uint8_t>(scrollColumn), static_cast<std::uint8_t>(static_cast<std::uint16_t>(scrollColumn) >> 8),
      static_cast<std::uint8_t>(scrollRow), static_cast<std::uint8_t>(static_cast<std::uint16_t>(scrollRow) >> 8)};
  WriteSized(file, scroll, sizeof scroll);

  WriteInt32(file, sizeof(KWTCProducibleList));
  WriteBytes(file, producibleLists, sizeof producibleLists);
}

// A tqCError is shown to the user, deleted here because it was thrown as a pointer, and answered
// with false; other exceptions pass through to the caller. savePath changes only after a complete
// save, so a failed one does not become the remembered file.
bool KWTCGameData::SaveGameToFile(const char* path, bool rememberPath) {
  try {
    WriteFileReplacing(path, [this](tqCFile& file) { SaveGame(file); });
  } catch (tqCError* error) {
    KWTCScreenPort* port = GetScreenPort();
    error->Show(port != nullptr ? port->GetMainWindow() : nullptr, nullptr);
    delete error;
    return false;
  }
  if (rememberPath) savePath = path;
  return true;
}
