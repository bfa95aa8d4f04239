// The battle scene's picture files, their names, brightness and bounds, and the scene's picture slots.
#include "battle/real_fight_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/real_fight_file.h"

namespace {

// Turns picture files into 16-bit sheets held in a fixed list of slots. Load builds the file name
// from kind and id, reads the bytes and passes them to Read, which checks the header, copies the
// pixels and darkens the opaque ones. For a figure, ComputeBounds then searches the finished mask
// for the opaque edges, so it can only run after Read. The rest of the scene keeps slot numbers
// and fetches the sheets through Get until Clear frees them.
constexpr std::size_t kLongHeader = 16, kShortHeader = 8;

// Little-endian, whatever the machine. The casts to an unsigned byte stop a byte of 0x80 or more
// from being sign-extended into the upper half. The offset is not checked here: both bytes must
// lie inside the data.
std::uint16_t ReadWord(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                    (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

// Each 5-bit channel of a 15-bit pixel scaled by percent, truncated.
std::uint16_t Darken(std::uint16_t pixel, int percent) {
  // At 60 % a full channel of 31 becomes 31 * 60 / 100 = 18. Bit 15 of the pixel is dropped.
  const int red = ((pixel >> 10) & 31) * percent / 100;
  const int green = ((pixel >> 5) & 31) * percent / 100;
  const int blue = (pixel & 31) * percent / 100;
  return static_cast<std::uint16_t>((red << 10) | (green << 5) | blue);
}

// Weapon-effect sheets by effect kind 0-56.
const char* const kEffectNames[57] = {
    "",          "gwp01.dat", "gwp01.dat", "gwp01.dat", "gwp01.dat", "gwp02.dat", "gwp02.dat", "gwp02.dat", "gwp03.dat",
    "gwp03.dat", "gwp03.dat", "gwp04.dat", "gwp04.dat", "gwp04.dat", "gwp18.dat", "gwp19.dat", "gwp04.dat", "gwp09.dat",
    "gwp10.dat", "gwp05.dat", "gwp07.dat", "gwp06.dat", "gwp08.dat", "gwp13.dat", "gwp12.dat", "gwp21.dat", "gwp21.dat",
    "gwp21.dat", "gwp23.dat", "gwp23.dat", "gwp23.dat", "gwp15.dat", "gwp17.dat", "",          "gwp24.dat", "gwp23.dat",
    "gwp09.dat", "gwp10.dat", "gwp12.dat", "gwp16.dat", "gwp22.dat", "gwp14.dat", "gwp24.dat", "gwp23.dat", "",
    "gwp01.dat", "gwp01.dat", "gwp01.dat", "gwp02.dat", "gwp02.dat", "gwp02.dat", "gwp03.dat", "gwp03.dat", "gwp03.dat",
    "gwp02.dat", "gwp03.dat", "gef09.dat"};

// Extra sheets by id 0-69; ids 51-66 are the infantry prefixes that take the picture set.
const char* const kExtraNames[70] = {
    "gef13.dat",  "",           "gef14.dat",  "",          "gef15.dat",  "",           "",           "",
    "gef16.dat",  "",           "",           "gef17.dat", "gef18.dat",  "gef19.dat",  "gef20.dat",  "gef21.dat",
    "gef22.dat",  "",           "gef01.dat",  "gef02.dat", "gef23.dat",  "gef24.dat",  "gef25.dat",  "",
    "",           "gef27.dat",  "",           "gwp22.dat", "gef03.dat",  "efw01.dat",  "efw02.dat",  "efw03.dat",
    "gef04.dat",  "gwp11.dat",  "gef05.dat",  "gef06.dat", "gef07.dat",  "gef08.dat",  "gef26.dat",  "gef10.dat",
    "gef12.dat",  "gwp20.dat",  "gwp17.dat",  "gef11.dat", "infa_0.dat", "infa_1.dat", "infa_2.dat", "infa_3.dat",
    "infa_4.dat", "infa_5.dat", "infa_6.dat", "inf01_",    "inf02_",     "inf03_",     "inf04_",     "inf05_",
    "inf06_",     "inf07_",     "inf08_",     "inf09_",    "inf10_",     "inf11_",     "inf12_",     "inf13_",
    "inf14_",     "inf15_",     "inf16_",     "gef30.dat", "gef28.dat",  "gef29.dat"};
constexpr int kFirstInfantryPrefix = 51, kLastInfantryPrefix = 66;

}  // namespace

// The old contents go first, so a failed read leaves an empty sheet. Success does not set the
// kind: it stays -1 until Load fills it in.
bool KWTCRealFightPicture::Read(std::string_view bytes, int brightness) {
  kind = -1;
  width = height = 0;
  pixels.clear();
  // Asking for 16 bytes even for the short header keeps the size words below in range and stops
  // the subtraction of start from wrapping.
  if (bytes.size() < kLongHeader || bytes.substr(0, 4) != "QMRF") return false;
  // A '1' after the magic selects the long header: sizes at bytes 12 and 14, pixels from 16.
  // Otherwise the sizes are at 4 and 6 and the pixels start at 8.
  const bool longHeader = bytes[4] == '1';
  const std::size_t start = longHeader ? kLongHeader : kShortHeader;
  const int w = ReadWord(bytes, longHeader ? 12 : 4);
  const int h = ReadWord(bytes, longHeader ? 14 : 6);
  const std::size_t words = static_cast<std::size_t>(w) * h;
  // Two bytes per pixel: a sheet of 100 by 200 needs 40000 bytes after its header. Surplus bytes
  // are ignored.
  if (bytes.size() - start < words * 2) return false;
  pixels.resize(words);
  for (std::size_t i = 0; i < words; ++i) pixels[i] = ReadWord(bytes, start + i * 2);
  width = w;
  height = h;
  if (brightness < 100) {
    // Only colour rows are scaled; the mask words must keep their bits because they are ANDed with
    // the background. In a sheet of odd height the middle row belongs to neither half: with 5
    // rows, colour is 0-1 and mask is 3-4.
    for (int row = 0; row < ColourRows(); ++row) {
      std::uint16_t* colour = pixels.data() + static_cast<std::size_t>(row) * width;
      const std::uint16_t* mask = MaskRow(row);
      for (int x = 0; x < width; ++x) {
        if (mask[x] == 0) colour[x] = Darken(colour[x], brightness);
      }
    }
  }
  return true;
}

// The rows are searched in the given frame only, the columns through the whole mask, so left and
// right come out the same for each frame of a sheet.
void KWTCRealFightPicture::ComputeBounds(int motionType, int frame) {
  const int h = RealFightFrameHeight(motionType, height);
  const int maskRows = height / 2;
  auto rowHasOpaque = [&](int row) {
    // With frames 60 high, row 5 of frame 1 is mask row 65. A row beyond the mask counts as
    // transparent instead of being read past the pixels.
    const int maskRow = frame * h + row;
    if (maskRow < 0 || maskRow >= maskRows) return false;
    const std::uint16_t* mask = MaskRow(maskRow);
    return std::find(mask, mask + width, 0) != mask + width;
  };
  auto columnHasOpaque = [&](int column) {
    for (int row = 0; row < maskRows; ++row) {
      if (MaskRow(row)[column] == 0) return true;
    }
    return false;
  };
  // The start value doubles as the result for the last row, which the loop therefore leaves out. A
  // frame without opaque pixels ends with top at h - 1 and bottom at 0, that is, crossed bounds.
  // The columns work the same way.
  top = h - 1;
  for (int j = 0; j <= h - 2; ++j) {
    if (rowHasOpaque(j)) {
      top = j;
      break;
    }
  }
  bottom = 0;
  for (int i = h - 1; i >= 1; --i) {
    if (rowHasOpaque(i)) {
      bottom = i;
      break;
    }
  }
  left = width - 1;
  for (int c = 0; c <= width - 2; ++c) {
    if (columnHasOpaque(c)) {
      left = c;
      break;
    }
  }
  right = 0;
  for (int c = width - 1; c >= 1; --c) {
    if (columnHasOpaque(c)) {
      right = c;
      break;
    }
  }
}

// A fixed height lets several frames stand below each other: a sheet of type 17 with 240 colour
// rows holds three of 80. The default halves the sheet because its lower half is the mask.
int RealFightFrameHeight(int motionType, int sheetHeight) {
  switch (motionType) {
    case 4:
      return 60;
    case 17:
    case 18:
    case 36:
      return 80;
    case 19:
    case 37:
    case 39:
    case 41:
    case 42:
      return 100;
    case 24:
    case 38:
      return 120;
    case 25:
      return 150;
    case 26:
      return 200;
    case 27:
      return 130;
    case 40:
    case 43:
      return 160;
    case 44:
      return 240;
    default:
      return sheetHeight / 2;
  }
}

// Figure 24 gives "0024.dat"; extra 52 with variant 3 gives "inf02_3.dat". The variant has no
// effect on the other names.
std::string RealFightPictureName(int kind, int id, int variant) {
  char name[32] = {};
  switch (kind) {
    case kRealFightFigurePicture:
      std::snprintf(name, sizeof name, "%04d.dat", id);
      return name;
    case kRealFightEffectPicture:
      return id >= 0 && id < 57 ? kEffectNames[id] : "";
    case kRealFightExtraPicture:
      if (id < 0 || id >= 70) return "";
      if (id >= kFirstInfantryPrefix && id <= kLastInfantryPrefix) {
        std::snprintf(name, sizeof name, "%s%d.dat", kExtraNames[id], variant);
        return name;
      }
      return kExtraNames[id];
    default:
      return "";
  }
}

void ClipToPicture(const KWTCRealFightPicture& picture, RECT& rect) {
  rect.left = std::max<LONG>(rect.left, 0);
  rect.top = std::max<LONG>(rect.top, 0);
  // Raising right to left before capping it turns a rectangle wholly left of the picture into an
  // empty one: -30 to -10 becomes 0 to 0.
  rect.right = std::min<LONG>(std::max(rect.right, rect.left), picture.width);
  rect.bottom = std::min<LONG>(std::max(rect.bottom, rect.top), picture.ColourRows());
}

// There is no search for a picture already loaded, so loading the same one twice takes two slots.
int KWTCRealFightPictureList::Load(const std::string& folder, int kind, int id, int variant, int motionType,
                                   int brightness) {
  for (int slot = 0; slot < kRealFightPictureSlots; ++slot) {
    if (slots_[slot] != nullptr) continue;
    auto picture = std::make_unique<KWTCRealFightPicture>();
    const std::string name = RealFightPictureName(kind, id, variant);
    std::string bytes;
    // Effects and extras pass 100, with which Read skips the darkening; only figures follow the
    // scene's brightness.
    if (!name.empty() && ReadRealFightFile(folder + name, bytes) &&
        picture->Read(bytes, kind == kRealFightFigurePicture ? brightness : 100)) {
      picture->kind = kind;
      picture->id = id;
      if (kind == kRealFightFigurePicture) picture->ComputeBounds(motionType, 0);
    }
    slots_[slot] = std::move(picture);
    return slot;
  }
  return -1;
}

// Pointers obtained from Get dangle after this; the slot numbers become free for the next Load.
void KWTCRealFightPictureList::Clear() {
  for (auto& slot : slots_) slot.reset();
}

const KWTCRealFightPicture* KWTCRealFightPictureList::Get(int slot) const {
  return slot >= 0 && slot < kRealFightPictureSlots ? slots_[slot].get() : nullptr;
}

KWTCRealFightPicture* KWTCRealFightPictureList::Get(int slot) {
  return slot >= 0 && slot < kRealFightPictureSlots ? slots_[slot].get() : nullptr;
}
