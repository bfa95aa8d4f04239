// The map source's field tables and the text form of their values.
#include "tools/mapc/record_codec.h"

#include <cstdio>
#include <cstring>

#include "platform/sjis.h"

// g++ 12 at -O3 takes some joined strings of this file for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace mapc {

namespace {

using K = FieldKind;

// Joins up to 4 bytes with the lowest first, whatever the byte order of the machine: 34 12 in hex
// gives 0x1234, or 4660. Reading single bytes also allows fields at odd offsets.
std::uint32_t ReadLittle(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  return value;
}

// Writes the low bytes of the value and drops the rest, so the caller must check the range first.
// A negative number arrives in two's complement: -2 in two bytes is fe ff.
void WriteLittle(std::uint8_t* bytes, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads a whole decimal number or throws std::invalid_argument, the one type that the callers
// catch. The std::out_of_range of std::stoll is therefore turned into it as well. The width of the
// field is checked by ParseField.
long long ParseNumber(const std::string& text) {
  if (text.empty()) throw std::invalid_argument("a number is missing");
  std::size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used, 10);
  } catch (const std::exception&) {
    throw std::invalid_argument("'" + text + "' is no number");
  }
  if (used != text.size()) throw std::invalid_argument("'" + text + "' is no number");
  return value;
}

// Reads numbers separated by commas, with at least one in the list.
std::vector<long long> ParseList(const std::string& text) {
  std::vector<long long> values;
  std::size_t start = 0;
  // The test includes the end of the text, so an empty text or a trailing comma still yields an
  // empty piece, which ParseNumber refuses: "1," fails instead of giving one value.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    values.push_back(ParseNumber(text.substr(start, comma - start)));
    start = comma + 1;
  }
  return values;
}

// The value of a hex digit in either case, or -1 for another character, which callers use as a
// test.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Each entry is key, offset, size in bytes and kind. The entries join without gap or overlap from
// byte 0 to 607. A key is part of the source format, so renaming one makes existing sources fail
// as having an unknown field.
const std::vector<FieldSpec> kHeaderFields = {
    {"raw0", 0, 534, K::kHex},
    {"turns", 534, 2, K::kUnsigned},
    {"name", 536, 42, K::kText},
    {"width", 578, 2, K::kUnsigned},
    {"height", 580, 2, K::kUnsigned},
    {"slot", 582, 1, K::kUnsigned},
    {"raw583", 583, 1, K::kHex},
    {"great-victory", 584, 2, K::kUnsigned},
    {"year", 586, 2, K::kUnsigned},
    {"month", 588, 1, K::kUnsigned},
    {"day", 589, 1, K::kUnsigned},
    {"climate", 590, 1, K::kUnsigned},
    {"weather", 591, 1, K::kUnsigned},
    {"variant", 592, 1, K::kUnsigned},
    {"allied-serves", 593, 1, K::kUnsigned},
    {"allied-refits", 594, 1, K::kUnsigned},
    {"allied-class4", 595, 1, K::kUnsigned},
    {"allied-admits", 596, 1, K::kUnsigned},
    {"allied-stores", 597, 1, K::kUnsigned},
    {"raw598", 598, 10, K::kHex},
};

// The numbers at the end of the map-text record. Its texts are listed in kMapTextFields and have
// sections of their own.
const std::vector<FieldSpec> kMapTextNumbers = {
    {"raw8132", 8132, 4, K::kHex},
    {"world-x", 8136, 4, K::kSigned},
    {"world-y", 8140, 4, K::kSigned},
};

// The entries cover bytes 0 to 73 in order. Some numbers of 4 bytes start at offsets such as 50
// that are no multiple of 4, which works because the codec goes byte by byte.
const std::vector<FieldSpec> kCountryFields = {
    {"name", 0, 42, K::kText},
    {"policy", 42, 1, K::kUnsigned},
    {"participation", 43, 1, K::kUnsigned},
    {"alliance", 44, 1, K::kUnsigned},
    {"type", 45, 1, K::kUnsigned},
    {"anthem", 46, 1, K::kUnsigned},
    {"zone-mode", 47, 1, K::kUnsigned},
    {"troop-limit", 48, 2, K::kUnsigned},
    {"money", 50, 4, K::kSigned},
    {"labels", 54, 4, K::kSigned},
    {"production-limit", 58, 2, K::kUnsigned},
    {"raw60", 60, 2, K::kHex},
    {"money-cap", 62, 4, K::kSigned},
    {"fuel", 66, 4, K::kSigned},
    {"fuel-cap", 70, 4, K::kSigned},
};

// The order here is the order of the fields in a written troop line, not that of the bytes, so the
// weapon and the place come first. Together the entries cover bytes 0 to 165 once each, and a new
// entry must not overlap another.
const std::vector<FieldSpec> kTroopFields = {
    {"weapon", 36, 2, K::kUnsigned},
    {"col", 39, 1, K::kUnsigned},
    {"row", 40, 1, K::kUnsigned},
    {"state", 0, 1, K::kUnsigned},
    {"off-map", 100, 1, K::kUnsigned},
    {"set", 41, 1, K::kUnsigned},
    {"strengths", 101, 10, K::kBytes},
    {"name", 1, 35, K::kText},
    {"production-turns", 38, 1, K::kUnsigned},
    {"raw42", 42, 2, K::kHex},
    {"level-experience", 44, 2, K::kUnsigned},
    {"fuel", 46, 2, K::kUnsigned},
    {"flags", 48, 2, K::kUnsigned},
    {"experience", 50, 2, K::kUnsigned},
    {"fatigue", 52, 2, K::kUnsigned},
    {"cargo", 54, 24, K::kWords},
    {"carrier", 78, 2, K::kUnsigned},
    {"raw80", 80, 4, K::kHex},
    {"carrier-seen", 84, 2, K::kSigned},
    {"raw86", 86, 4, K::kHex},
    {"supply-source", 90, 2, K::kUnsigned},
    {"supply-kind", 92, 2, K::kSigned},
    {"raw94", 94, 1, K::kHex},
    {"sight-limit", 95, 1, K::kUnsigned},
    {"key", 96, 1, K::kUnsigned},
    {"raw97", 97, 3, K::kHex},
    {"raw111", 111, 1, K::kHex},
    {"mission", 112, 12, K::kBytes},
    {"marching", 124, 1, K::kUnsigned},
    {"raw125", 125, 1, K::kHex},
    {"waypoints", 126, 16, K::kBytes},
    {"waypoint-count", 142, 1, K::kUnsigned},
    {"follow", 143, 1, K::kUnsigned},
    {"destination-col", 144, 2, K::kUnsigned},
    {"destination-row", 146, 2, K::kUnsigned},
    {"group", 148, 2, K::kSigned},
    {"full", 150, 1, K::kUnsigned},
    {"countdowns", 151, 5, K::kBytes},
    {"raw156", 156, 2, K::kHex},
    {"number", 158, 2, K::kUnsigned},
    {"ammo", 160, 5, K::kBytes},
    {"raw165", 165, 1, K::kHex},
};

// The bytes of a cell that are written in [cells]. The tile has no entry, because it is written
// only where it departs from the legend; the reader adds it to its own copy.
const std::vector<FieldSpec> kCellExtraFields = {
    {"value", 6, 2, K::kUnsigned},   {"shape", 8, 1, K::kUnsigned},    {"value-byte", 9, 1, K::kUnsigned},
    {"layers", 10, 1, K::kUnsigned}, {"capital", 11, 1, K::kUnsigned}, {"sides", 14, 3, K::kHex},
    {"raw17", 17, 1, K::kHex},
};

// Tells whether the field can be left out of the source. It looks at the full size, whatever the
// kind.
bool IsFieldZero(const std::uint8_t* record, const FieldSpec& field) {
  for (std::size_t i = 0; i < field.size; ++i) {
    if (record[field.offset + i] != 0) return false;
  }
  return true;
}

// Gives the text from which ParseField makes the value again. Numbers may have at most 4 bytes,
// the limit of ReadLittle.
std::string FormatField(const std::uint8_t* record, const FieldSpec& field) {
  const std::uint8_t* bytes = record + field.offset;
  switch (field.kind) {
    case K::kUnsigned:
      return std::to_string(ReadLittle(bytes, field.size));
    case K::kSigned: {
      std::uint32_t raw = ReadLittle(bytes, field.size);
      std::int64_t value = raw;
      // Extends the sign of a short field: fe ff reads as 65534, bit 15 is set, and 65534 - 65536
      // gives -2. Four bytes are handled by the cast below.
      if (field.size < 4 && (raw & (1u << (8 * field.size - 1))) != 0) value -= std::int64_t{1} << (8 * field.size);
      if (field.size == 4) value = static_cast<std::int32_t>(raw);
      return std::to_string(value);
    }
    case K::kText: {
      std::size_t length = strnlen(reinterpret_cast<const char*>(bytes), field.size);
      return "\"" + EscapeSjis(std::string(reinterpret_cast<const char*>(bytes), length), true) + "\"";
    }
    case K::kBytes:
    case K::kWords: {
      std::size_t width = field.kind == K::kBytes ? 1 : 2;
      // Zeros at the end are dropped, as ParseField fills them in again: 3, 0, 7, 0, 0 becomes
      // "3,0,7". At least one value stays, because an empty list can't be parsed.
      std::size_t count = field.size / width;
      while (count > 1 && ReadLittle(bytes + (count - 1) * width, width) == 0) --count;
      std::string text;
      for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ReadLittle(bytes + i * width, width));
      }
      return text;
    }
    case K::kHex: {
      // Zero bytes at the end are dropped here too, down to one byte: 0a 00 00 becomes "0a".
      std::size_t count = field.size;
      while (count > 1 && bytes[count - 1] == 0) --count;
      std::string text;
      char digits[3];
      for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
      }
      return text;
    }
  }
  return "";
}

// Reads one value into its field and leaves the rest of the record alone. A value of the wrong
// form or range throws std::invalid_argument, and by then the field's old content is gone.
void ParseField(std::uint8_t* record, const FieldSpec& field, const std::string& value) {
  std::uint8_t* bytes = record + field.offset;
  // Clearing first gives short texts, lists and hex values their zero tail, and removes what an
  // earlier line may have put there.
  std::memset(bytes, 0, field.size);
  switch (field.kind) {
    case K::kUnsigned:
    case K::kSigned: {
      long long number = ParseNumber(value);
      long long low = 0, high = 0;
      // The limits follow from the size: two bytes allow 0 to 65535 unsigned and -32768 to 32767
      // signed. They are reckoned in long long, since a shift by 32 for four bytes would not fit
      // an int.
      if (field.kind == K::kUnsigned) {
        high = (1ll << (8 * field.size)) - 1;
      } else {
        low = -(1ll << (8 * field.size - 1));
        high = (1ll << (8 * field.size - 1)) - 1;
      }
      if (number < low || number > high) {
        throw std::invalid_argument(value + " is outside " + std::to_string(low) + "-" + std::to_string(high));
      }
      WriteLittle(bytes, field.size, static_cast<std::uint32_t>(number));
      return;
    }
    case K::kText: {
      // The length test comes first because a lone quote would pass as both the opening and the
      // closing one.
      if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        throw std::invalid_argument("a text is written in double quotes");
      }
      std::string sjis = UnescapeToSjis(value.substr(1, value.size() - 2));
      // The limit applies after conversion and keeps one byte for the closing zero: a field of 42
      // bytes takes 41 bytes of Shift-JIS, thus 20 characters of two bytes each.
      if (sjis.size() >= field.size) {
        throw std::invalid_argument("the text has " + std::to_string(sjis.size()) + " bytes; the field holds " +
                                    std::to_string(field.size - 1));
      }
      std::memcpy(bytes, sjis.data(), sjis.size());
      return;
    }
    case K::kBytes:
    case K::kWords: {
      std::size_t width = field.kind == K::kBytes ? 1 : 2;
      std::vector<long long> values = ParseList(value);
      // Fewer values than the field holds are accepted and the rest stay zero. A field of 24 bytes
      // takes up to 12 words.
      if (values.size() * width > field.size) {
        throw std::invalid_argument("at most " + std::to_string(field.size / width) + " values");
      }
      long long high = width == 1 ? 255 : 65535;
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0 || values[i] > high)
          throw std::invalid_argument(std::to_string(values[i]) + " is out of range");
        WriteLittle(bytes + i * width, width, static_cast<std::uint32_t>(values[i]));
      }
      return;
    }
    case K::kHex: {
      // An odd number of digits would leave half a byte, so it is refused. A shorter value fills
      // the field from its start.
      if (value.size() % 2 != 0 || value.size() / 2 > field.size) {
        throw std::invalid_argument("at most " + std::to_string(field.size) + " bytes in pairs of hex digits");
      }
      for (std::size_t i = 0; i < value.size() / 2; ++i) {
        int high = HexDigit(value[2 * i]), low = HexDigit(value[2 * i + 1]);
        if (high < 0 || low < 0) throw std::invalid_argument("'" + value + "' is not hexadecimal");
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
      }
      return;
    }
  }
}

// Finds a field by its exact key, or gives null, which the reader reports as unknown. The pointer
// leads into the table and is valid only as long as that table is.
const FieldSpec* FindField(const std::vector<FieldSpec>& fields, const std::string& key) {
  for (const FieldSpec& field : fields) {
    if (key == field.key) return &field;
  }
  return nullptr;
}

// Turns Shift-JIS into UTF-8 that fits on one source line. What can't be shown as a character
// becomes \x and two hex digits, and UnescapeToSjis reverses both. With quote set, double quotes
// are escaped as well, for texts that stand between quotes.
std::string EscapeSjis(const std::string& sjis, bool quote) {
  std::string out;
  char escape[5];
  auto escapeByte = [&](unsigned char byte) {
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
  };
  for (std::size_t i = 0; i < sjis.size();) {
    auto byte = static_cast<unsigned char>(sjis[i]);
    if (byte == '\\') {
      out += "\\\\";
      ++i;
    } else if (quote && byte == '"') {
      out += "\\\"";
      ++i;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
      ++i;
    } else {
      // Both bytes of a character are taken together, because the second may equal a backslash: 95
      // 5c is one character, and its 5c must not be escaped. A lead byte at the very end stands
      // alone.
      std::size_t length = IsDBCSLeadByte(byte) && i + 1 < sjis.size() ? 2 : 1;
      std::string character = sjis.substr(i, length);
      if (byte >= 0x80 && platform::IsValidSjis(character)) {
        out += platform::SjisToUtf8(character);
      } else {
        // Control bytes and bytes that form no valid character are kept by their values, so a line
        // feed becomes \x0a and doesn't break the line.
        for (char c : character) escapeByte(static_cast<unsigned char>(c));
      }
      i += length;
    }
  }
  return out;
}

// Turns UTF-8 with escapes into Shift-JIS. Plain text is converted, while a byte given by \x goes
// to the result as it is, since it is already a Shift-JIS byte.
std::string UnescapeToSjis(const std::string& text) {
  std::string out;
  std::string run;  // UTF-8 waiting to be converted
  // Converts the gathered run as a whole, since a UTF-8 character may take several bytes. It must
  // run before an escape is added, or the escaped byte would come ahead of the text in front of
  // it.
  auto flush = [&]() {
    if (!run.empty()) out += platform::Utf8ToSjis(run);
    run.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      run += text[i];
      continue;
    }
    flush();
    if (i + 1 >= text.size()) throw std::invalid_argument("a backslash ends the text");
    char next = text[++i];
    if (next == '\\' || next == '"') {
      out += next;
    } else if (next == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      throw std::invalid_argument(std::string("unknown escape \\") + next);
    }
  }
  flush();
  return out;
}

// Splits at spaces and tabs outside double quotes; a run of them gives no empty tokens. The quotes
// stay in the token, as ParseField expects them: label 3 text="a b" gives three tokens.
std::vector<std::string> SplitTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::string token;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      token += c;
      // The character after a backslash is taken along unread, so an escaped quote doesn't end the
      // quoted part. Both stay as written for UnescapeToSjis.
      if (c == '\\' && i + 1 < line.size()) {
        token += line[++i];
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == ' ' || c == '\t') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      if (c == '"') quoted = true;
      token += c;
    }
  }
  if (quoted) throw std::invalid_argument("a double quote is not closed");
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// Splits at the first equals sign, so a value may hold more of them, as in text="a=b". Without one
// it returns false and leaves key and value as they were.
bool SplitKeyValue(const std::string& token, std::string& key, std::string& value) {
  std::size_t equals = token.find('=');
  if (equals == std::string::npos) return false;
  key = token.substr(0, equals);
  value = token.substr(equals + 1);
  return true;
}

}  // namespace mapc
