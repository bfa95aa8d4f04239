// The rows of the save and load dialogs: the new-file row, the folder's saves newest first, their summaries.
#include "flow/save_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "lib/file.h"
#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/game_date.h"
#include "model/map/map_header.h"
#include "model/saves/save_file.h"
#include "model/turns/game_progress.h"

namespace {

// The order of the list: the date, then the time of day, to the second.
long long SortKey(const SYSTEMTIME& t) {
  // The fields become decimal digits, year first, so comparing numbers compares dates: 5 March
  // 2024 gives 20240305. The LL suffix keeps the arithmetic in 64 bits.
  const long long date = t.wYear * 10000LL + t.wMonth * 100 + t.wDay;
  const long long time = t.wHour * 10000LL + t.wMinute * 100 + t.wSecond;
  // The time takes the lower six digits: 14:07:09 is 140709, and the whole key is 20240305140709.
  // Milliseconds are left out, so two writes in the same second compare equal.
  return date * 1000000 + time;
}

void CopyName(char (&to)[42], const char* from) {
  // Clearing the whole field first and copying at most 41 bytes leaves a NUL at the end in every
  // case; a source of 42 bytes or more loses its tail.
  std::memset(to, 0, sizeof to);
  // The header's name is stored NUL-terminated, but a damaged one may fill its field.
  std::memcpy(to, from, strnlen(from, sizeof to - 1));
}

}  // namespace

std::string WithClosingSeparator(std::string folder) {
  // The empty test must come first, as back() on an empty string is undefined.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

KWTCSaveEntry NewSaveEntry(const std::string& folder, const char* numberedName) {
  KWTCSaveEntry entry;
  char name[64];
  // Counting starts at 0 on each call, so gaps are filled: with 0, 1 and 3 on disk the row gets 2.
  // The file is not created here, so the number is not reserved.
  for (int n = 0;; ++n) {
    std::snprintf(name, sizeof name, numberedName, n);
    entry.path = folder + name;
    if (!FileExists(entry.path.c_str())) break;
  }
  // Only path and name are set. The defaults that remain (both months 255, money −1, empty masks)
  // make the row draw nothing but its name.
  CopyName(entry.name, "新規保存");
  return entry;
}

std::vector<KWTCFoundSave> FindSavesNewestFirst(const std::string& folder, const char* wildcard) {
  std::vector<KWTCFoundSave> found;
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA((folder + wildcard).c_str(), &data);
  // A missing folder and a folder without a match both end here as an empty list.
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    // In a do-while loop, continue jumps to the condition, so FindNextFileA still advances past
    // the directory.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    KWTCFoundSave file;
    file.path = folder + data.cFileName;
    // The time comes with the search, so a file that cannot be opened still has its place in the order.
    FILETIME local{};
    // File times are kept in UTC; the conversion must precede the split into fields, which are
    // sorted and shown as they are.
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &file.written);
    found.push_back(std::move(file));
  } while (FindNextFileA(search, &data));
  FindClose(search);
  // The strict > puts the newest first and returns false for equal keys, as the sort requires of
  // its comparison.
  std::stable_sort(found.begin(), found.end(), [](const KWTCFoundSave& a, const KWTCFoundSave& b) {
    return SortKey(a.written) > SortKey(b.written);
  });
  return found;
}

// Everything is read into locals first, and entry is written only after the reader succeeds, so a
// false return leaves the caller's entry as it was. The summary merely points at these locals and
// must not outlive the call.
bool ReadSaveEntry(KWTCGameData& game, const KWTCFoundSave& file, KWTCSaveKind kind, KWTCSaveEntry& entry) {
  KWTCMapHeader header{};
  auto progress = std::make_unique<KWTCGameProgress>();
  std::unique_ptr<KWTCCampaignData> campaign;
  KWTCSaveSummary summary;
  summary.header = &header;
  summary.progress = progress.get();
  // The campaign record exists only for this kind; the same test guards its use below.
  if (kind == KWTCSaveKind::kCampaignStage) {
    campaign = std::make_unique<KWTCCampaignData>();
    summary.campaign = campaign.get();
  }
  if (!game.ReadSaveSummary(file.path.c_str(), summary)) return false;
  // The reset matters for fields that one kind leaves alone: a map game keeps money −1, a campaign
  // stage keeps both camp masks 0.
  entry = KWTCSaveEntry{};
  entry.path = file.path;
  CopyName(entry.name, header.mapName);
  if (kind == KWTCSaveKind::kCampaignStage) {
    entry.year = header.startYear;
    entry.month = header.startMonth;
    entry.day = header.startDay;
    entry.hour = static_cast<std::uint8_t>(GetTimeSlotHour(header.startTimeSlot));
    entry.money = campaign->moneyPool;
  } else {
    entry.year = progress->date.year;
    entry.month = static_cast<std::uint8_t>(progress->date.month);
    entry.day = static_cast<std::uint8_t>(progress->date.day);
    entry.hour = static_cast<std::uint8_t>(GetTimeSlotHour(progress->GetTimeOfDay()));
    entry.takingPart = summary.takingPartMask;
    entry.inPlay = summary.inPlayMask;
  }
  // A month the entry cannot hold would read as "no date".
  if (entry.month == 255) entry.month = 0;
  entry.fileYear = file.written.wYear;
  entry.fileMonth = static_cast<std::uint8_t>(file.written.wMonth);
  entry.fileDay = static_cast<std::uint8_t>(file.written.wDay);
  entry.fileHour = static_cast<std::uint8_t>(file.written.wHour);
  entry.fileMinute = static_cast<std::uint8_t>(file.written.wMinute);
  entry.fileSecond = static_cast<std::uint8_t>(file.written.wSecond);
  return true;
}

void AppendSaveEntries(KWTCGameData& game, const std::string& folder, const char* wildcard, KWTCSaveKind kind,
                       std::vector<KWTCSaveEntry>& entries) {
  // Entries are appended, so rows already in the list, such as a new-file row, stay ahead of the
  // saves. An unreadable save is left out without disturbing the order of the others.
  for (const KWTCFoundSave& file : FindSavesNewestFirst(folder, wildcard)) {
    KWTCSaveEntry entry;
    if (ReadSaveEntry(game, file, kind, entry)) entries.push_back(std::move(entry));
  }
}
