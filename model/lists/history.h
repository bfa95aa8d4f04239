// The history of history.dat: short texts on the events of the period, by date.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A date key is year × 10000 + month × 100 + day.
struct KWTCHistoryEntry {
  std::int32_t dateKey;
  std::string text;
};

class KWTCHistory {
 public:
  // Reads history.dat from the program folder when it exists (a missing file leaves the list
  // empty): column 0 the year, column 1 month × 100 + day, an empty column keeping the value of
  // the line before; every line with a text in column 2 appends an entry, in file order. A line
  // without some columns has them empty. A year above 9999 or a month-day above 1231 throws a
  // tqCDataFileError naming the file and line, and nothing is added.
  void Load();

  // Appends the key of every entry with from <= key <= to that differs from the key this call
  // appended last: each date once for a file in date order.
  void CollectDates(std::int32_t fromKey, std::int32_t toKey, std::vector<std::int32_t>& keys) const;
  // Appends the text of every entry of the key, in file order, up to the first later date.
  void TextsForDate(std::int32_t key, std::vector<const char*>& texts) const;
  // Appends the text and key of every entry whose key is not 0.
  void AllEntries(std::vector<const char*>& texts, std::vector<std::int32_t>& keys) const;

  const std::vector<KWTCHistoryEntry>& GetEntries() const { return entries_; }
  // Length in bytes of the longest text.
  int GetLongestText() const { return longestText_; }

 private:
  std::vector<KWTCHistoryEntry> entries_;
  int longestText_ = 0;
};
