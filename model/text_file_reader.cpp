// Reading the game's Shift-JIS text data files: the whole file in memory, line by line, fields split at commas.
#include "model/text_file_reader.h"

#include <cstring>

#include "lib/error.h"
#include "lib/file.h"
#include "platform/sjis.h"

// Loads a text file into memory, hands it out line by line and cuts lines into fields. Load fills
// the buffer, ReadLine moves a shared read position through it, and SplitCsvLine turns the copied
// line into pointers. Those pointers lead into the caller's line buffer, so they hold only until
// it is reused. The error helpers take their line number from the latest ReadLine, so a line must
// be checked before the next is read.
const char kFlagMark[] = "○";

void KWTCTextFileReader::Load(const char* path) {
  // Emptying first leaves the reader at its end if opening or reading throws, since size_ is set
  // only after the read.
  Free();
  path_ = path;
  tqCFile file(path, 0);
  DWORD size = file.GetSize();
  if (size > 0x7FFFFFFFu) throw new tqCDataFileError(path, "ファイルが大きすぎます");
  buffer_ = std::make_unique<char[]>(size + 1);
  file.Read(buffer_.get(), size);
  size_ = static_cast<std::int32_t>(size);
  readPosition_ = 0;
  lineNumber_ = 0;
}

int KWTCTextFileReader::ReadLine(char* destination, int size) {
  // Bytes past the destination's room are consumed but not copied; a pair is never cut in two.
  int copied = 0;
  bool full = size <= 1;
  auto put = [&](const char* bytes, int count) {
    // Once a character does not fit, nothing later is copied either: with size 6 and 4 bytes
    // copied, a pair is refused and so is a single byte after it.
    if (full || copied + count > size - 1) {
      full = true;
      return;
    }
    std::memcpy(destination + copied, bytes, static_cast<std::size_t>(count));
    copied += count;
  };
  const char* text = buffer_.get();
  while (readPosition_ < size_) {
    const char* here = text + readPosition_;
    unsigned char byte = static_cast<unsigned char>(*here);
    if (IsDBCSLeadByte(byte)) {
      // A lead byte at the very end of the file stands alone.
      int count = readPosition_ + 1 < size_ ? 2 : 1;
      put(here, count);
      readPosition_ += count;
      continue;
    }
    if (byte == '\0') {
      ++readPosition_;
      break;
    }
    if (byte == '\r' && readPosition_ + 1 < size_ && here[1] == '\n') {
      readPosition_ += 2;
      break;
    }
    if (byte == '\n') {
      ++readPosition_;
      break;
    }
    put(here, 1);
    ++readPosition_;
  }
  if (size > 0) destination[copied] = '\0';
  ++lineNumber_;
  // An empty line and a read at the end both give 1, so callers need AtEnd to tell them apart.
  return copied + 1;
}

void KWTCTextFileReader::Free() {
  buffer_.reset();
  size_ = 0;
  readPosition_ = 0;
}

int SplitCsvLine(char* line, std::vector<char*>& fields) {
  int count = 1;
  // Fields are appended, so the caller empties the vector between lines. "a,,b" gives three
  // fields, the middle one empty.
  fields.push_back(line);
  for (char* p = line; *p != '\0'; ++p) {
    if (IsDBCSLeadByte(static_cast<unsigned char>(*p))) {
      // A lead byte right before the NUL stops the scan, which would otherwise step over the
      // terminator.
      if (p[1] == '\0') break;
      ++p;
      continue;
    }
    if (*p == ',') {
      *p = '\0';
      fields.push_back(p + 1);
      ++count;
    }
  }
  return count;
}

bool FieldStartsWithFlag(const char* field) { return std::strncmp(field, kFlagMark, 2) == 0; }

bool FieldIsFlag(const char* field) { return std::strcmp(field, kFlagMark) == 0; }

void ThrowDataLineError(const KWTCTextFileReader& reader, const std::string& message) {
  std::string text = std::to_string(reader.GetLineNumber()) + "行目: " + message;
  // The exception is thrown as a pointer, so handlers must catch a pointer.
  throw new tqCDataFileError(reader.GetPath().c_str(), text);
}

void RequireFields(const KWTCTextFileReader& reader, const std::vector<char*>& fields, std::size_t needed) {
  if (fields.size() >= needed) return;
  ThrowDataLineError(reader, "項目が足りません（" + std::to_string(fields.size()) + "個、必要なのは" +
                                 std::to_string(needed) + "個）");
}
