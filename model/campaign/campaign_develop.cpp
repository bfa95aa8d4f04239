// Weapon development of a campaign: the development entries, the generation tests, obsolete weapons leaving the
// production line, and the development plan.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/name_tables.h"
#include "model/troops/troop_access.h"
#include "model/turns/game_progress.h"
#include "model/ui/develop_plan_hook.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/message_box.h"

namespace {

// A value of the development plan that names an improvement rather than a new weapon.
constexpr std::int32_t kImprovementMark = kDevelopImprovement;
// ApplyDevelopPlan strips the marks from a plan value with this before it looks the weapon up.
constexpr std::int32_t kPlanWeaponMask = 0x3FFF;
// The generation tests look this many generations ahead.
constexpr int kGenerationLimit = 3;
// The plan falls due from the first turn of a month on.
constexpr int kMonthStartHour = 4;

// Id 0 stands for no weapon in successor words and is never listed.
bool IsListed(const KWTCCampaignData& record, int weapon) {
  return weapon > 0 && record.producibleList.ContainsAny(weapon);
}

// T (x, d) of IsThreeGenerationsBehind.
bool BehindFrom(const KWTCCampaignData& record, const KWTCGameState& game, int weapon, int depth) {
  // Searches for a listed weapon in the third generation. With A to B to C to D, A is looked at
  // with depth 0, B with 1 and C with 2; a listed D seen from C makes the answer true. The depth
  // limit also ends the search when successors form a cycle.
  const KWTCDatedEntry* entry = game.FindWeaponEntry(weapon);
  if (entry == nullptr || depth >= kGenerationLimit) return false;
  for (std::uint16_t successor : entry->evolveTo) {
    if (successor == 0) continue;
    // The first listed successor settles the answer for this weapon; the successors after it are
    // not looked at.
    if (IsListed(record, successor))
      return depth == kGenerationLimit - 1 || BehindFrom(record, game, successor, depth + 1);
    // An unlisted successor is passed through but still counts as a generation, and on failure the
    // next successor is tried.
    if (BehindFrom(record, game, successor, depth + 1)) return true;
  }
  return false;
}

// G (x, d) of GetListedGenerationDepth.
int DepthFrom(const KWTCCampaignData& record, const KWTCGameState& game, int weapon, int depth) {
  // Unlike BehindFrom, this follows listed successors only, so one unlisted weapon breaks the
  // chain.
  const KWTCDatedEntry* entry = game.FindWeaponEntry(weapon);
  if (entry == nullptr || depth > kGenerationLimit - 1) return 0;
  int answer = 0;
  bool any = false;
  for (std::uint16_t successor : entry->evolveTo) {
    if (successor == 0 || !IsListed(record, successor)) continue;
    int y = DepthFrom(record, game, successor, depth + 1);
    // 0 means the successor has no listed successor within the limit, so the chain ends at it and
    // its own generation counts. If A, B, C and D are all listed, D seen from C (depth 2) gives 3,
    // which passes up unchanged to A.
    if (y == 0) y = depth > 0 ? depth + 1 : 1;
    // Deeper down the longest branch counts, but at the weapon itself the shortest: branches of 3
    // and 1 give 1. A weapon thus reaches 3 only when all its listed successors lead that far.
    answer = !any ? y : depth == 0 ? std::min(answer, y) : std::max(answer, y);
    any = true;
  }
  return answer;
}

// Day 1 of the date's month at the first turn's hour.
KWTCGameDate MonthStart(const KWTCGameDate& date) {
  KWTCGameDate start{};
  start.Set(date.year, date.month, 1, kMonthStartHour);
  return start;
}

// Several predecessors may name the same successor; the plan holds it once.
void AddOnce(std::vector<std::int32_t>& list, std::int32_t value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// ---- Development entries ----

int KWTCCampaignData::FindDevelopmentEntry(int weapon) const {
  // Free entries hold 0, so looking for weapon 0 would find one of them; ids beyond the mask could
  // not match.
  if (weapon <= 0 || weapon > kDevelopmentWeaponMask) return -1;
  for (int i = 0; i < kDevelopmentEntryCount; ++i) {
    if ((development[i].weapon & kDevelopmentWeaponMask) == weapon) return i;
  }
  return -1;
}

bool KWTCCampaignData::IsDeveloped(int weapon) const {
  const int i = FindDevelopmentEntry(weapon);
  return i >= 0 && (development[i].weapon & kDevelopmentDeveloped) != 0;
}

bool KWTCCampaignData::IsDevelopmentStoppedOrMissing(int weapon) const {
  const int i = FindDevelopmentEntry(weapon);
  // A weapon without an entry counts as stopped, which keeps CanDevelopWeapon from offering it.
  return i < 0 || (development[i].weapon & kDevelopmentStopped) != 0;
}

void KWTCCampaignData::MarkDeveloped(int weapon) {
  const int i = FindDevelopmentEntry(weapon);
  if (i >= 0) development[i].weapon = static_cast<std::uint16_t>(development[i].weapon | kDevelopmentDeveloped);
}

void KWTCCampaignData::MarkDevelopmentStopped(int weapon) {
  const int i = FindDevelopmentEntry(weapon);
  if (i >= 0) development[i].weapon = static_cast<std::uint16_t>(development[i].weapon | kDevelopmentStopped);
}

bool KWTCCampaignData::IsLineAssigned(int weapon, int line) const {
  const int i = FindDevelopmentEntry(weapon);
  // A missing entry counts as decided, because there would be no place to note the decision.
  if (i < 0) return true;
  for (std::uint16_t assigned : development[i].lines) {
    if (assigned != 0 && assigned == line) return true;
  }
  return false;
}

void KWTCCampaignData::AssignLine(int weapon, int line) {
  const int i = FindDevelopmentEntry(weapon);
  if (i < 0) return;
  for (std::uint16_t& assigned : development[i].lines) {
    if (assigned == 0) {
      assigned = static_cast<std::uint16_t>(line);
      return;
    }
  }
}

bool KWTCCampaignData::IsSuccessorOfListedWeapon(int weapon, const KWTCGameState* game) const {
  if (weapon <= 0) return false;
  const KWTCGameState& data = troop_detail::GameOf(game);
  for (int list = 0; list < kProducibleListCount; ++list) {
    for (int i = 0; i < kProducibleListCapacity; ++i) {
      const int listed = producibleList.Get(list, i);
      // The list holds weapon ids plus 1, with 0 for an empty place, hence listed - 1.
      const KWTCDatedEntry* entry = listed != 0 ? data.FindWeaponEntry(listed - 1) : nullptr;
      if (entry == nullptr) continue;
      for (int s = 0; s < kSuccessorCount; ++s) {
        if (entry->evolveTo[s] == weapon || entry->improveTo[s] == weapon) return true;
      }
    }
  }
  return false;
}

void KWTCCampaignData::BuildDevelopmentList(const KWTCGameState* game) {
  const KWTCGameState& data = troop_detail::GameOf(game);
  // Clears the developed and stopped flags and all decided lines as well, so this belongs before
  // any marking. productionType and producibleList must be set by then; with an unknown type the
  // entries stay empty.
  std::memset(static_cast<void*>(development), 0, sizeof development);
  const KWTCProductType* type = data.FindProductType(productionType);
  if (type == nullptr) return;
  for (int i = 0; i < kDevelopmentEntryCount; ++i) {
    const int weapon = type->entries[i].weaponId & kDevelopmentWeaponMask;
    development[i].weapon = static_cast<std::uint16_t>(weapon);
    // What the side can already produce starts as developed, so the plan does not offer it again.
    if (IsListed(*this, weapon)) development[i].weapon = static_cast<std::uint16_t>(weapon | kDevelopmentDeveloped);
  }
}

// ---- Generations ----

bool KWTCCampaignData::IsThreeGenerationsBehind(int weapon, const KWTCGameState* game) const {
  return BehindFrom(*this, troop_detail::GameOf(game), weapon, 0);
}

int KWTCCampaignData::GetListedGenerationDepth(int weapon, const KWTCGameState* game) const {
  return DepthFrom(*this, troop_detail::GameOf(game), weapon, 0);
}

void KWTCCampaignData::DropObsoleteWeapons(HWND parent, KWTCGameData* game) {
  KWTCGameData& data = troop_detail::MutableGameOf(game);
  // Collected first and removed afterwards, so that all weapons are judged against the same list.
  // Removing one during the scan would shorten the chains the others are measured by.
  std::vector<int> obsolete;
  for (int list = 0; list < kProducibleListCount; ++list) {
    for (int i = 0; i < kProducibleListCapacity; ++i) {
      const int listed = producibleList.Get(list, i);
      if (listed != 0 && DepthFrom(*this, data, listed - 1, 0) >= kGenerationLimit) obsolete.push_back(listed - 1);
    }
  }
  for (int weapon : obsolete) {
    producibleList.Remove(weapon);
    // The country has its own list; it is updated before the message, so it already agrees when
    // the user reads it.
    if (data.FindCountry(playerCountry) != nullptr) data.SetProducibleList(playerCountry, producibleList);
    const KWTCWeapon& record = data.GetWeapon(weapon);
    // The name may fill its field without a terminating zero, so its length is bounded by the
    // field.
    const std::string name(record.displayName, strnlen(record.displayName, sizeof record.displayName));
    const std::string text =
        std::string(GetWeaponTypeName(record.weaponType)) + "\n" + name + "\nは生産ラインから外れました。";
    MessageBoxA(parent, text.c_str(), "報告", MB_OK);
  }
}

bool KWTCCampaignData::IsDevelopmentCheckDue() const {
  const KWTCGameDate& campaign = campaignDate;
  const KWTCGameDate& start = mapStartDate;
  // The plan of the map's month was already seen when the last map ended in that month after its
  // first turn; a map that begins before its month's first turn waits for that turn.
  const bool sameMonth = campaign.year == start.year && campaign.month == start.month;
  // A last map that ended on the 10th with the next starting on the 20th of the same month gives
  // false. If it ended on day 1 before 4 o'clock, the test goes on to the map's start.
  if (sameMonth && MonthStart(campaign).IsNotAfter(campaign)) return false;
  if (!MonthStart(start).IsNotAfter(start)) return false;
  return true;
}

// ---- The development plan ----

bool KWTCGameData::CanDevelopWeapon(int weapon, const KWTCGameDate& date) const {
  return IsWeaponEntryAvailable(weapon, date) && !campaign->IsDeveloped(weapon) &&
         !campaign->IsDevelopmentStoppedOrMissing(weapon);
}

bool KWTCGameData::CanDevelopSuccessor(const KWTCDatedEntry& entry, int index, int improve,
                                       const KWTCGameDate& date) const {
  if (index < 0 || index >= kSuccessorCount) return false;
  const int successor = improve == 1 ? entry.improveTo[index] : entry.evolveTo[index];
  if (successor == 0 || !IsWeaponEntryAvailable(successor, date) || campaign->IsDeveloped(successor)) return false;
  // An improvement needs its predecessor still in production; an evolution only needs what the
  // caller checks, that the predecessor was developed.
  const bool result = improve == 1 ? campaign->producibleList.ContainsAny(entry.weaponId) : true;
  // A successor already decided for this predecessor is not offered through it again, though
  // another predecessor may still offer it.
  if (campaign->IsLineAssigned(entry.weaponId, successor)) return false;
  return result;
}

void KWTCGameData::BuildDevelopPlan(const KWTCGameDate& date, std::vector<std::int32_t>& plan) const {
  plan.clear();
  const KWTCProductType* type = FindProductType(campaign->productionType);
  if (type == nullptr) return;
  for (const KWTCDatedEntry& entry : type->entries) {
    const int weapon = entry.weaponId;
    if (weapon == 0) continue;
    // Entries with flag 0 stand on their own. Those with another flag come into the plan only
    // through a predecessor below.
    if (entry.flag == 0 && CanDevelopWeapon(weapon, date)) AddOnce(plan, weapon);
    // Only a developed weapon opens its successors.
    if (!campaign->IsDeveloped(weapon)) continue;
    for (int i = 0; i < kSuccessorCount; ++i) {
      // The mark keeps an improvement apart from an evolution to the same weapon, so AddOnce takes
      // both.
      if (CanDevelopSuccessor(entry, i, 1, date)) AddOnce(plan, entry.improveTo[i] + kImprovementMark);
    }
    for (int i = 0; i < kSuccessorCount; ++i) {
      if (CanDevelopSuccessor(entry, i, 0, date)) AddOnce(plan, entry.evolveTo[i]);
    }
  }
  // A new weapon three listed generations behind is not offered; improvements always are.
  std::erase_if(plan, [this](std::int32_t value) {
    return (value & kImprovementMark) == 0 && campaign->IsThreeGenerationsBehind(value, this);
  });
}

void KWTCDevelopPlanHook::RunDevelopPlan(KWTCGameData& game, HWND /*parent*/, int /*duringMap*/,
                                         const std::vector<std::int32_t>& plan) {
  // Without a window the plan is applied as it was built: values not marked kDevelopOrdered are
  // decided but not developed.
  game.ApplyDevelopPlan(plan);
}

void KWTCGameData::ApplyDevelopPlan(const std::vector<std::int32_t>& plan) {
  const KWTCProductType* type = FindProductType(campaign->productionType);
  for (std::int32_t value : plan) {
    // The id is cut out first because the marks share the same number.
    const int weapon = value & kPlanWeaponMask;
    const bool ordered = (value & kDevelopOrdered) != 0;
    const KWTCDatedEntry* dated = FindWeaponEntry(weapon);
    if (dated == nullptr) continue;
    bool handled = false;
    if (dated->flag != 0) {
      // The first predecessor of the production type naming it that has not yet decided it.
      const bool improvement = (value & kImprovementMark) != 0;
      for (int i = 0; type != nullptr && i < kDatedEntryCount && !handled; ++i) {
        const KWTCDatedEntry& entry = type->entries[i];
        if (entry.weaponId == 0) continue;
        bool names = false;
        for (int k = 0; k < kSuccessorCount; ++k) {
          names = names || (improvement ? entry.improveTo[k] : entry.evolveTo[k]) == weapon;
        }
        // A predecessor that has already decided this weapon is skipped, so the next one naming it
        // takes the decision.
        if (!names || campaign->IsLineAssigned(entry.weaponId, weapon)) continue;
        campaign->AssignLine(entry.weaponId, weapon);
        handled = true;
      }
    } else {
      // Set whether or not the weapon was ordered: it has been decided and CanDevelopWeapon
      // refuses it from now on.
      campaign->MarkDevelopmentStopped(weapon);
      handled = true;
    }
    // A value not ordered ends here with its decision noted, as does one for which no predecessor
    // was found.
    if (!ordered || !handled) continue;
    campaign->MarkDeveloped(weapon);
    if (HasWeapon(weapon)) campaign->producibleList.Add(GetWeapon(weapon).GetLayerGroup(), weapon);
  }
  // Copied to the side once, after the whole plan, so the country's list matches the campaign's.
  SetProducibleList(GetCampaignSide(), campaign->producibleList);
}

void KWTCGameData::ShowDevelopPlan(HWND parent, int duringMap) {
  KWTCGameDate date = mapHeader.GetStartDate();
  // During a map, or when the header has no start year, the running date decides what is
  // available.
  if (duringMap == 1 || mapHeader.startYear == 0) date = progress->date;
  std::vector<std::int32_t> plan;
  BuildDevelopPlan(date, plan);
  if (!plan.empty()) {
    KWTCDevelopPlanHook headless;
    KWTCDevelopPlanHook& hook = developPlanHook != nullptr ? *developPlanHook : headless;
    hook.RunDevelopPlan(*this, parent, duringMap, plan);
  }
  // Runs after the plan, since a newly ordered weapon may complete the third generation over an
  // older one, and also when the plan was empty.
  campaign->DropObsoleteWeapons(parent, this);
}
