// The rows of the save and load dialogs: what a save file shows, found in its folder newest first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

class KWTCGameData;

// month and fileMonth 255: no date, no file time (the new-file row); money −1: not shown.
struct KWTCSaveEntry {
  std::string path;
  char name[42] = {};
  std::uint16_t year = 0;
  std::uint8_t month = 255;
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t takingPart = 0;
  std::int32_t money = -1;
  std::uint16_t fileYear = 0;
  std::uint8_t fileMonth = 255;
  std::uint8_t fileDay = 0;
  std::uint8_t fileHour = 0;
  std::uint8_t fileMinute = 0;
  std::uint8_t fileSecond = 0;
  std::uint8_t inPlay = 0;

  bool IsEmpty() const { return path.empty(); }
};

// What a save of the folder holds: a map game, or a campaign stage (the campaign record's money and the
// map header's start date).
enum class KWTCSaveKind { kMapGame, kCampaignStage };

// A folder path with its closing "\".
std::string WithClosingSeparator(std::string folder);
// The new-file row "新規保存": folder + the pattern (one %04d) with the first number whose file does not
// exist.
KWTCSaveEntry NewSaveEntry(const std::string& folder, const char* numberedName);
// A file of a save folder with its last write in local time.
struct KWTCFoundSave {
  std::string path;
  SYSTEMTIME written{};
};
// Every file of the folder matching the wildcard, newest last write first; files written in the same
// second keep no defined order.
std::vector<KWTCFoundSave> FindSavesNewestFirst(const std::string& folder, const char* wildcard);
// The entry of a save file; false when its summary cannot be read (the reader shows a damaged file).
bool ReadSaveEntry(KWTCGameData& game, const KWTCFoundSave& file, KWTCSaveKind kind, KWTCSaveEntry& entry);
// Scans the folder's files of the wildcard into entries that read.
void AppendSaveEntries(KWTCGameData& game, const std::string& folder, const char* wildcard, KWTCSaveKind kind,
                       std::vector<KWTCSaveEntry>& entries);
