// The drop-shadow shape of the tool and troop command windows, built from rectangle lists.
#include "screen/tool_window_region.h"

#include <cstring>

#include "platform/region.h"
#include "platform/window_geometry.h"

namespace {

// Shapes a window from lists of rectangles: a solid body, and along its right and bottom edges a
// chessboard of single pixels that looks like a shadow. SetShadowRegion takes two lists from
// ShadowRegionRects, makes a region of each, joins them and hands the result to the window.
constexpr int kShadow = 8;

// A region from the rectangles, with the client area as its bounding rectangle.
HRGN MakeRegion(const std::vector<RECT>& rects, int width, int height) {
  // ExtCreateRegion expects the header and the rectangles in one unbroken block.
  const std::size_t bytes = sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT);
  std::vector<char> block(bytes);
  RGNDATAHEADER header{};
  header.dwSize = sizeof header;
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<DWORD>(rects.size());
  header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  header.rcBound = RECT{0, 0, width, height};
  std::memcpy(block.data(), &header, sizeof header);
  if (!rects.empty()) std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
  return ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), reinterpret_cast<const RGNDATA*>(block.data()));
}

}  // namespace

void ShadowRegionRects(int width, int height, std::vector<RECT>& first, std::vector<RECT>& second) {
  first.clear();
  second.clear();
  const int bodyRight = width - kShadow;  // exclusive: the body is x 0 to width - 9
  const int bodyBottom = height - kShadow;
  // These rows get no shadow pixels, so the shadow starts eight pixels down.
  first.push_back(RECT{0, 0, bodyRight, kShadow});
  for (int y = kShadow; y < bodyBottom; ++y) {
    first.push_back(RECT{0, y, bodyRight, y + 1});
    for (int x = bodyRight; x < width; ++x) {
      // At width 176, row 8 takes x 168, 170, 172 and 174, and row 9 takes 169, 171, 173 and 175.
      if ((x + y) % 2 == 0) first.push_back(RECT{x, y, x + 1, y + 1});
    }
  }
  for (int y = bodyBottom; y < height; ++y) {
    for (int x = kShadow; x < width; ++x) {
      if ((x + y) % 2 == 0) second.push_back(RECT{x, y, x + 1, y + 1});
    }
  }
}

bool SetShadowRegion(HWND window, int width, int height) {
  std::vector<RECT> firstRects, secondRects;
  ShadowRegionRects(width, height, firstRects, secondRects);
  HRGN shape = MakeRegion(firstRects, width, height);
  if (shape == nullptr) return false;
  HRGN bottom = MakeRegion(secondRects, width, height);
  // If only this region fails, the window still gets the body and the right shadow.
  if (bottom != nullptr) {
    CombineRgn(shape, shape, bottom, RGN_OR);
    DeleteObject(bottom);
  }
  SetWindowRgn(window, shape, FALSE);
  return true;
}
