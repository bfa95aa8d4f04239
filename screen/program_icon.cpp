// The program's icon, read from its picture at start-up.
#include "screen/program_icon.h"

#include <string>

#include "flow/about_dialog.h"
#include "model/data_path.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_object.h"
#include "platform/resources.h"

namespace {

// Loads a bitmap from the data path, copies its pixels out row by row and registers them as an
// icon resource under the about dialog's group id.
constexpr int kIconSize = 32;
constexpr std::uint32_t kIconKey = 0xFF00FF;  // magenta, as every keyed picture of the program

}  // namespace

bool RegisterProgramIcon(std::vector<std::uint32_t>& pixels, std::uint32_t& key) {
  std::string path;
  MakeDataPath(path, "program_icon.bmp", kDataPathBitmap);
  auto handle = static_cast<HBITMAP>(
      LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  const platform::Bitmap* picture = platform::FindBitmap(handle);
  // Nothing is scaled: any other size counts as a failure and leaves the caller's pixels and key
  // untouched.
  const bool fits = picture != nullptr && picture->Width() == kIconSize && picture->Height() == kIconSize;
  if (fits) {
    pixels.assign(static_cast<std::size_t>(kIconSize) * kIconSize, 0);
    // Rows are packed without padding, so row 2 starts at index 64.
    for (int y = 0; y < kIconSize; ++y)
      picture->GetRow(0, y, kIconSize, &pixels[static_cast<std::size_t>(y) * kIconSize]);
    key = kIconKey;
  }
  // The handle is released after the last use of picture, also when the size was wrong.
  if (handle != nullptr) DeleteObject(handle);
  return fits && platform::RegisterIconResource(MAKEINTRESOURCEA(KWTCAboutDialog::kIconGroup), pixels, key);
}
