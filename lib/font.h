// The program's fixed-pitch Japanese fonts.
#pragma once

#include "lib/gdi_object.h"
#include "platform/gdi_font.h"

class tqCFont : public tqCGdiObject {
 public:
  // A Shift-JIS, TrueType, fixed-pitch modern font of the height and weight; the face name (at most 31
  // bytes kept) is empty when null. Every other field of the description is 0. A font held before is
  // deleted. Answers the new handle (null when the system refuses).
  HFONT Create(int height, int weight, const char* faceName);

  HFONT GetFont() const { return static_cast<HFONT>(GetHandle()); }
};
