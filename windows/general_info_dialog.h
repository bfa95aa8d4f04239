// The generals dialog: the generals of general.dat by army, with the texts of the chosen general.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

struct KWTCGeneral;

class KWTCGeneralInfoDialog : public tqCModalDialog {
 public:
  static constexpr int kTemplate = 154;
  static constexpr int kArmies = 1000;
  static constexpr int kNames = 1001;
  static constexpr int kClose = 1002;
  static constexpr int kClientWidth = 680;
  static constexpr int kClientHeight = 410;
  static constexpr int kLineBytes = 46;

  // An army of the list: its text and the generals [first, end) it holds.
  struct Army {
    const char* text;
    int first;
    int end;
  };
  static const Army kArmyList[11];

  explicit KWTCGeneralInfoDialog(tqCWindow* parent);
  ~KWTCGeneralInfoDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // The page as last drawn; null before the dialog opened.
  const tqCBitmap* GetPage() const { return page_.get(); }

 private:
  void FillNames();
  void DrawPage();
  // The chosen general, or null when no row is selected.
  const KWTCGeneral* Selected() const;
  void End(int value);

  std::unique_ptr<tqCBitmap> page_;
};
