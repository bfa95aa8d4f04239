// Reading the game's Shift-JIS text data files: the whole file in memory, line by line, fields split at commas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Every loader reads lines into a buffer of this size.
constexpr int kTextLineSize = 1024;

class KWTCTextFileReader {
 public:
  // Reads the whole file; a file that cannot be opened or read throws a tqCFileError.
  void Load(const char* path);
  // Copies the next line into the destination (at most size - 1 bytes and a NUL) and answers the
  // number of bytes copied plus 1. A line ends at LF, CR LF, NUL or the end of the file; the second
  // byte of a double-byte character never ends it. A longer line is cut; the rest is skipped.
  int ReadLine(char* destination, int size);
  void Free();

  bool AtEnd() const { return readPosition_ >= size_; }
  std::int32_t GetSize() const { return size_; }
  std::int32_t GetReadPosition() const { return readPosition_; }
  // Number of the line that the last ReadLine returned, from 1 (for error messages).
  int GetLineNumber() const { return lineNumber_; }
  const std::string& GetPath() const { return path_; }

 private:
  std::unique_ptr<char[]> buffer_;
  std::int32_t size_ = 0;
  std::int32_t readPosition_ = 0;
  int lineNumber_ = 0;
  std::string path_;
};

// Splits the line in place at each comma that is not the second byte of a double-byte character,
// appends a pointer to each field and answers the number of fields (at least one).
int SplitCsvLine(char* line, std::vector<char*>& fields);

// The flag text "○" of the data files.
extern const char kFlagMark[];
// The field begins with "○".
bool FieldStartsWithFlag(const char* field);
// The field is exactly "○".
bool FieldIsFlag(const char* field);

// Throws a tqCDataFileError naming the file and line when a line has fewer fields than needed.
void RequireFields(const KWTCTextFileReader& reader, const std::vector<char*>& fields, std::size_t needed);

// Throws a tqCDataFileError naming the file and line with the given message (Shift-JIS).
[[noreturn]] void ThrowDataLineError(const KWTCTextFileReader& reader, const std::string& message);
