// The developer's weapon placement dialog: a full troop of any weapon that can stand on the cell, placed for
// a chosen camp free of charge.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/dialog_kinds.h"

class KWTCProductionWeaponList;

class KWTCPlaceWeaponDialog : public tqCModalDialog {
 public:
  static constexpr int kWeaponList = 1000;
  static constexpr int kTerrainIcon = 1001;
  static constexpr int kTerrainName = 1002;
  static constexpr int kOk = 1009;
  static constexpr int kCancel = 1010;
  static constexpr int kClientWidth = 556;
  static constexpr int kClientHeight = 300;
  static constexpr int kRowHeight = 17;

  KWTCPlaceWeaponDialog(tqCWindow* parent, int column, int row, int camp);
  ~KWTCPlaceWeaponDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // Places a troop of the selected weapon; the dialog ends with 1 when one was placed.
  void Place();
  const std::vector<std::int32_t>& GetWeaponIds() const { return weaponIds; }

  int column;
  int row;
  int camp;
  std::vector<std::int32_t> weaponIds;

 private:
  void FillList();
  void End(int value);

  KWTCProductionWeaponList* list_ = nullptr;
};
