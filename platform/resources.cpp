// Resources registered in code: accelerator tables by resource name, each made into one table handle on its
// first load; the program's icons by name, drawn from their pixels; and the system's icons in the flat look.
#include "platform/resources.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_object.h"

namespace {

// Also keeps the entry count within an int for the cast in LoadAcceleratorsA.
constexpr int kMaxAccelerators = 32767;

// The entries are kept after loading, so that a table can be made again. A null loaded means that
// the next load has to build one.
struct AcceleratorResource {
  std::vector<ACCEL> entries;
  HACCEL loaded = nullptr;
};

constexpr int kIconSize = 32;

// Holds kIconSize rows of kIconSize pixels, top row first. Pixels whose low 24 bits equal key are
// left undrawn.
struct IconResource {
  std::vector<std::uint32_t> pixels;
  std::uint32_t key = 0;
};

struct Resources {
  std::mutex lock;
  std::map<std::string, AcceleratorResource> accelerators;
  // The map's nodes stay where they are, so an icon's handle is the address of its record; a replaced icon
  // keeps its handle.
  std::map<std::string, IconResource> icons;
};

Resources& TheResources() {
  // Never deleted, so resources can still be reached while other statics are destroyed at exit.
  static auto* resources = new Resources;
  return *resources;
}

// Resource names: "#130" for numbers, names in upper case.
std::string KeyOf(LPCSTR name) {
  // Must come first: such a name is a number in place of a pointer, and reading it as text would
  // touch an invalid address. The text "#130" and the number 130 share one key.
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  std::string key = name;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// The system's icons have no record here; their number serves as both name and handle. Null is a
// number too, but lies outside the range.
bool IsSystemIcon(LPCSTR name) {
  auto id = reinterpret_cast<std::uintptr_t>(name);
  return IS_INTRESOURCE(name) && id >= 32512 && id <= 32517;
}

// The registered icon behind a handle, or null; called with the lock held.
const IconResource* FindIconLocked(Resources& resources, HICON icon) {
  // Compares addresses and never reads through the handle, so a stale or foreign value simply is
  // not found.
  for (const auto& [key, resource] : resources.icons) {
    if (reinterpret_cast<HICON>(const_cast<IconResource*>(&resource)) == icon) return &resource;
  }
  return nullptr;
}

}  // namespace

bool platform::RegisterIconResource(LPCSTR name, const std::vector<std::uint32_t>& pixels, std::uint32_t key) {
  if (name == nullptr || pixels.size() != static_cast<std::size_t>(kIconSize) * kIconSize) return false;
  Resources& resources = TheResources();
  std::lock_guard lock(resources.lock);
  IconResource& icon = resources.icons[KeyOf(name)];
  icon.pixels = pixels;
  // Masked like the pixels in DrawIcon; with high bits left in, the key would match no pixel and
  // the background would be painted.
  icon.key = key & 0xFFFFFF;
  return true;
}

bool platform::GetIconPixels(HICON icon, std::vector<std::uint32_t>& pixels, std::uint32_t& key) {
  Resources& resources = TheResources();
  std::lock_guard lock(resources.lock);
  const IconResource* found = FindIconLocked(resources, icon);
  if (found == nullptr) return false;
  // Copied under the lock, so DrawIcon can paint without holding it while another thread replaces
  // the icon. On failure both outputs stay as they were.
  pixels = found->pixels;
  key = found->key;
  return true;
}

bool platform::RegisterAcceleratorResource(LPCSTR name, const ACCEL* entries, int count) {
  if (name == nullptr || entries == nullptr || count <= 0 || count > kMaxAccelerators) return false;
  Resources& resources = TheResources();
  std::lock_guard lock(resources.lock);
  AcceleratorResource& resource = resources.accelerators[KeyOf(name)];
  // Handles from earlier loads die with the old table, so a program must load again after a
  // replacement.
  if (resource.loaded != nullptr) DestroyAcceleratorTable(resource.loaded);
  resource.entries.assign(entries, entries + count);
  // Makes the next load build a table from the new entries.
  resource.loaded = nullptr;
  return true;
}

void platform::ClearResources() {
  Resources& resources = TheResources();
  std::lock_guard lock(resources.lock);
  for (auto& [key, resource] : resources.accelerators) {
    if (resource.loaded != nullptr) DestroyAcceleratorTable(resource.loaded);
  }
  resources.accelerators.clear();
  // Icon handles are addresses of these records, so handles from earlier loads stop being valid
  // here.
  resources.icons.clear();
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  Resources& resources = TheResources();
  std::lock_guard lock(resources.lock);
  auto found = resources.accelerators.find(KeyOf(name));
  if (found == resources.accelerators.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // A reference and not a copy, so the handle made below is remembered and later loads answer the
  // same one.
  AcceleratorResource& resource = found->second;
  // A table destroyed by the program is made again.
  if (resource.loaded == nullptr || platform::LookupHandle(resource.loaded) == nullptr) {
    resource.loaded = CreateAcceleratorTableA(resource.entries.data(), static_cast<int>(resource.entries.size()));
  }
  return resource.loaded;
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
  // System numbers are never looked up among the registered icons, so a registered icon cannot
  // take their place. A null name skips this step and fails the test below.
  if (name != nullptr && !IsSystemIcon(name)) {
    Resources& resources = TheResources();
    std::lock_guard lock(resources.lock);
    auto found = resources.icons.find(KeyOf(name));
    if (found != resources.icons.end()) return reinterpret_cast<HICON>(&found->second);
  }
  if (!IsSystemIcon(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HICON>(const_cast<char*>(name));
}

// Frees nothing: all loads of a name share one record, which stays until ClearResources. The
// answer only tells whether the handle is known.
BOOL DestroyIcon(HICON icon) {
  if (IsSystemIcon(reinterpret_cast<LPCSTR>(icon))) return TRUE;
  Resources& resources = TheResources();
  std::lock_guard lock(resources.lock);
  return FindIconLocked(resources, icon) != nullptr ? TRUE : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  std::vector<std::uint32_t> pixels;
  std::uint32_t key = 0;
  if (platform::GetIconPixels(icon, pixels, key)) {
    for (int row = 0; row < kIconSize; ++row) {
      for (int column = 0; column < kIconSize; ++column) {
        const std::uint32_t pixel = pixels[static_cast<std::size_t>(row) * kIconSize + column] & 0xFFFFFF;
        // Goes through the DC pixel by pixel, so what was there before shows through wherever the
        // key colour stands.
        if (pixel != key) SetPixelV(dc, x + column, y + row, platform::ColorrefOf(pixel));
      }
    }
    return TRUE;
  }
  auto name = reinterpret_cast<LPCSTR>(icon);
  if (!IsSystemIcon(name)) return FALSE;
  if (name == IDI_APPLICATION || name == IDI_WINLOGO) {
    // A small window: a white page under a blue caption, framed in black.
    RECT page{x + 2, y + 4, x + 30, y + 28};
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &page, white);
    // Created here and so deleted here; the white and black brushes are stock objects and are left
    // alone.
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 128));
    // At x = 0, y = 0 the page is {2, 4, 30, 28} and the caption {2, 4, 30, 10}.
    RECT caption{page.left, page.top, page.right, page.top + 6};
    FillRect(dc, &caption, blue);
    DeleteObject(blue);
    // Drawn last, as the fills would otherwise cover the frame.
    FrameRect(dc, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
  }
  // The message icons: a coloured disc (a yellow one for the warning).
  COLORREF colour = name == IDI_HAND ? RGB(208, 0, 0) : name == IDI_EXCLAMATION ? RGB(240, 200, 0) : RGB(0, 64, 192);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Ellipse(dc, x + 2, y + 2, x + 30, y + 30);
  // The old pen and brush go back first, because a brush must not be deleted while it is selected
  // into a DC.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  return TRUE;
}
