// The program's four vertical scroll bars (save and load, weapon development, map setup lists, map
// selection): thumbs drawn in three slices from a picture strip, and backgrounds made from the dialog's own
// picture with the arrow cells.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/scroll_control.h"

// Where a bar's pictures lie in its strip of the bmp\ folder.
struct KWTCScrollBarLook {
  const char* strip;
  RECT thumb;      // the thumb picture
  int slice;       // rows kept unstretched at the thumb's top and bottom
  RECT upArrow;    // drawn at (0, 0)
  RECT downArrow;  // drawn at (0, height − its height)
  RECT track;      // the thumb's travel; bottom counted up from the bar's height
};

// A thumb drawn from its picture: taller than two slices, the top and bottom slices with the middle
// stretched between them; otherwise the upper half from the picture's top, the rest from its bottom.
class KWTCProgramScrollThumb : public tqCScrollControlThumb {
 public:
  // Loads its picture; a picture that cannot be read is dropped without a message (the thumb draws nothing).
  KWTCProgramScrollThumb(tqCScrollControl* parent, const KWTCScrollBarLook& look);
  void Draw(HDC dc) override;

  std::unique_ptr<tqCBitmap> picture;

 private:
  const KWTCScrollBarLook& look_;
};

class KWTCProgramScrollBar : public tqCScrollControl {
 public:
  // A vertical bar, hidden, with its own thumb (deleted with the thumb's window).
  KWTCProgramScrollBar(tqCWindow* parent, int id, int x, int y, int width, int height, const KWTCScrollBarLook& look);
  ~KWTCProgramScrollBar() override;

  // The bar's picture: the source's rectangle (x, y, width, height) behind it, black without a source, with
  // the arrow cells; sets the track. A strip that cannot be read throws its error to the caller.
  void SetBackground(const tqCBitmap* source, int x, int y, int width, int height);

  std::unique_ptr<tqCBitmap> ownBackground;

 private:
  const KWTCScrollBarLook& look_;
};

extern const KWTCScrollBarLook kSaveLoadScrollLook;
extern const KWTCScrollBarLook kDevelopScrollLook;
extern const KWTCScrollBarLook kSetupScrollLook;
extern const KWTCScrollBarLook kSelMapScrollLook;

class KWTCSaveLoadScrollThumb : public KWTCProgramScrollThumb {
 public:
  explicit KWTCSaveLoadScrollThumb(tqCScrollControl* parent) : KWTCProgramScrollThumb(parent, kSaveLoadScrollLook) {}
};
class KWTCDevelopScrollThumb : public KWTCProgramScrollThumb {
 public:
  explicit KWTCDevelopScrollThumb(tqCScrollControl* parent) : KWTCProgramScrollThumb(parent, kDevelopScrollLook) {}
};
class KWTCSetupScrollThumb : public KWTCProgramScrollThumb {
 public:
  explicit KWTCSetupScrollThumb(tqCScrollControl* parent) : KWTCProgramScrollThumb(parent, kSetupScrollLook) {}
};
class KWTCSelMapScrollThumb : public KWTCProgramScrollThumb {
 public:
  explicit KWTCSelMapScrollThumb(tqCScrollControl* parent) : KWTCProgramScrollThumb(parent, kSelMapScrollLook) {}
};

class KWTCSaveLoadScrollBar : public KWTCProgramScrollBar {
 public:
  KWTCSaveLoadScrollBar(tqCWindow* parent, int id, int x, int y, int width, int height);
};
class KWTCDevelopScrollBar : public KWTCProgramScrollBar {
 public:
  KWTCDevelopScrollBar(tqCWindow* parent, int id, int x, int y, int width, int height);
};
class KWTCSetupScrollBar : public KWTCProgramScrollBar {
 public:
  KWTCSetupScrollBar(tqCWindow* parent, int id, int x, int y, int width, int height);
};
class KWTCSelMapScrollBar : public KWTCProgramScrollBar {
 public:
  KWTCSelMapScrollBar(tqCWindow* parent, int id, int x, int y, int width, int height);
};
