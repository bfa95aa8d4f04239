// Font objects that keep their description until the text layer draws with them.
#include "platform/gdi_font.h"

#include <cstring>

namespace platform {
namespace {

class FontObject : public GdiObject {
 public:
  explicit FontObject(const LOGFONTA& description) : description_(description) {
    description_.lfFaceName[LF_FACESIZE - 1] = '\0';
  }

  int Describe(int size, void* buffer) const override {
    if (buffer == nullptr) return static_cast<int>(sizeof description_);
    if (size <= 0) return 0;
    int count = size < static_cast<int>(sizeof description_) ? size : static_cast<int>(sizeof description_);
    std::memcpy(buffer, &description_, static_cast<std::size_t>(count));
    return count;
  }

 private:
  LOGFONTA description_;
};

}  // namespace
}  // namespace platform

HFONT CreateFontIndirectA(const LOGFONTA* description) {
  if (description == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HFONT>(platform::RegisterGdiObject(new platform::FontObject(*description)));
}
