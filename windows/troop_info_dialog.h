// The troop detail dialog: the data sheet of a troop's weapon with the troop's own values, its troop and cargo
// pages, and steps to the previous and next troop of its camp's troop list (or of the campaign pool).
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "windows/troop_info_pages.h"

class KWTCTroopInfoDialog : public tqCModalDialog {
 public:
  static constexpr int kTemplate = 112;
  static constexpr int kClose = 1000;
  static constexpr int kBaseModel = 1003;
  static constexpr int kFirstSetMark = 1004;  // set i's mark is kFirstSetMark + i
  static constexpr int kNext = 1008;
  static constexpr int kPrevious = 1009;
  static constexpr int kFirstPage = 1010;  // page i's button is kFirstPage + i
  static constexpr int kClientWidth = 920;
  static constexpr int kClientHeight = 680;
  static constexpr int kNone = -1;
  static constexpr const char* kPlacementName = "TroopInfo";

  enum Page { kFeaturePage = 0, kArmsPage, kMovePage, kTroopPage, kCargoPage, kPageCount };

  // A troop of the country's table, or (stored) the campaign pool slot.
  KWTCTroopInfoDialog(tqCWindow* parent, int country, int troop, bool stored);
  ~KWTCTroopInfoDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  int GetTroop() const { return troop_; }
  int GetWeapon() const { return weapon_; }
  int GetPage() const { return page_; }
  int GetPrevious() const { return previous_; }
  int GetNext() const { return next_; }
  // The face as last composed; null when info_back.bmp could not be read.
  const tqCBitmap* GetFace() const { return face_.get(); }

 private:
  void ComposeFace();
  void CreateButtons();
  void FindNeighbours();
  void UpdateButtons();
  void UpdateCargoButton();
  void UpdateSetMarks();
  void PressPage(int page);
  void ShowItem(int id, bool shown);
  void StepTo(int troop);
  void End(int value);

  std::unique_ptr<tqCBitmap> face_;
  int country_;
  int troop_;
  int armsSet_ = 0;
  int weapon_ = 0;
  int previous_ = kNone;
  int next_ = kNone;
  int page_ = kFeaturePage;
  bool stored_;
  KWTCTroopSheetValues values_;
};
