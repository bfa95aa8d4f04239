// The small dialog that asks which campaign (Japan or USA) a load is for.
#pragma once

#include "lib/dialog_kinds.h"

class KWTCCampaignSelectDialog : public tqCModalDialog {
 public:
  static constexpr int kText = 1000;
  static constexpr int kJapan = 1001;
  static constexpr int kUsa = 1002;

  explicit KWTCCampaignSelectDialog(tqCWindow* parent);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // After a result of 1: 1 the Japan campaign, 2 the USA campaign.
  int side = 0;
};
