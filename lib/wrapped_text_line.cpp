// The line cutter of the long texts.
#include "lib/wrapped_text_line.h"

#include "platform/sjis.h"

int GetWrappedTextLine(char* destination, const char* text, int position, int maximum) {
  destination[0] = '\0';
  if (position < 0) return -1;
  int copied = 0;
  int at = position;
  while (copied < maximum) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte == '\0') {
      if (copied == 0) return -1;
      destination[copied] = '\0';
      return at;
    }
    if (byte == '\n') {
      ++at;
      if (copied > 0) break;
      continue;
    }
    if (byte == '\r') {
      ++at;
      continue;
    }
    if (IsDBCSLeadByte(byte)) {
      // A lead byte at the very end of a damaged text has no partner: the text ends there.
      if (text[at + 1] == '\0') {
        ++at;
        continue;
      }
      if (copied + 2 > maximum) break;
      destination[copied++] = text[at++];
      destination[copied++] = text[at++];
      continue;
    }
    destination[copied++] = text[at++];
  }
  destination[copied] = '\0';
  return at;
}
