// The program's four vertical scroll bars: thumbs drawn in slices from a strip, backgrounds with arrow cells.
#include "lib/scroll_bars.h"

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/image_button.h"
#include "platform/gdi_dc.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

// Strips: svld_btn.bmp, develop_btn.bmp and sel_map_btn.bmp. Track bottoms are negative: counted from the
// bar's height.
const KWTCScrollBarLook kSaveLoadScrollLook{"svld_btn.bmp",    {203, 0, 224, 48}, 12,
                                            {144, 0, 172, 28}, {172, 0, 200, 28}, {3, 29, 24, -30}};
// For a bar 300 high the track runs from row 24 to row 275, and the 24-row down arrow starts right
// after it at row 276.
const KWTCScrollBarLook kDevelopScrollLook{"develop_btn.bmp",    {676, 432, 700, 480}, 12,
                                           {628, 432, 652, 456}, {652, 432, 676, 456}, {0, 24, 24, -25}};
// The thumb picture is 18 by 32, so slices of 8 leave 16 rows to stretch. Its cells lie in the
// same strip as those of the map selection bar.
const KWTCScrollBarLook kSetupScrollLook{"sel_map_btn.bmp",    {309, 188, 327, 220}, 8,
                                         {308, 128, 328, 148}, {328, 128, 348, 148}, {1, 20, 19, -21}};
const KWTCScrollBarLook kSelMapScrollLook{"sel_map_btn.bmp",  {435, 20, 454, 68}, 12,
                                          {384, 20, 408, 44}, {408, 20, 432, 44}, {3, 25, 22, -25}};

// The thumb window starts with no size; the control's SetRange gives it one. The look is kept by
// reference and must outlive the thumb, as the constants above do.
KWTCProgramScrollThumb::KWTCProgramScrollThumb(tqCScrollControl* parent, const KWTCScrollBarLook& look)
    : tqCScrollControlThumb(parent, 0, 0, 0, 0, 0), look_(look) {
  auto loaded = std::make_unique<tqCBitmap>();
  try {
    loaded->LoadPart(ButtonStripPath(look.strip).c_str(), look.thumb.left, look.thumb.top, look.thumb.right,
                     look.thumb.bottom);
    // Reached only when loading succeeded, so picture is either complete or null, which Draw
    // checks.
    picture = std::move(loaded);
  } catch (tqCError* error) {
    delete error;
  }
}

void KWTCProgramScrollThumb::Draw(HDC dc) {
  if (picture == nullptr) return;
  RECT client;
  GetClientRect(window, &client);
  const int w = client.right, h = client.bottom;
  const int pictureWidth = look_.thumb.right - look_.thumb.left;
  const int pictureHeight = look_.thumb.bottom - look_.thumb.top;
  const int slice = look_.slice;
  tqCDC out(dc);
  // With slices of 12 and a 48-row picture, a thumb 60 high takes rows 0-11 and 48-59 unscaled and
  // stretches the picture's 24 middle rows over the 36 between them.
  if (h > 2 * slice) {
    out.DrawBitmap(0, 0, *picture, 0, 0, pictureWidth, slice);
    out.StretchBitmap(RECT{0, slice, w, h - slice}, *picture, RECT{0, slice, pictureWidth, pictureHeight - slice});
    out.DrawBitmap(0, h - slice, *picture, 0, pictureHeight - slice, pictureWidth, pictureHeight);
    return;
  }
  // An odd height gives its extra row to the lower part: a height of 15 shows the picture's first
  // 7 rows and its last 8.
  const int upper = h / 2;
  out.DrawBitmap(0, 0, *picture, 0, 0, pictureWidth, upper);
  out.DrawBitmap(0, upper, *picture, 0, pictureHeight - (h - upper), pictureWidth, pictureHeight);
}

KWTCProgramScrollBar::KWTCProgramScrollBar(tqCWindow* parent, int barId, int left, int top, int barWidth, int barHeight,
                                           const KWTCScrollBarLook& look)
    : tqCScrollControl(parent, barId, left, top, barWidth, barHeight, 0), look_(look) {}

// The base class is destroyed after ownBackground, so its plain pointer is cleared first and
// cannot be left pointing at a deleted bitmap.
KWTCProgramScrollBar::~KWTCProgramScrollBar() { background = nullptr; }

// Call this before SetRange, which sizes the thumb from the track set here. SetRange returns early
// for an unchanged range, so repeating the same range after a new track does not resize the thumb.
void KWTCProgramScrollBar::SetBackground(const tqCBitmap* source, int sourceX, int sourceY, int barWidth,
                                         int barHeight) {
  // The old picture goes before the new one is built. If the strip then fails to load, background
  // stays null and the bar paints black.
  ownBackground.reset();
  background = nullptr;
  auto made = std::make_unique<tqCBitmap>();
  {
    HDC screen = GetDC(nullptr);
    made->CreateCompatible(screen, barWidth, barHeight);
    ReleaseDC(nullptr, screen);
  }
  if (source != nullptr) {
    made->DrawFrom(0, 0, *source, sourceX, sourceY, sourceX + barWidth, sourceY + barHeight);
  } else {
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *made);
    dc.FillRect(0, 0, barWidth - 1, barHeight - 1, 0);
    // The bitmap has to leave the memory context before the arrow cells are drawn into it below.
    SelectObject(dc, old);
  }
  tqCBitmap strip;
  strip.Load(ButtonStripPath(look_.strip).c_str());
  const RECT& up = look_.upArrow;
  const RECT& down = look_.downArrow;
  // The arrows go on after the backdrop, which would otherwise cover them.
  made->DrawFrom(0, 0, strip, up.left, up.top, up.right, up.bottom);
  made->DrawFrom(0, barHeight - (down.bottom - down.top), strip, down.left, down.top, down.right, down.bottom);
  // The look's bottom is negative, so it is added: -30 on a bar 300 high gives 270.
  track = RECT{look_.track.left, look_.track.top, look_.track.right, barHeight + look_.track.bottom};
  ownBackground = std::move(made);
  background = ownBackground.get();
}

KWTCSaveLoadScrollBar::KWTCSaveLoadScrollBar(tqCWindow* parent, int barId, int left, int top, int barWidth,
                                             int barHeight)
    : KWTCProgramScrollBar(parent, barId, left, top, barWidth, barHeight, kSaveLoadScrollLook) {
  // The thumb is made in the constructor's body because its parent window must exist first; the
  // base constructor has created it by then.
  SetThumb(new KWTCSaveLoadScrollThumb(this));
}

KWTCDevelopScrollBar::KWTCDevelopScrollBar(tqCWindow* parent, int barId, int left, int top, int barWidth, int barHeight)
    : KWTCProgramScrollBar(parent, barId, left, top, barWidth, barHeight, kDevelopScrollLook) {
  SetThumb(new KWTCDevelopScrollThumb(this));
}

KWTCSetupScrollBar::KWTCSetupScrollBar(tqCWindow* parent, int barId, int left, int top, int barWidth, int barHeight)
    : KWTCProgramScrollBar(parent, barId, left, top, barWidth, barHeight, kSetupScrollLook) {
  SetThumb(new KWTCSetupScrollThumb(this));
}

KWTCSelMapScrollBar::KWTCSelMapScrollBar(tqCWindow* parent, int barId, int left, int top, int barWidth, int barHeight)
    : KWTCProgramScrollBar(parent, barId, left, top, barWidth, barHeight, kSelMapScrollLook) {
  SetThumb(new KWTCSelMapScrollThumb(this));
}
