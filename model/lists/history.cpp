// The history of history.dat: reading the dated texts and finding them by date.
#include "model/lists/history.h"

#include <algorithm>
#include <cstdlib>

#include "lib/file.h"
#include "model/data_path.h"
#include "model/text_file_reader.h"

// Keeps dated texts in file order and finds them by a number such as 1941 × 10000 + 1208 =
// 19411208. Load carries the year and month-day from row to row and adds its entries only once the
// whole file has passed the checks. The queries scan the list without sorting it, so they rely on
// the file being in date order. The text pointers they hand out last only until the list changes.
void KWTCHistory::Load() {
  std::string path;
  MakeDataPath(path, "history.dat", kDataPathProgram);
  if (!FileExists(path.c_str())) return;
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  std::vector<KWTCHistoryEntry> read;
  int longest = longestText_;
  int year = 0;
  int monthDay = 0;
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, sizeof line);
    std::vector<char*> fields;
    SplitCsvLine(line, fields);
    auto field = [&](std::size_t column) { return column < fields.size() ? fields[column] : ""; };
    if (field(0)[0] != '\0') year = std::atoi(field(0));
    if (field(1)[0] != '\0') monthDay = std::atoi(field(1));
    // Bounded so that the key cannot overflow; dates outside the calendar simply never match.
    if (year < 0 || year > 9999) ThrowDataLineError(reader, "年 " + std::to_string(year) + " が範囲外です（0～9999）");
    if (monthDay < 0 || monthDay > 1231) {
      ThrowDataLineError(reader, "月日 " + std::to_string(monthDay) + " が範囲外です（0～1231）");
    }
    const char* text = field(2);
    // Tested after the date is taken, so a row without text still sets the date for the rows below
    // it.
    if (text[0] == '\0') continue;
    KWTCHistoryEntry entry{year * 10000 + monthDay, text};
    longest = std::max(longest, static_cast<int>(entry.text.size()));
    read.push_back(std::move(entry));
  }
  for (KWTCHistoryEntry& entry : read) entries_.push_back(std::move(entry));
  longestText_ = longest;
}

void KWTCHistory::CollectDates(std::int32_t fromKey, std::int32_t toKey, std::vector<std::int32_t>& keys) const {
  bool any = false;
  std::int32_t last = 0;
  for (const KWTCHistoryEntry& entry : entries_) {
    if (entry.dateKey < fromKey || entry.dateKey > toKey) continue;
    // `any` lets a first key of 0 through, which would otherwise equal the initial `last`.
    if (any && entry.dateKey == last) continue;
    keys.push_back(entry.dateKey);
    last = entry.dateKey;
    any = true;
  }
}

void KWTCHistory::TextsForDate(std::int32_t key, std::vector<const char*>& texts) const {
  for (const KWTCHistoryEntry& entry : entries_) {
    // An entry of this key placed after a later date is not found.
    if (entry.dateKey > key) break;
    if (entry.dateKey == key) texts.push_back(entry.text.c_str());
  }
}

void KWTCHistory::AllEntries(std::vector<const char*>& texts, std::vector<std::int32_t>& keys) const {
  for (const KWTCHistoryEntry& entry : entries_) {
    // A key of 0 means that neither a year nor a month-day was set.
    if (entry.dateKey == 0) continue;
    texts.push_back(entry.text.c_str());
    keys.push_back(entry.dateKey);
  }
}
