// Glyphs from FreeType in a cache per face, size and weight, blended onto the target in the text colour.
// The faces the game names map to the IPA fonts: "ＭＳ ゴシック" to IPAGothic (fixed pitch) and
// "ＭＳ Ｐゴシック" to IPAPGothic; other names take IPAGothic, or IPAPGothic when they ask for variable pitch.
#include "platform/gdi_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi_draw.h"
#include "platform/sjis.h"

namespace platform {
namespace {

// Measures and draws Shift-JIS text through device contexts. The public calls find the context and
// build a clip area, DrawAligned shifts the point for the text alignment, and DrawLine lays the
// characters out, fills the background if asked and blends the glyphs. One FontSystem, built at
// first use, holds the FreeType faces and the caches of glyphs and decoded characters, all guarded
// by one mutex. Functions ending in Locked need that mutex held by the caller; TextWidth and
// DrawLine take it themselves and so must be called without it.
struct Glyph {
  // In pixels: left runs from the pen position to the bitmap's left edge, and top from the
  // baseline up to its first row.
  int width = 0, rows = 0, left = 0, top = 0, advance = 0;
  // Coverage from 0 to 255, row after row with no padding, so a pixel is at row * width + column.
  std::vector<std::uint8_t> alpha;
};

struct Face {
  FT_Face face = nullptr;
  bool fixed = false;
};

struct FontSystem {
  std::mutex mutex;
  FT_Library library = nullptr;
  Face faces[2];  // fixed, proportional
  // Entries are not removed, so a reference from GlyphLocked stays valid while other glyphs are
  // added.
  std::map<std::uint64_t, std::unique_ptr<Glyph>> glyphs;
  std::map<std::uint16_t, char32_t> codes;  // Shift-JIS character to Unicode
};

std::string FindFontFile(const char* family, const char* fallback) {
  std::string path;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    FcChar8* foundFamily = nullptr;
    // Fontconfig answers with the nearest font it has even when the family is missing, so the
    // family found must equal the one asked for; otherwise the fallback path is used.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(foundFamily), family) == 0) {
      // The file name belongs to the match pattern, so it is copied before the pattern is
      // destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  return path.empty() ? fallback : path;
}

FontSystem& Fonts() {
  // Built once, on first use, and kept for the rest of the process, so the cached glyphs and faces
  // have no destruction order to respect.
  static FontSystem* fonts = [] {
    auto* made = new FontSystem;
    // Without FreeType both faces stay null. Fixed layout still works from the cell sizes, but
    // glyphs come out empty.
    if (FT_Init_FreeType(&made->library) != 0) return made;
    const char* families[2] = {"IPAGothic", "IPAPGothic"};
    const char* fallbacks[2] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"};
    std::string files[2];
    for (int i = 0; i < 2; ++i) files[i] = FindFontFile(families[i], fallbacks[i]);
    // Fontconfig is needed only to find the two files; its caches go again at once.
    FcFini();
    for (int i = 0; i < 2; ++i) {
      // A face that fails to load is left null, which GlyphLocked and AscentLocked test for; the
      // other face remains usable.
      if (FT_New_Face(made->library, files[i].c_str(), 0, &made->faces[i].face) != 0) made->faces[i].face = nullptr;
      made->faces[i].fixed = i == 0;
    }
    return made;
  }();
  return *fonts;
}

// What a font handle asks for.
struct FontChoice {
  int height = 12;
  bool bold = false;
  bool fixed = true;
};

// Reduces a description to the three properties that select a glyph. A handle without a
// description gets the defaults: 12 pixels, regular, fixed pitch.
FontChoice ChoiceOf(HFONT font) {
  FontChoice choice;
  const LOGFONTA* description = FontDescription(font);
  if (description == nullptr) return choice;
  // The sign of the height is ignored, so -16 and 16 both give 16 pixels, and 0 gives 12.
  choice.height = description->lfHeight == 0 ? 12 : std::abs(static_cast<int>(description->lfHeight));
  choice.bold = description->lfWeight >= 600;
  static const std::string fixedFace = std::string("ＭＳ ゴシック");
  static const std::string proportionalFace = std::string("ＭＳ Ｐゴシック");
  std::string face(description->lfFaceName, strnlen(description->lfFaceName, LF_FACESIZE));
  if (face == fixedFace) {
    choice.fixed = true;
  } else if (face == proportionalFace) {
    choice.fixed = false;
  } else {
    // The low two bits hold the pitch and the rest the family. Only VARIABLE_PITCH selects the
    // proportional face; DEFAULT_PITCH counts as fixed.
    choice.fixed = (description->lfPitchAndFamily & 0x3) != VARIABLE_PITCH;
  }
  return choice;
}

// Decodes only the first character of the text. The bytes E3 81 82 give (3 << 12) | (1 << 6) | 2 =
// 0x3042; empty text or a lone byte of 0x80 or above gives a question mark.
char32_t DecodeUtf8(const std::string& text) {
  if (text.empty()) return U'?';
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  if (byte(0) < 0x80) return byte(0);
  if (byte(0) >= 0xF0 && text.size() >= 4) {
    return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  }
  if (byte(0) >= 0xE0 && text.size() >= 3) return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  if (text.size() >= 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  return U'?';
}

char32_t CodeLocked(FontSystem& fonts, std::uint16_t character) {
  auto found = fonts.codes.find(character);
  if (found != fonts.codes.end()) return found->second;
  std::string bytes;
  // A code above 0xFF is a lead byte and a trail byte, so 0x82A0 becomes the bytes 82 A0; smaller
  // codes are a single byte.
  if (character > 0xFF) bytes.push_back(static_cast<char>(character >> 8));
  bytes.push_back(static_cast<char>(character & 0xFF));
  char32_t code = DecodeUtf8(SjisToUtf8(bytes));
  fonts.codes.emplace(character, code);
  return code;
}

const Glyph& GlyphLocked(FontSystem& fonts, const FontChoice& choice, char32_t code) {
  // The key packs everything that changes the bitmap: bit 0 the face, bit 1 the weight, the height
  // from bit 2 and the character from bit 20. A bold fixed glyph of height 12 has 48 + 2 + 1 = 51
  // in its low bits. Heights below 262144 stay clear of the character bits.
  std::uint64_t key = (static_cast<std::uint64_t>(code) << 20) | (static_cast<std::uint64_t>(choice.height) << 2) |
                      (choice.bold ? 2 : 0) | (choice.fixed ? 1 : 0);
  auto found = fonts.glyphs.find(key);
  if (found != fonts.glyphs.end()) return *found->second;
  // The glyph starts empty and is cached even if loading or rendering fails, so a failed character
  // is not tried again; it draws nothing and advances by 0.
  auto glyph = std::make_unique<Glyph>();
  FT_Face face = fonts.faces[choice.fixed ? 0 : 1].face;
  if (face != nullptr && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(choice.height)) == 0 &&
      FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0) {
    // Emboldening has to come before rendering and also widens the advance, which is therefore
    // read afterwards.
    if (choice.bold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      glyph->width = static_cast<int>(bitmap.width);
      glyph->rows = static_cast<int>(bitmap.rows);
      glyph->left = face->glyph->bitmap_left;
      glyph->top = face->glyph->bitmap_top;
      // FreeType advances are in 1/64 pixel, and adding 32 rounds to the nearest pixel: 416 (6.5
      // pixels) becomes 448 >> 6 = 7.
      glyph->advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
      glyph->alpha.resize(static_cast<std::size_t>(glyph->width) * glyph->rows);
      for (int row = 0; row < glyph->rows; ++row) {
        // FreeType rows lie pitch bytes apart, which may differ from the width, so each row is
        // copied on its own.
        std::memcpy(glyph->alpha.data() + static_cast<std::size_t>(row) * glyph->width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                    static_cast<std::size_t>(glyph->width));
      }
    }
  }
  // The reference is taken before the pointer moves into the map; the glyph itself stays where it
  // is on the heap.
  const Glyph& stored = *glyph;
  fonts.glyphs.emplace(key, std::move(glyph));
  return stored;
}

// The baseline below the top of the cell: the face's ascent scaled so ascent and descent fill the height.
int AscentLocked(FontSystem& fonts, const FontChoice& choice) {
  FT_Face face = fonts.faces[choice.fixed ? 0 : 1].face;
  // A missing face or one with no vertical extent would break the division below, so seven eighths
  // of the height is used instead.
  if (face == nullptr || face->ascender - face->descender <= 0) return choice.height * 7 / 8;
  // The descender is negative below the baseline, so subtracting it adds its depth. Height 16 with
  // ascender 880 and descender -120 gives 16 * 880 / 1000 = 14.
  return static_cast<int>((static_cast<long long>(choice.height) * face->ascender) /
                          (face->ascender - face->descender));
}

// One laid-out character: its Shift-JIS code, its cell and its advance.
struct Placed {
  std::uint16_t character;
  // Counted from the start of the line, not from the edge of the target.
  int x;
  int cell;
};

std::vector<Placed> LayoutLocked(FontSystem& fonts, const FontChoice& choice, std::string_view text, int* width) {
  std::vector<Placed> placed;
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(text[i]);
    std::uint16_t character = byte;
    // A lead byte that ends the text has no partner and is laid out as a single-byte character.
    bool doubleByte = IsDBCSLeadByte(byte) && i + 1 < text.size();
    if (doubleByte) character = static_cast<std::uint16_t>((byte << 8) | static_cast<std::uint8_t>(text[++i]));
    int cell;
    if (choice.fixed) {
      // Fixed cells depend on the height alone, so no glyph is rendered for measuring. At height
      // 12, the bytes 41 82 A0 take a cell of 6 at x 0 and one of 12 at x 6, 18 in all.
      cell = doubleByte ? choice.height : choice.height / 2;
    } else {
      cell = GlyphLocked(fonts, choice, CodeLocked(fonts, character)).advance;
    }
    placed.push_back({character, x, cell});
    x += cell;
  }
  if (width != nullptr) *width = x;
  return placed;
}

void Blend(Bitmap& target, int x, int y, std::uint32_t colour, int alpha) {
  if (alpha >= 255) {
    target.Set(x, y, colour);
    return;
  }
  std::uint32_t under = target.Get(x, y);
  auto mix = [&](int shift) {
    // Each channel is weighted by coverage, and 127 is added so the division rounds to nearest.
    // Channel 200 over 100 at alpha 64 gives (12800 + 19100 + 127) / 255 = 125.
    int a = (colour >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    return static_cast<std::uint32_t>((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
  };
  target.Set(x, y, mix(16) | mix(8) | mix(0));
}

// Draws one line with its top-left cell corner at (x, y) in logical coordinates, cut by the area.
void DrawLine(DeviceContext& dc, const FontChoice& choice, std::string_view text, int x, int y, const Region& area,
              bool opaque) {
  TargetLock lock(dc);
  if (lock.target == nullptr) return;
  Bitmap& target = *lock.target;
  FontSystem& fonts = Fonts();
  // Held to the end of the drawing, since the loop below may still render glyphs and add to the
  // shared caches.
  std::lock_guard guard(fonts.mutex);
  int width = 0;
  std::vector<Placed> placed = LayoutLocked(fonts, choice, text, &width);
  // The context's origin turns logical coordinates into target pixels; everything below, the area
  // included, is in target pixels.
  int left = x + dc.origin.x, top = y + dc.origin.y;
  if (opaque)
    FillTargetRect(target, area, RECT{left, top, left + width, top + choice.height}, XrgbOf(dc.backgroundColour));
  int baseline = top + AscentLocked(fonts, choice);
  std::uint32_t colour = XrgbOf(dc.textColour);
  RECT bounds = area.Bounds();
  for (const Placed& character : placed) {
    // The single-byte and double-byte spaces have nothing to blend. Their cells are already
    // counted in the layout and covered by an opaque background.
    if (character.character == ' ' || character.character == 0x8140) continue;
    const Glyph& glyph = GlyphLocked(fonts, choice, CodeLocked(fonts, character.character));
    // Glyphs sit centred in their cell, so a fixed layout stays exact whatever the face's advances.
    int originX = left + character.x + (choice.fixed ? (character.cell - glyph.advance) / 2 : 0) + glyph.left;
    int originY = baseline - glyph.top;
    for (int row = 0; row < glyph.rows; ++row) {
      int py = originY + row;
      // Skips whole rows outside the area's bounds or the target, which spares the test of each
      // pixel against the region.
      if (py < bounds.top || py >= bounds.bottom || py < 0 || py >= target.Height()) continue;
      for (int column = 0; column < glyph.width; ++column) {
        int alpha = glyph.alpha[static_cast<std::size_t>(row) * glyph.width + column];
        int px = originX + column;
        if (alpha == 0 || px < 0 || px >= target.Width() || !area.Contains(px, py)) continue;
        Blend(target, px, py, colour, alpha);
      }
    }
  }
}

}  // namespace

// Takes the font mutex, which is not recursive, so a caller already holding it would block.
int TextWidth(HFONT font, std::string_view text) {
  FontSystem& fonts = Fonts();
  std::lock_guard guard(fonts.mutex);
  int width = 0;
  LayoutLocked(fonts, ChoiceOf(font), text, &width);
  return width;
}

int FontHeight(HFONT font) { return ChoiceOf(font).height; }

}  // namespace platform

using platform::DeviceContext;
using platform::FindDc;

namespace {

// A negative length means the text ends at its zero byte; null text becomes an empty view whatever
// the length.
std::string_view TextOf(LPCSTR text, int length) {
  if (text == nullptr) return {};
  return length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length));
}

// Draws a line at a logical point as the text alignment of the context places it.
void DrawAligned(DeviceContext& dc, int x, int y, std::string_view text, const platform::Region& area) {
  platform::FontChoice choice = platform::ChoiceOf(dc.font);
  int width = platform::TextWidth(dc.font, text);
  // TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared, and before the test for
  // TA_RIGHT. A centred text 60 wide moves left by 30.
  if ((dc.textAlign & TA_CENTER) == TA_CENTER) {
    x -= width / 2;
  } else if (dc.textAlign & TA_RIGHT) {
    x -= width;
  }
  // TA_BASELINE likewise contains the TA_BOTTOM bit and must be tested first.
  if ((dc.textAlign & TA_BASELINE) == TA_BASELINE) {
    platform::FontSystem& fonts = platform::Fonts();
    // The guard ends with this block, because DrawLine takes the same mutex.
    std::lock_guard guard(fonts.mutex);
    y -= platform::AscentLocked(fonts, choice);
  } else if (dc.textAlign & TA_BOTTOM) {
    y -= choice.height;
  }
  platform::DrawLine(dc, choice, text, x, y, area, dc.backgroundMode == OPAQUE);
}

// Removes the mnemonic marks: "&x" becomes "x" and "&&" becomes "&".
std::string WithoutPrefixes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) {
      out += text.substr(i, 2);
      ++i;
    } else if (text[i] == '&' && i + 1 < text.size()) {
      // Taking the next byte here keeps the second mark of a pair from starting another one.
      out += text[++i];
    } else if (text[i] != '&') {
      // An ampersand that ends the text reaches neither branch and is dropped, so "Save&" becomes
      // "Save".
      out += text[i];
    }
  }
  return out;
}

// Lines of a DrawTextA text: at "\n" (a "\r" before it dropped), then cut to the width when asked.
std::vector<std::string> SplitLines(HFONT font, std::string_view text, UINT format, int width) {
  std::vector<std::string> lines;
  if (format & DT_SINGLELINE) {
    std::string line;
    for (char c : text) {
      // Line breaks are removed without a space in their place: "a\r\nb" becomes "ab".
      if (c != '\r' && c != '\n') line += c;
    }
    lines.push_back(line);
    return lines;
  }
  std::size_t start = 0;
  for (;;) {
    // A plain byte search is enough, as Shift-JIS trail bytes start at 0x40 and cannot be a line
    // feed. Text ending in a line feed yields a final empty line, which counts towards the height.
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if ((format & DT_WORDBREAK) && width > 0) {
      // Breaks fall between characters, not at spaces. With cells of 6 and a width of 20, "ABCD"
      // becomes "ABC" and "D". As the width is above 0, an empty remainder ends the loop before
      // its first byte is read.
      while (platform::TextWidth(font, line) > width) {
        std::size_t cut = 0;
        for (std::size_t i = 0; i < line.size();) {
          // Steps over a double-byte character as a whole, so a cut does not separate its two
          // bytes.
          std::size_t next = i + ((IsDBCSLeadByte(static_cast<BYTE>(line[i])) && i + 1 < line.size()) ? 2 : 1);
          if (platform::TextWidth(font, line.substr(0, next)) > width) break;
          cut = next;
          i = next;
        }
        // When not even one character fits, one is taken anyway; otherwise the line would not
        // shrink and the loop would not end.
        if (cut == 0) cut = IsDBCSLeadByte(static_cast<BYTE>(line[0])) && line.size() > 1 ? 2 : 1;
        lines.emplace_back(line.substr(0, cut));
        line.remove_prefix(cut);
      }
    }
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  DeviceContext* dc = FindDc(handle);
  // A negative length is an error here, while DrawTextA takes it as zero-terminated text.
  if (dc == nullptr || length < 0) return FALSE;
  DrawAligned(*dc, x, y, TextOf(text, length), dc->DrawableArea());
  return TRUE;
}

BOOL ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT*) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr) return FALSE;
  platform::Region area = dc->DrawableArea();
  if (rect != nullptr && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    // The rectangle comes in logical coordinates and is shifted by the origin to match the
    // drawable area; the caller's copy is left alone.
    RECT device = *rect;
    OffsetRect(&device, dc->origin.x, dc->origin.y);
    if (options & ETO_OPAQUE) {
      platform::TargetLock lock(*dc);
      if (lock.target != nullptr)
        platform::FillTargetRect(*lock.target, area, device, platform::XrgbOf(dc->backgroundColour));
    }
    // The clipped area applies only to the text drawn below; the fill has already used the full
    // drawable area.
    if (options & ETO_CLIPPED) area = area.Intersect(platform::Region(device));
  }
  if (text != nullptr && length > 0) {
    int mode = dc->backgroundMode;
    // The rectangle is the background here, so the text must not paint its own cells over it or
    // beyond it. The mode is put back after drawing.
    if (options & ETO_OPAQUE) dc->backgroundMode = TRANSPARENT;
    DrawAligned(*dc, x, y, std::string_view(text, length), area);
    dc->backgroundMode = mode;
  }
  return TRUE;
}

int DrawTextA(HDC handle, LPCSTR text, int length, RECT* rect, UINT format) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr || rect == nullptr) return 0;
  std::string shown =
      (format & DT_NOPREFIX) ? std::string(TextOf(text, length)) : WithoutPrefixes(TextOf(text, length));
  int lineHeight = platform::FontHeight(dc->font);
  // The rectangle's width decides the wrapping, so DT_CALCRECT with DT_WORDBREAK needs it set
  // beforehand.
  std::vector<std::string> lines = SplitLines(dc->font, shown, format, rect->right - rect->left);
  int height = lineHeight * static_cast<int>(lines.size());
  // Measures only: the right and bottom edges are moved to fit the text, the left and top stay,
  // and nothing is drawn.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, platform::TextWidth(dc->font, line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  int top = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      // Vertical placement applies to single-line text only. A line of 12 in a rectangle from 0 to
      // 40 starts at 14.
      top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    } else if (format & DT_BOTTOM) {
      top = rect->bottom - lineHeight;
    }
  }
  platform::Region area = dc->DrawableArea();
  if (!(format & DT_NOCLIP)) {
    RECT device = *rect;
    OffsetRect(&device, dc->origin.x, dc->origin.y);
    area = area.Intersect(platform::Region(device));
  }
  UINT align = dc->textAlign;
  // The positions below are already top-left corners, so the context's own alignment is set aside
  // for the loop and restored after it; otherwise DrawAligned would shift each line again.
  dc->textAlign = TA_LEFT | TA_TOP;
  for (const std::string& line : lines) {
    int width = platform::TextWidth(dc->font, line);
    int left = rect->left;
    if (format & DT_CENTER) {
      left = rect->left + (rect->right - rect->left - width) / 2;
    } else if (format & DT_RIGHT) {
      left = rect->right - width;
    }
    DrawAligned(*dc, left, top, line, area);
    top += lineHeight;
  }
  dc->textAlign = align;
  return height;
}

BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, SIZE* size) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr || size == nullptr || length < 0) return FALSE;
  // The text is measured as one line; line feeds are not split here as they are in DrawTextA.
  size->cx = platform::TextWidth(dc->font, TextOf(text, length));
  size->cy = platform::FontHeight(dc->font);
  return TRUE;
}

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr || metrics == nullptr) return FALSE;
  platform::FontChoice choice = platform::ChoiceOf(dc->font);
  int ascent;
  {
    platform::FontSystem& fonts = platform::Fonts();
    std::lock_guard guard(fonts.mutex);
    ascent = platform::AscentLocked(fonts, choice);
  }
  *metrics = TEXTMETRICA{};
  metrics->tmHeight = choice.height;
  metrics->tmAscent = ascent;
  // Derived from the ascent, so the two always add up to the height that lines are spaced by.
  metrics->tmDescent = choice.height - ascent;
  metrics->tmAveCharWidth = choice.height / 2;
  metrics->tmMaxCharWidth = choice.height;
  metrics->tmWeight = choice.bold ? FW_BOLD : FW_NORMAL;
  metrics->tmDigitizedAspectX = 96;
  metrics->tmDigitizedAspectY = 96;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFC;
  metrics->tmDefaultChar = 0x81;
  metrics->tmBreakChar = 0x20;
  // Despite its name, TMPF_FIXED_PITCH is set in Win32 for fonts of variable pitch, so a fixed
  // font leaves it clear.
  metrics->tmPitchAndFamily = static_cast<BYTE>(FF_MODERN | (choice.fixed ? 0 : TMPF_FIXED_PITCH));
  metrics->tmCharSet = SHIFTJIS_CHARSET;
  return TRUE;
}

int GetTextFaceA(HDC handle, int size, LPSTR face) {
  DeviceContext* dc = FindDc(handle);
  const LOGFONTA* description = dc != nullptr ? platform::FontDescription(dc->font) : nullptr;
  if (description == nullptr || face == nullptr || size <= 0) return 0;
  // The limit of size - 1 leaves room for the zero byte, so a buffer of 16 gets at most 15 name
  // bytes. The count returned leaves the zero byte out.
  std::size_t length = platform::SjisCutLength(description->lfFaceName, static_cast<std::size_t>(size - 1));
  std::memcpy(face, description->lfFaceName, length);
  face[length] = '\0';
  return static_cast<int>(length);
}
