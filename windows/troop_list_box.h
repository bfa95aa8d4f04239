// The troop list's columns and its owner-drawn list box, which draws one row per entry of a country's
// sorted troop list, read in place from the game object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"

class KWTCGameState;
class KWTCImageButton;

// The ten columns, in their order: bit k of TroopListOption shows column k, whose header sorts by key k.
constexpr int kTroopListColumnCount = 10;
struct KWTCTroopListColumn {
  const char* title;
  int width;
  int pictureX;  // where its cells lie in list_unit.bmp
};
constexpr KWTCTroopListColumn kTroopListColumns[kTroopListColumnCount] = {
    {"部隊番号", 36, 0},  {"兵器型", 36, 36},  {"状態", 56, 72},  {"座標", 64, 128}, {"兵器名", 328, 192},
    {"部隊名", 264, 520}, {"レベル", 40, 784}, {"機数", 40, 824}, {"燃料", 40, 864}, {"疲労", 40, 904}};
constexpr int kTroopListAllColumnsWidth = 944;
constexpr int kTroopListRowHeight = 20;
constexpr int kTroopListHeaderHeight = 24;
// Rows of the columns' background strip in list_unit.bmp.
constexpr int kTroopListStripTop = 48;

// One text of a troop row's column, between x left and right of the column's own left edge, y 2-18.
struct KWTCTroopRowCell {
  HDC dc;
  int columnLeft;
  void Text(int left, int right, const char* text, COLORREF colour, bool centred) const;
};
// The warning colours of the rows: red at a quarter or less of the full value, orange at a half or less,
// else black; and of the fatigue: red above 36, orange above 24.
COLORREF TroopRowWarningColour(int value, int full);
COLORREF TroopRowFatigueColour(int fatigue);

// The sort state of a table under header buttons: the selected header's key and whether its order is
// reversed. Choosing the selected header again flips the order; another header becomes the selected one,
// drawn pressed with the others normal, and takes the order given.
struct KWTCHeaderSort {
  int selected = -1;
  bool reverse = false;
  void Choose(int key, bool reverseOfNew, KWTCImageButton* const* headers, int count);
};

// Width of the columns the option shows, in pixels.
int TroopListShownWidth(int option);

// A list entry (troop index << 16 | country) is a troop on the map.
bool IsPlacedTroopEntry(const KWTCGameState& game, std::int32_t entry);

class KWTCTroopListBox : public tqCControl {
 public:
  static constexpr int kId = 1000;
  explicit KWTCTroopListBox(tqCWindow* parent);

  // The country's sorted list, or null for no rows; the rows themselves are the list box's items.
  void SetList(const std::vector<std::int32_t>* list) { list_ = list; }
  const std::vector<std::int32_t>* GetList() const { return list_; }
  // The entry of a row; -1 when there is none.
  std::int32_t EntryAt(int row) const;

  int OnCommand(tqCMessage& message, int commandId, int code) override;
  void DrawItem(const DRAWITEMSTRUCT* item) override;

 private:
  // Composes the row of the entry into the row picture.
  void ComposeRow(HDC dc, std::int32_t entry, bool last) const;

  const std::vector<std::int32_t>* list_ = nullptr;
  std::unique_ptr<tqCBitmap> picture_;  // list_unit.bmp, null when it cannot be read
  tqCBitmap row_;
};
