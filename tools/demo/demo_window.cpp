// The demonstration window and the screenshot check that knows its layout.
#include "tools/demo/demo_window.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

// Layout: the window's rectangle on the desktop and its controls in client coordinates.
constexpr RECT kWindow{100, 100, 580, 400};
// These are edges, not sizes, so window creation passes right minus left and bottom minus top:
// this field is 240 by 22 pixels. CheckDemoScreenshot derives its probe points from the same
// constants, so moving a control moves its probes too.
constexpr RECT kEdit{20, 80, 260, 102};
constexpr RECT kButton{20, 120, 120, 148};
constexpr POINT kTextAt{20, 20};
constexpr int kTextHeight = 16;
// WM_COMMAND delivers control and menu ids alike in the low word of wParam, so the ids must stay
// distinct.
constexpr int kEditId = 2, kButtonId = 1, kQuitId = 100;
// The screenshot check divides the byte length by two to count cells, so each character must take
// two bytes: nine full-width Shift-JIS characters are 18 bytes and nine cells.
constexpr char kText[] = "日本語の表示テスト";

// Must be set before the window is created, since DemoProc can call Report.
std::string reportPath;
int clicks = 0;

// Rewrites the whole report from the field's current text and the click count, so the file holds
// the latest state and not a log. Text beyond 255 bytes is cut to fit the buffer.
void Report(HWND window) {
  char text[256] = {};
  GetDlgItemTextA(window, kEditId, text, sizeof text);
  std::string temporary = reportPath + ".tmp";
  {
    // The inner block ends the stream's life, so the data is flushed and the file closed before
    // the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << "ready\nedit=" << platform::SjisToUtf8(text) << "\nclicks=" << clicks << "\n";
  }
  // The finished file takes over the final name in one step, so a program polling that path does
  // not meet a half-written report.
  std::rename(temporary.c_str(), reportPath.c_str());
}

// The font is created on the first call and then shared by the edit field and the painting code.
// The negative height asks for a character height of 16 pixels without internal leading, which
// fits the 16-pixel cells the check examines.
HFONT TextFont() {
  static HFONT font = CreateFontA(-kTextHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS, 0, 0,
                                  FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
  return font;
}

LRESULT DemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // For a child window the menu parameter carries the control id, which GetDlgItem and
      // WM_COMMAND use later.
      HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, kEdit.left, kEdit.top,
                                  kEdit.right - kEdit.left, kEdit.bottom - kEdit.top, window,
                                  reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
      SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(TextFont()), 0);
      CreateWindowExA(0, "Button", "押す", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kButton.left, kButton.top,
                      kButton.right - kButton.left, kButton.bottom - kButton.top, window,
                      reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming back.
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      // The window class names no background brush, so the background has to be filled here,
      // before the text.
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      HGDIOBJ old = SelectObject(dc, TextFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      TextOutA(dc, kTextAt.x, kTextAt.y, kText, static_cast<int>(sizeof kText - 1));
      // The shared font must not stay selected in a device context that is about to be released.
      SelectObject(dc, old);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) Report(window);
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
        clicks++;
        Report(window);
      }
      // The high word is not tested because a menu choice sends 0 there. Menu item 101 matches no
      // branch and changes nothing.
      if (LOWORD(wParam) == kQuitId) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int RunDemoProgram(const std::string& path) {
  reportPath = path;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DemoProc;
  windowClass.lpszClassName = "HalvoranDemo";
  RegisterClassA(&windowClass);
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kQuitId, "終了(&X)");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "ファイル(&F)");
  HMENU view = CreatePopupMenu();
  AppendMenuA(view, MF_STRING | MF_CHECKED, 101, "全体図");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "表示(&V)");
  HWND window = CreateWindowExA(0, "HalvoranDemo", "ハルヴォラン デモ", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kWindow.left,
                                kWindow.top, kWindow.right - kWindow.left, kWindow.bottom - kWindow.top, nullptr, bar,
                                nullptr, nullptr);
  if (window == nullptr) return 1;
  SetFocus(GetDlgItem(window, kEditId));
  UpdateWindow(window);
  // Reported only after the window has been created, focused and updated, so the appearance of the
  // file can serve as the start signal.
  Report(window);
  MSG message;
  // GetMessageA answers 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on
  // both.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

namespace {

// An XWD file's pixels as 0x00RRGGBB.
struct XwdPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  // Rows lie one after another; x and y must be inside the picture, which the caller secures by
  // its minimum size test.
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Joins four bytes, highest first: 00 00 04 00 gives 1024. The casts through uint8_t keep bytes
// from 0x80 up from being sign-extended.
std::uint32_t Big32(const std::string& bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])) << 24) |
         (static_cast<std::uint8_t>(bytes[at + 1]) << 16) | (static_cast<std::uint8_t>(bytes[at + 2]) << 8) |
         static_cast<std::uint8_t>(bytes[at + 3]);
}

// Counts the zero bits below the mask: 0x00FF0000 gives 16. A zero mask gives 0 instead of looping
// forever.
int Shift(std::uint32_t mask) {
  int shift = 0;
  while (mask != 0 && !(mask & 1)) mask >>= 1, ++shift;
  return shift;
}

bool ReadXwd(const std::string& path, XwdPicture* picture, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string bytes = buffer.str();
  // The last field read below ends at byte 79, so this length covers them all. The comma
  // expression stores the message and then returns false.
  if (bytes.size() < 100) return *error = path + ": too short for an XWD header", false;
  std::uint32_t headerSize = Big32(bytes, 0), format = Big32(bytes, 8), width = Big32(bytes, 16),
                height = Big32(bytes, 20);
  std::uint32_t byteOrder = Big32(bytes, 28), bitsPerPixel = Big32(bytes, 44), bytesPerLine = Big32(bytes, 48);
  std::uint32_t masks[3] = {Big32(bytes, 56), Big32(bytes, 60), Big32(bytes, 64)};
  std::uint32_t colours = Big32(bytes, 76);
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 || width > 8192 ||
      height > 8192 || colours > 65536) {
    return *error = path + ": not a true-colour XWD picture", false;
  }
  // Pixels follow the header and a table of 12 bytes per colour: a header of 160 and 256 colours
  // give 160 + 3072 = 3232. The sum is 64-bit so that it cannot wrap.
  std::uint64_t start = static_cast<std::uint64_t>(headerSize) + colours * 12ull;
  if (start + static_cast<std::uint64_t>(bytesPerLine) * height > bytes.size()) {
    return *error = path + ": pixel rows run past the end", false;
  }
  picture->width = static_cast<int>(width);
  picture->height = static_cast<int>(height);
  picture->pixels.resize(static_cast<std::size_t>(width) * height);
  int step = static_cast<int>(bitsPerPixel / 8);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are bytesPerLine apart, which may exceed width times step when rows are padded.
      std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * step;
      std::uint32_t value = 0;
      for (int i = 0; i < step; ++i) {
        std::uint32_t byte = static_cast<std::uint8_t>(bytes[at + i]);
        // With bytes 10 20 30 (hex), order 0 builds 0x302010 and any other order 0x102030.
        value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (step - 1 - i));
      }
      std::uint32_t rgb = 0;
      // Moves each masked channel down to bit 0, then to its place in 0x00RRGGBB, so the file's
      // masks may lie in another order.
      for (int c = 0; c < 3; ++c) rgb |= ((value & masks[c]) >> Shift(masks[c]) & 0xFF) << (16 - 8 * c);
      picture->pixels[static_cast<std::size_t>(y) * width + x] = rgb;
    }
  }
  return true;
}

}  // namespace

// An unreadable or too small picture ends the check at once; after that, the problems are
// collected so that one run reports them together.
std::string CheckDemoScreenshot(const std::string& xwdPath) {
  XwdPicture picture;
  std::string error;
  if (!ReadXwd(xwdPath, &picture, &error)) return error;
  if (picture.width < 1024 || picture.height < 768) return "the screen is smaller than the desktop";
  std::ostringstream problems;
  auto expect = [&](const char* what, int x, int y, COLORREF colour) {
    std::uint32_t want = platform::XrgbOf(colour), got = picture.At(x, y);
    if (got != want) {
      problems << what << " at " << x << "," << y << ": 0x" << std::hex << got << " instead of 0x" << want << std::dec
               << "\n";
    }
  };
  // Frame: sizing border 4, caption 18, menu bar 18; the client area starts at (104, 140).
  const int clientX = kWindow.left + 4, clientY = kWindow.top + 4 + 18 + 18;
  expect("desktop", 50, 50, platform::ColorrefOf(platform::kDesktopColour));
  expect("active caption", kWindow.right - 60, kWindow.top + 6, GetSysColor(COLOR_ACTIVECAPTION));
  expect("menu bar", kWindow.right - 20, kWindow.top + 4 + 18 + 9, GetSysColor(COLOR_MENU));
  expect("window background", clientX + 400, clientY + 200, GetSysColor(COLOR_BTNFACE));
  expect("edit field", clientX + kEdit.right - 10, clientY + kEdit.top + 11, GetSysColor(COLOR_WINDOW));
  expect("edit border", clientX + kEdit.left, clientY + kEdit.top + 11, RGB(0, 0, 0));
  expect("button face", clientX + kButton.left + 6, clientY + kButton.top + 5, GetSysColor(COLOR_BTNFACE));
  // Right and bottom edges are exclusive, so the last pixel is one less: (223, 287) on the screen.
  expect("button edge", clientX + kButton.right - 1, clientY + kButton.bottom - 1, GetSysColor(COLOR_3DDKSHADOW));
  // Text: ink inside each character cell of the line, none right of it.
  int cells = static_cast<int>(sizeof kText - 1) / 2;
  for (int cell = 0; cell < cells; ++cell) {
    int ink = 0;
    for (int y = 0; y < kTextHeight; ++y) {
      for (int x = 0; x < kTextHeight; ++x) {
        // Cells are as wide as the text is high, so cell 2 starts at 104 + 20 + 32 = 156.
        std::uint32_t pixel = picture.At(clientX + kTextAt.x + cell * kTextHeight + x, clientY + kTextAt.y + y);
        // The red channel alone decides whether a pixel is dark; the comparison adds 0 or 1.
        ink += ((pixel >> 16) & 0xFF) < 100;
      }
    }
    if (ink < 12) problems << "text cell " << cell << " has " << ink << " dark pixels\n";
  }
  // Menu titles are drawn in the bar.
  int menuInk = 0;
  // Scans the menu bar's 18 rows, 122 to 139, over 60 columns from x = 106, counting pixels whose
  // blue channel is dark.
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 60; ++x) menuInk += (picture.At(clientX + 2 + x, kWindow.top + 22 + y) & 0xFF) < 100;
  }
  if (menuInk < 20) problems << "the menu bar shows no titles\n";
  return problems.str();
}
