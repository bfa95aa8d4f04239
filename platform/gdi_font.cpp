// Font objects: the description kept behind the handle, read back by GetObjectA and the text layer.
#include "platform/gdi_font.h"

#include <cstring>

namespace platform {
namespace {

// Keeps font descriptions as drawing objects behind GDI handles; nothing here loads or draws a
// font. Both Win32 creators end in CreateFontIndirectA, which copies the caller's LOGFONTA into a
// new object and registers it, while stock fonts are built separately and marked first. The
// description is not changed after construction, and other code reads it through FontDescription
// or Describe.
class FontObject : public GdiObject {
 public:
  explicit FontObject(const LOGFONTA& description) : description_(description) {
    // A name that fills all 32 bytes would have no end, so the last byte is forced to zero and at
    // most 31 name bytes remain.
    description_.lfFaceName[LF_FACESIZE - 1] = '\0';
  }

  DWORD Kind() const override { return 6; }  // OBJ_FONT

  int Describe(int size, void* buffer) const override {
    if (buffer == nullptr) return static_cast<int>(sizeof description_);
    if (size <= 0) return 0;
    // A short buffer gets only the leading bytes of the description, and the count tells the
    // caller how many.
    int count = size < static_cast<int>(sizeof description_) ? size : static_cast<int>(sizeof description_);
    std::memcpy(buffer, &description_, static_cast<std::size_t>(count));
    return count;
  }

  const LOGFONTA& Description() const { return description_; }

 private:
  LOGFONTA description_;
};

}  // namespace

// The pointer leads into the font object itself, so it must not be used after the font is deleted.
const LOGFONTA* FontDescription(HFONT font) {
  auto* object = dynamic_cast<FontObject*>(LookupHandle(font));
  return object != nullptr ? &object->Description() : nullptr;
}

HFONT CreateStockFont(const LOGFONTA& description) {
  auto* object = new FontObject(description);
  // The flag makes Deletable answer false, so DeleteObject returns FALSE and the font stays.
  object->stock = true;
  return static_cast<HFONT>(RegisterGdiObject(object));
}

}  // namespace platform

HFONT CreateFontIndirectA(const LOGFONTA* description) {
  if (description == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HFONT>(platform::RegisterGdiObject(new platform::FontObject(*description)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWidth = width;
  description.lfEscapement = escapement;
  description.lfOrientation = orientation;
  description.lfWeight = weight;
  description.lfItalic = static_cast<BYTE>(italic);
  description.lfUnderline = static_cast<BYTE>(underline);
  description.lfStrikeOut = static_cast<BYTE>(strikeOut);
  description.lfCharSet = static_cast<BYTE>(charSet);
  description.lfOutPrecision = static_cast<BYTE>(outPrecision);
  description.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  description.lfQuality = static_cast<BYTE>(quality);
  description.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The description starts zeroed and at most 31 bytes are copied, so a longer name still ends
  // with a zero byte.
  if (faceName != nullptr) std::strncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&description);
}
