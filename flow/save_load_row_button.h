// The 884 × 28 owner-drawn rows of the save and load dialogs: a save's name, game date, camps and file time.
#pragma once

#include <memory>

#include "flow/save_entry.h"
#include "lib/bitmap.h"
#include "lib/control.h"

class KWTCSaveLoadRowButton : public tqCControl {
 public:
  static constexpr int kWidth = 884;
  static constexpr int kHeight = 28;

  // A visible owner-drawn button at (x, y) of the dialog; an idle row shows the dialog's picture under it.
  KWTCSaveLoadRowButton(tqCWindow* dialog, int id, int x, int y, const tqCBitmap* dialogBackground);

  // The row shows the entry (an empty one: nothing) and is drawn again.
  void SetEntry(const KWTCSaveEntry& shown);
  const KWTCSaveEntry& Entry() const { return entry_; }

  void DrawItem(const DRAWITEMSTRUCT* item) override;

 private:
  void DrawTexts(HDC dc) const;

  KWTCSaveEntry entry_;
  const tqCBitmap* dialogBackground_;
  int left_, top_;
  // Two rows of svld_btn.bmp (focused, pushed), its two rows of camp marks (in play, out), the off-screen row.
  std::unique_ptr<tqCBitmap> rows_, marks_, canvas_;
};

// The campaign dialog's rows: the same, with the campaign record's money when the entry has it.
class KWTCCampaignSaveLoadRowButton : public KWTCSaveLoadRowButton {
 public:
  using KWTCSaveLoadRowButton::KWTCSaveLoadRowButton;
};
