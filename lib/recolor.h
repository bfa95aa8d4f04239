// Recolouring of palettised pictures while they load: hue rotation and desaturation of the colour table.
#pragma once

#include "lib/bitmap.h"

struct RgbColor {
  int red, green, blue;
  bool operator==(const RgbColor&) const = default;
};

// The colour with its hue turned by the angle (degrees, taken modulo 360), keeping brightness and
// saturation. Greys do not change. Every channel stays within 0-255, and a colour that is not the
// transparent magenta never becomes it.
RgbColor RotateHue(int angle, RgbColor colour);
// A darker colour towards grey: strength 0 gives a grey at 80 percent of the brightest channel, 255 keeps the
// hue at 80 percent brightness. Greys do not change.
RgbColor DesaturateColor(int strength, RgbColor colour);

// A bitmap whose colour table is recoloured as it loads: mode 3 turns the hue by value 1 (degrees), mode 4
// desaturates with strength value 2; the magenta key stays, and other modes change nothing.
class KWTCRecolorFilter : public tqCBitmap {
 public:
  KWTCRecolorFilter(int value1, int value2, int value3, int mode)
      : value1_(value1), value2_(value2), value3_(value3), mode_(mode) {}
  void FilterColorTable(BITMAPINFO* header) override;
  int GetMode() const { return mode_; }
  int GetValue3() const { return value3_; }

 private:
  int value1_, value2_, value3_, mode_;
};
