// The map's texts and its labels: two records that map files and save files store byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

// A map has at most 200 labels.
constexpr int kMapLabelCount = 200;
constexpr int kMapLabelTextSize = 34;  // 33 bytes and the NUL

#pragma pack(push, 1)

// Texts shown before and around a map game, NUL-terminated Shift-JIS in fixed fields.
struct KWTCMapText {
  char text0[24];                // 0
  char text24[42];               // 24
  char text66[2402];             // 66
  char operationTitle[66];       // 2468
  char operationBriefing[2402];  // 2534
  char operationText1[282];      // 4936: a paragraph of the operation screen
  char text5218[450];            // 5218
  char text5668[62];             // 5668
  char text5730[2402];           // 5730
  std::uint8_t unused8132[4];    // 8132
  std::int32_t worldX;           // 8136: the map's place on the world-map picture
  std::int32_t worldY;           // 8140
  char operationText2[114];      // 8144: a second paragraph of the operation screen
  char caption[78];              // 8258: caption of the map-details and operation screens
};
static_assert(sizeof(KWTCMapText) == 8336);
static_assert(offsetof(KWTCMapText, operationTitle) == 2468);
static_assert(offsetof(KWTCMapText, unused8132) == 8132);
static_assert(offsetof(KWTCMapText, worldX) == 8136);
static_assert(offsetof(KWTCMapText, operationText2) == 8144);
static_assert(offsetof(KWTCMapText, caption) == 8258);

// One label on the map; a slot is free when its text is empty.
struct KWTCMapLabel {
  char text[kMapLabelTextSize];
  std::uint8_t column;
  std::uint8_t row;
  std::uint8_t victory;  // 1: the label is a victory objective

  bool IsUsed() const { return text[0] != 0; }
};
static_assert(sizeof(KWTCMapLabel) == 37);

#pragma pack(pop)

// The text fields of the map text: a short key (used by the map source format), offset and size.
// The first nine are the fields the screens read through a NUL-forced copy.
struct KWTCMapTextField {
  const char* key;
  std::size_t offset;
  std::size_t size;
};
inline constexpr int kMapTextFieldCount = 11;
inline constexpr int kMapTextScreenFieldCount = 9;
inline constexpr KWTCMapTextField kMapTextFields[kMapTextFieldCount] = {
    {"text0", 0, 24},         {"text24", 24, 42},        {"text66", 66, 2402},    {"title", 2468, 66},
    {"briefing", 2534, 2402}, {"paragraph1", 4936, 282}, {"text5218", 5218, 450}, {"text5668", 5668, 62},
    {"text5730", 5730, 2402}, {"paragraph2", 8144, 114}, {"caption", 8258, 78},
};

// Forces a NUL into the last byte of every text field, so no text runs past its field.
inline void TerminateMapTexts(KWTCMapText& text) {
  auto* bytes = reinterpret_cast<char*>(&text);
  for (const KWTCMapTextField& field : kMapTextFields) bytes[field.offset + field.size - 1] = 0;
}
