// The rename dialogs of the troop list and of the organisation screen: the troop's name in an edit box,
// accepted only when something but blanks is left.
#pragma once

#include <cstddef>

#include "lib/dialog_kinds.h"

constexpr int kTroopRenameTemplate = 110;

// Where a rename dialog's controls lie, with their ids, and its font.
struct KWTCRenameLayout {
  int clientWidth, clientHeight;
  int font;  // index of the game object's font
  int titleId, titleX, titleY, titleWidth, titleHeight;
  int nameId, nameX, nameY, nameWidth, nameHeight;
  int acceptId, acceptX;
  int rejectId, rejectX;
  int buttonY;
};

class KWTCTroopRenameDialog : public tqCModalDialog {
 public:
  static constexpr int kAccept = 1000;
  static constexpr int kReject = 1001;
  static constexpr int kName = 1002;
  static constexpr int kTitle = 1003;
  static constexpr int kClientWidth = 246;
  static constexpr int kClientHeight = 74;
  static constexpr int kNameLimit = 32;

  // Ends with 1 when the troop took the new name, else 0.
  KWTCTroopRenameDialog(tqCWindow* parent, int country, int troop);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  int UpdateData(int save) override;

 protected:
  KWTCTroopRenameDialog(tqCWindow* parent, const KWTCRenameLayout& layout);
  // The record's name field, or null when the troop is not there.
  virtual char* NameField(std::size_t& size);

 private:
  void End(int value);

  KWTCRenameLayout layout_;
  int country_ = 0;
  int troop_ = 0;
};

// The organisation screen's rename dialog for a stored troop of the campaign's pool.
class KWTCCampaignTroopRenameDialog : public KWTCTroopRenameDialog {
 public:
  static constexpr int kAccept = 1026;
  static constexpr int kReject = 1027;
  static constexpr int kName = 1028;
  static constexpr int kTitle = 1029;

  KWTCCampaignTroopRenameDialog(tqCWindow* parent, int slot);

 protected:
  char* NameField(std::size_t& size) override;

 private:
  int slot_;
};
