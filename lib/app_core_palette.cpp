// The application object's screen palette and accelerators: the palette built from the reserved system
// colours and the palette picture, its realisation on palette messages, and the accelerator resource.
#include <cstring>
#include <memory>
#include <string>

#include "lib/app_core.h"
#include "lib/error.h"
#include "lib/file.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/message_queue.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "platform/window_enum.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

// Merges the system's reserved colours and a picture's colour table into one palette of 256
// entries, kept in file-level state that the static accessors read. InitPalette fills that state,
// both as a GDI handle and as a plain copy of the entries. RealizePaletteAndRepaint uses the
// handle and does nothing until it exists.
constexpr int kEntries = 256;
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = 40;

int paletteMode = 0;
std::unique_ptr<tqCPalette> applicationPalette;
PALETTEENTRY paletteEntries[kEntries];
RGBQUAD pictureColours[kEntries];

// Reads the colour table of the palette picture; its two headers are skipped unread.
void ReadPictureColours(const std::string& path) {
  // Zeroed first, so a file that cannot be opened leaves no colours of an earlier call.
  std::memset(pictureColours, 0, sizeof pictureColours);
  try {
    tqCFile file(path.c_str(), 0);
    BYTE headers[kFileHeaderSize + kInfoHeaderSize];
    file.Read(headers, kFileHeaderSize);
    file.Read(headers + kFileHeaderSize, kInfoHeaderSize);
    // Takes 256 entries of 4 bytes from byte 54 (14 + 40) on, whatever the headers say about the
    // table's size.
    file.Read(pictureColours, sizeof pictureColours);
    file.Close();
  } catch (tqCError* error) {
    error->Show(nullptr, nullptr);
    delete error;
  }
}

BOOL RepaintChildWindow(HWND child, LPARAM) {
  EnumChildWindows(child, RepaintChildWindow, 0);
  InvalidateRect(child, nullptr, FALSE);
  UpdateWindow(child);
  return TRUE;
}

BOOL RepaintProcessWindow(HWND window, LPARAM processId) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // EnumWindows visits the top-level windows of other processes too; they are passed over.
  if (process == static_cast<DWORD>(processId)) {
    EnumChildWindows(window, RepaintChildWindow, 0);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }
  // TRUE for a foreign window as well, since FALSE would end the enumeration before the remaining
  // windows.
  return TRUE;
}

}  // namespace

tqCPalette::~tqCPalette() {
  if (handle != nullptr) DeleteObject(handle);
}

int tqCApp::GetPaletteMode() { return paletteMode; }

HPALETTE tqCApp::GetPalette() { return applicationPalette != nullptr ? applicationPalette->handle : nullptr; }

const PALETTEENTRY* tqCApp::GetPaletteEntries() { return paletteEntries; }

void tqCApp::InitPalette(const char* fileName) {
  std::string path;
  if (fileName != nullptr) {
    path = fileName;
  } else {
    GetModuleFolder(path);
    path += "pal.bmp";
  }
  HDC screen = GetDC(nullptr);
  HDC compatible = CreateCompatibleDC(screen);
  if (GetDeviceCaps(compatible, BITSPIXEL) <= 8) paletteMode = 1;
  DeleteDC(compatible);
  ReleaseDC(nullptr, screen);

  ReadPictureColours(path);
  applicationPalette.reset();

  screen = GetDC(nullptr);
  GetSystemPaletteEntries(screen, 0, kEntries, systemPalette);
  reservedColours = static_cast<short>(GetDeviceCaps(screen, NUMRESERVED));
  ReleaseDC(nullptr, screen);

  // LOGPALETTE ends in an array of one entry; the 255 behind it make up the run of 256 that
  // palNumEntries announces to CreatePalette.
  struct {
    LOGPALETTE header;
    PALETTEENTRY rest[kEntries - 1];
  } logical{};
  logical.header.palVersion = 0x300;
  logical.header.palNumEntries = kEntries;
  PALETTEENTRY* entries = logical.header.palPalEntry;
  // With 20 reserved colours half is 10: entries 0 to 9 and 246 to 255 come from the system
  // palette, 10 to 245 from the picture. With none reserved, the picture gives them all.
  const int half = reservedColours / 2;
  for (int i = 0; i < kEntries; ++i) {
    PALETTEENTRY entry{};
    if (i < half || i >= kEntries - half) {
      entry = PALETTEENTRY{systemPalette[i].peRed, systemPalette[i].peGreen, systemPalette[i].peBlue, 0};
    } else {
      entry = PALETTEENTRY{pictureColours[i].rgbRed, pictureColours[i].rgbGreen, pictureColours[i].rgbBlue, 0};
    }
    entries[i] = entry;
    paletteEntries[i] = entry;
  }
  applicationPalette = std::make_unique<tqCPalette>(CreatePalette(&logical.header));
}

// Needs Init first, which sets the instance used here and would clear a table loaded earlier.
void tqCApp::LoadAccelerators(const char* tableName) { accelerators = LoadAcceleratorsA(instance, tableName); }

void RealizePaletteAndRepaint(HWND window) {
  HPALETTE palette = tqCApp::GetPalette();
  if (palette == nullptr) return;
  HDC dc = GetDC(window);
  SelectPalette(dc, palette, FALSE);
  const UINT changed = RealizePalette(dc);
  ReleaseDC(window, dc);
  // Zero means that realizing remapped no entry, so what the windows show still holds and the
  // repaint is skipped.
  if (changed == 0) return;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  EnumWindows(RepaintProcessWindow, static_cast<LPARAM>(process));
}
