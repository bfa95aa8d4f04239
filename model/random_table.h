// The game's table of pre-drawn random bytes: every random draw of the rules, saved with the game.
#pragma once

#include <cstdint>

class tqCFile;

// 16384 random bytes read as 4096 groups of 4, drawn group by group; each pass over the table
// joins the four bytes of a group in another of the 24 byte orders, so one fill gives
// 4096 × 24 = 98304 draws before the sequence repeats. A reloaded game repeats the same draws.
class KWTCRandomTable {
 public:
  static constexpr int kTableBytes = 16384;
  static constexpr int kGroupCount = kTableBytes / 4;
  static constexpr int kByteOrderCount = 24;
  // Stored after the table: an unused byte, the group cursor, the byte-order index, 7 unused bytes.
  static constexpr int kCursorBlockBytes = 16;

  // A new table is reset: cleared and inactive.
  KWTCRandomTable() { Reset(); }

  // Table, active flag and cursors to 0.
  void Reset();

  // Every byte from one draw of the calling thread's C library generator (its low byte), in order;
  // the table becomes active with both cursors at 0.
  void Fill();

  // An integer in [a, b], both inclusive. An active table takes the next group; an inactive one
  // draws from the calling thread's C library generator. Every call consumes one draw, even when
  // a equals b. b below a answers a.
  int Next(int a, int b);

  // The active flag byte; when it is 1, the 16384 table bytes and the 16-byte cursor block.
  void Save(tqCFile& file) const;

  // Reads what Save wrote; a flag other than 1 leaves the table and cursors cleared. A file that
  // ends early or holds a cursor out of range throws a tqCDataFileError naming fileName and leaves
  // the table as it was.
  void Load(tqCFile& file, const char* fileName);

  // Moves the file past a stored table without reading it (save summaries); a file too short for
  // the table it announces throws a tqCDataFileError naming fileName.
  void Skip(tqCFile& file, const char* fileName);

  bool IsActive() const { return activeFlag_ == 1; }
  std::uint8_t GetActiveFlag() const { return activeFlag_; }
  std::int32_t GetGroupCursor() const { return groupCursor_; }
  std::int32_t GetByteOrderIndex() const { return byteOrderIndex_; }
  const std::uint8_t* GetBytes() const { return table_; }

 private:
  std::uint8_t table_[kTableBytes];
  std::uint8_t activeFlag_;
  std::int32_t groupCursor_;
  std::int32_t byteOrderIndex_;
};
