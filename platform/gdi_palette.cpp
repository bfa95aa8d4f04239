// Palette objects: their entries behind a GDI handle; the fixed system palette of the true-colour screen.
#include "platform/gdi_palette.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Stores logical palettes as entry lists behind GDI handles and answers queries on them and on a
// fixed system palette. CreatePalette copies the caller's entries into an object, and the other
// palette calls find that object again through FindPalette. The number of entries is fixed at
// creation: later calls read or overwrite entries but do not add or remove them. System palette
// queries use no object and compute each entry from the static table.
constexpr UINT kMaxEntries = 1024;
constexpr UINT kSystemSize = 256;

class PaletteObject : public platform::GdiObject {
 public:
  explicit PaletteObject(std::vector<PALETTEENTRY> entries) : entries(std::move(entries)) {}
  DWORD Kind() const override { return OBJ_PAL; }
  // A palette describes itself by its number of entries (a WORD).
  int Describe(int size, void* buffer) const override {
    if (buffer == nullptr) return static_cast<int>(sizeof(WORD));
    if (size < static_cast<int>(sizeof(WORD))) return 0;
    // The cast loses nothing, as CreatePalette admits at most 1024 entries.
    auto count = static_cast<WORD>(entries.size());
    std::memcpy(buffer, &count, sizeof count);
    return static_cast<int>(sizeof count);
  }
  std::vector<PALETTEENTRY> entries;
};

PaletteObject* FindPalette(HPALETTE palette) { return dynamic_cast<PaletteObject*>(platform::LookupHandle(palette)); }

// The static colours of a palette screen: the first ten and the last ten entries.
constexpr PALETTEENTRY kStatic[20] = {{0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
                                      {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
                                      {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
                                      {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
                                      {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};

// The 20 static colours are split over both ends of the 256 entries. Index 246 maps to 246 - 236 =
// 10 in the table and 255 maps to 19; indexes 10 to 245 are black.
PALETTEENTRY SystemEntry(UINT index) {
  if (index < 10) return kStatic[index];
  if (index >= kSystemSize - 10) return kStatic[index - (kSystemSize - 20)];
  return PALETTEENTRY{0, 0, 0, 0};
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* description) {
  // The count is checked before any entry is read, since it decides how far past the header the
  // copy below reaches.
  if (description == nullptr || description->palNumEntries == 0 || description->palNumEntries > kMaxEntries) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<PALETTEENTRY> entries(description->palPalEntry, description->palPalEntry + description->palNumEntries);
  return static_cast<HPALETTE>(platform::RegisterGdiObject(new PaletteObject(std::move(entries))));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  PaletteObject* object = FindPalette(palette);
  if (object == nullptr) return 0;
  auto size = static_cast<UINT>(object->entries.size());
  // A null buffer asks for the size, so this comes before the range check and start is ignored.
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  // Subtracting from the size avoids the overflow that start + count could give. With 16 entries,
  // start 10 and count 20, 6 entries are copied.
  UINT copied = std::min(count, size - start);
  std::copy_n(object->entries.begin() + start, copied, entries);
  return copied;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteObject* object = FindPalette(palette);
  if (object == nullptr || entries == nullptr) return 0;
  auto size = static_cast<UINT>(object->entries.size());
  if (start >= size) return 0;
  UINT copied = std::min(count, size - start);
  // Entries past the end of the palette are dropped; the palette does not grow, and the answer
  // tells how many were stored.
  std::copy_n(entries, copied, object->entries.begin() + start);
  return copied;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
  PaletteObject* object = FindPalette(palette);
  if (object == nullptr || object->entries.empty()) return CLR_INVALID;
  int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
  UINT best = 0;
  int bestDistance = 0x7FFFFFFF;
  for (std::size_t i = 0; i < object->entries.size(); ++i) {
    const PALETTEENTRY& entry = object->entries[i];
    // Squared distance is enough for comparing and needs no root; its largest value, 3 * 255 * 255
    // = 195075, fits an int. Against (250, 0, 0), the entry (255, 0, 0) scores 25.
    int distance = (entry.peRed - red) * (entry.peRed - red) + (entry.peGreen - green) * (entry.peGreen - green) +
                   (entry.peBlue - blue) * (entry.peBlue - blue);
    // The strict comparison keeps the lowest index when several entries are equally near.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<UINT>(i);
    }
  }
  return best;
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, PALETTEENTRY* entries) {
  if (entries == nullptr) return kSystemSize;
  if (start >= kSystemSize) return 0;
  UINT copied = std::min(count, kSystemSize - start);
  for (UINT i = 0; i < copied; ++i) entries[i] = SystemEntry(start + i);
  return copied;
}
