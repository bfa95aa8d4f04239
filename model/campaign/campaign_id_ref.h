// The game object's campaign id: a number read from and written into the campaign record.
#pragma once

#include <memory>

class KWTCCampaignData;

// The campaign id of the game object's record, read and set as a number: setting it sets the
// record's campaign and side (KWTCCampaignData::SetCampaign).
class KWTCCampaignIdRef {
 public:
  explicit KWTCCampaignIdRef(std::unique_ptr<KWTCCampaignData>& record) : record_(record) {}
  KWTCCampaignIdRef(const KWTCCampaignIdRef&) = delete;
  KWTCCampaignIdRef& operator=(const KWTCCampaignIdRef&) = delete;
  KWTCCampaignIdRef& operator=(int id);
  operator int() const;

 private:
  std::unique_ptr<KWTCCampaignData>& record_;
};
