// The program's fixed-pitch Japanese fonts.
#include "lib/font.h"

#include <cstring>

// Fills a zeroed font description, asks the system for the font and hands it to the base class,
// which deletes the previous font even when the request failed.
HFONT tqCFont::Create(int height, int weight, const char* faceName) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = weight;
  description.lfCharSet = SHIFTJIS_CHARSET;
  description.lfOutPrecision = OUT_TT_PRECIS;
  description.lfPitchAndFamily = FF_MODERN | FIXED_PITCH;
  // The zeroed description supplies the final null after at most 31 copied bytes.
  if (faceName != nullptr) std::strncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectA(&description);
  SetHandle(font);
  return font;
}
