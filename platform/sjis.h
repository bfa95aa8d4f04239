// Shift-JIS (code page 932) helpers: lead bytes, character-safe cuts and conversion to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

// True for a byte that starts a double-byte character of code page 932.
BOOL IsDBCSLeadByte(BYTE value);

namespace platform {

// Converts Shift-JIS bytes to UTF-8; a byte sequence that is not CP932 becomes '?'.
std::string SjisToUtf8(std::string_view sjis);

// Converts UTF-8 to Shift-JIS; a character CP932 lacks becomes '?'.
std::string Utf8ToSjis(std::string_view utf8);
// The same with the given Shift-JIS text standing for each character CP932 lacks.
std::string Utf8ToSjis(std::string_view utf8, std::string_view replacement);

// True when the text converts to UTF-8 and back unchanged (it is valid CP932).
bool IsValidSjis(std::string_view sjis);

// Length of the longest prefix of at most maxBytes bytes that does not split a double-byte character
// (a lead byte that ends the text has no character to complete and is left out as well).
std::size_t SjisCutLength(std::string_view sjis, std::size_t maxBytes);

// Copies text into a fixed field of size bytes (NUL included), cut at a character boundary; the
// rest of the field is zeroed.
void CopySjisField(char* field, std::size_t size, std::string_view text);

// ASCII-only case folding that leaves the second byte of a double-byte character alone.
std::string SjisToLowerAscii(std::string_view sjis);

// Case-insensitive comparison in the same sense; answers <0, 0 or >0.
int SjisCompareNoCase(std::string_view a, std::string_view b);

}  // namespace platform
