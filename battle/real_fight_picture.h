// The battle scene's picture files: QMRF sheets of 16-bit pixels with their mask below, the three kinds of
// picture and their file names, the brightness applied when loading, the opaque bounds of a figure picture and
// the scene's list of 14 picture slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi_types.h"

// Kinds of picture: a figure sheet ("%04d.dat"), a weapon-effect sheet by effect kind, an extra sheet by id.
constexpr int kRealFightFigurePicture = 1;
constexpr int kRealFightEffectPicture = 2;
constexpr int kRealFightExtraPicture = 3;
constexpr int kRealFightPictureSlots = 14;

// One loaded sheet. Rows 0 .. height / 2 - 1 are colour, the last height / 2 rows their mask: a pixel is drawn
// as (background AND mask) + colour, so a mask word of 0 is opaque.
struct KWTCRealFightPicture {
  int kind = -1;  // -1: nothing was loaded
  int id = 0;
  int width = 0;
  int height = 0;  // colour and mask rows together
  std::vector<std::uint16_t> pixels;
  // Opaque bounds of one frame of a figure picture (columns over the whole sheet, rows in the frame).
  int left = 0, top = 0, right = 0, bottom = 0;

  int ColourRows() const { return height / 2; }
  const std::uint16_t* ColourRow(int row) const { return pixels.data() + static_cast<std::size_t>(row) * width; }
  const std::uint16_t* MaskRow(int row) const {
    return pixels.data() + static_cast<std::size_t>(height - height / 2 + row) * width;
  }
  // Reads a file image; false (an empty picture) for a wrong magic or sizes past the data. A brightness below
  // 100 % darkens the opaque colour pixels, channel by channel.
  bool Read(std::string_view bytes, int brightness);
  // The bounds of frame n of a figure picture whose frames are as high as the motion type says.
  void ComputeBounds(int motionType, int frame);
};

// The height of one frame of a figure picture for a motion type; a sheet of one frame for the others.
int RealFightFrameHeight(int motionType, int sheetHeight);
// The file name of a picture in the rf folder; "" when the kind and id name none. The variant is the infantry
// picture set appended to the "inf" prefixes of the extras.
std::string RealFightPictureName(int kind, int id, int variant);
// Clamps a source rectangle to the colour half of the picture.
void ClipToPicture(const KWTCRealFightPicture& picture, RECT& rect);

class KWTCRealFightPictureList {
 public:
  // Takes the first free slot and loads the picture there: the slot, or -1 when all are in use. A missing or
  // damaged file still takes its slot and draws nothing. Figure pictures get the bounds of their first frame.
  int Load(const std::string& folder, int kind, int id, int variant, int motionType, int brightness);
  void Clear();
  // The picture of a slot, or null for -1, a slot out of range or a free slot.
  const KWTCRealFightPicture* Get(int slot) const;
  KWTCRealFightPicture* Get(int slot);

 private:
  std::unique_ptr<KWTCRealFightPicture> slots_[kRealFightPictureSlots];
};
