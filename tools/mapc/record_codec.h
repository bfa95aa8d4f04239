// Fields of the map file's records as readable "key=value" text, and the quoting of Shift-JIS texts in UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mapc {

// A source fault: the message names the file and the line.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FieldKind {
  kUnsigned,  // little-endian, 1, 2 or 4 bytes, decimal
  kSigned,    // the same, signed
  kText,      // Shift-JIS NUL-terminated in the field, written as a quoted UTF-8 string
  kBytes,     // decimal byte values separated by commas
  kWords,     // decimal 16-bit values separated by commas
  kHex,       // bytes in hexadecimal, trailing zero bytes left out
};

struct FieldSpec {
  const char* key;
  std::size_t offset;
  std::size_t size;
  FieldKind kind;
};

// The records' fields, in the order they are written; each table covers its record byte for byte.
extern const std::vector<FieldSpec> kHeaderFields;     // the 608-byte map header
extern const std::vector<FieldSpec> kMapTextNumbers;   // the map text's bytes that are no text
extern const std::vector<FieldSpec> kCountryFields;    // the 74-byte country record
extern const std::vector<FieldSpec> kTroopFields;      // the 166-byte troop record
extern const std::vector<FieldSpec> kCellExtraFields;  // the cell bytes that no grid shows

// All bytes of the field are 0.
bool IsFieldZero(const std::uint8_t* record, const FieldSpec& field);
// The field's value as the source writes it.
std::string FormatField(const std::uint8_t* record, const FieldSpec& field);
// Stores the value text into the field; throws std::invalid_argument with a short reason.
void ParseField(std::uint8_t* record, const FieldSpec& field, const std::string& value);
// The field of that key, or null.
const FieldSpec* FindField(const std::vector<FieldSpec>& fields, const std::string& key);

// Shift-JIS bytes as UTF-8 source text: characters that convert both ways stay readable; a
// backslash, control bytes and bytes that are no CP932 character become \\ and \xNN. With quote,
// a double quote becomes \".
std::string EscapeSjis(const std::string& sjis, bool quote);
// The reverse: UTF-8 with those escapes to Shift-JIS; throws std::invalid_argument on a bad escape.
std::string UnescapeToSjis(const std::string& text);

// Splits a record line into tokens at spaces; a double-quoted part (with its escapes) stays in one
// token, quotes included.
std::vector<std::string> SplitTokens(const std::string& line);
// A token "key=value" into its two parts; false when it has no '='.
bool SplitKeyValue(const std::string& token, std::string& key, std::string& value);

}  // namespace mapc
