// The production planner's run: sites, building counts, the proportional spread, the troop counts and the
// production from the four lists.
#include "ai/production_think.h"

#include <algorithm>

#include "ai/sector_map.h"
#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/search/search_troops.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/producible_list.h"
#include "model/weapons/weapon.h"

namespace {

// Indexes kCategoryWeights and the case numbers of InCategory, so the three must change together.
// Categories 0 and 2 have weight 0 and never receive a share.
constexpr int kCategoryCount = 6;
constexpr int kCategoryWeights[kCategoryCount] = {0, 4, 0, 4, 1, 1};
// An enemy ground troop this close to the capital puts production on alert.
constexpr int kCapitalAlertRadius = 8;
// A troop is priced for at most this many machines.
constexpr int kPricedMachines = 10;
// A map full of rivers has many regions and river cells; the planner keeps engineers for it.
constexpr int kRiverMapRegions = 50;
// The constructor requires both thresholds, regions and river cells, before it sets riverMap_.
constexpr int kRiverMapCells = 300;

// The ranges rely on the order of the weapon type constants; a type inserted between two bounds
// joins that category without any change here.
bool InCategory(int category, int type) {
  switch (category) {
    case 1:
      return type >= kWeaponTypeFighter && type <= kWeaponTypeAntiSubmarinePatrol;
    case 3:
      return (type >= kWeaponTypeLightTank && type <= kWeaponTypeSelfPropelledAntiAir) || type == kWeaponTypeInfantry;
    case 4:
      return type >= kWeaponTypeBattleship && type <= kWeaponTypeTorpedoBoat;
    case 5:
      return type == kWeaponTypeSubmarine;
    default:
      return false;
  }
}

}  // namespace

// Reads the region count from the sector map at once, so a later update of that map does not
// change riverMap_. The flag raises the base number of engineers in PlanEngineers.
KWTCProductionThink::KWTCProductionThink(int country, const KWTCAISectorMap& sectors, KWTCGameData* game)
    : game_(game != nullptr ? *game : *GetGameData()), sectors_(sectors), country_(country) {
  int riverCells = 0;
  for (int row = 0; row < game_.mapHeader.height; ++row) {
    for (int column = 0; column < game_.mapHeader.width; ++column) {
      if (game_.HexHasRiver(column, row)) ++riverCells;
    }
  }
  riverMap_ = sectors_.Regions().GetRegionCount() >= kRiverMapRegions && riverCells >= kRiverMapCells ? 1 : 0;
}

KWTCProductionThink::~KWTCProductionThink() = default;

// Returns -1 for a stored value outside the country range or equal to the country itself, so
// callers need only test for a negative result before using it as an index.
int KWTCProductionThink::MainEnemy() const {
  const int enemy = Game().GetCountry(country_).mainEnemy;
  return enemy >= 0 && enemy < kCountryCount && enemy != country_ ? enemy : -1;
}

int KWTCProductionThink::Limit() const { return Game().GetTroopLimit(country_); }

// Sites come first because they yield capacity_, which is split between the weighted spread and
// the category planners. Both only fill lists_; troops appear when the lists are produced in order
// 0 to 3, so a lower list has first claim on money, room and the troop limit.
int KWTCProductionThink::Run() {
  KWTCGameData& game = Game();
  if (country_ < 0 || country_ >= kCountryCount) return 0;
  const KWTCCountry& record = game.GetCountry(country_);
  ownTroopCount_ = game.CountTroops(country_);
  const bool limited = game.IsFeatureOn(kRuleProductionLimit);
  if (ownTroopCount_ >= Limit() || (limited && record.troopsProduced >= record.productionLimit)) return 0;

  const KWTCHexPos capital = game.GetCapitalPos(country_);
  if (game.IsOnMap(capital.column, capital.row)) {
    KWTCEnemyTroopSearch probe(country_, 1u << kLayerGround, false, true, true, &game);
    probe.Scan(capital.column, capital.row, kCapitalAlertRadius);
    enemyNearCapital_ = probe.GetResultCount() > 0 ? 1 : 0;
  }
  CollectSites();
  if (capacity_ > 0) {
    CountBuildings();
    // On the first turn everything goes to the spread. Later, six tenths are planned, at least 1:
    // capacity 10 gives 6 planned and 4 spread, and capacity 1 is planned entirely.
    const int planned = game.progress->turn > 1 ? std::max(1, capacity_ * 6 / 10) : 0;
    if (capacity_ - planned > 0) {
      capacity_ -= planned;
      SpreadRemainder();
    }
    if (planned > 0) {
      // SpreadRemainder has counted capacity_ down to 0, so the planned part is put back here for
      // the planners, which size their draws by it.
      capacity_ = planned;
      CountEnemyTroops();
      CountOwnTroops();
      PlanCategories();
    }
    moneyBudget_ = record.money;
  }
  ProduceFromList(0, 100);
  // moneySpent_ is not reset, so what lists 0 and 1 have spent counts against this smaller budget
  // as well.
  ProduceFromList(1, 100);
  // Out of money: the later lists spend no more than half the money income.
  if (outOfMoney_ != 0) moneyBudget_ = game.SumBuildingMoneyIncome(country_) / 2;
  ProduceFromList(2, 100);
  ProduceFromList(3, 100);
  return 0;
}

// Adds the free room of every site to capacity_. A site without room is still stored; ProduceOne
// skips it.
void KWTCProductionThink::CollectSites() {
  KWTCGameData& game = Game();
  const KWTCHexPos capital = game.GetCapitalPos(country_);
  const int enemy = MainEnemy();
  const KWTCHexPos enemyCapital = enemy >= 0 ? game.GetCapitalPos(enemy) : KWTCHexPos{-1, -1};
  const bool byTerrainClass = game.IsFeatureOn(kRuleBasing);
  for (int index = 0; index < game.GetBuildingCount(); ++index) {
    const KWTCBuilding& building = game.GetBuilding(index);
    const std::uint16_t layers = game.GetPlacementLayers(building.column, building.row, country_);
    if (layers == 0) continue;
    Site site{};
    site.column = building.column;
    site.row = building.row;
    site.ownCapitalDistance = GetHexDistance(building.column, building.row, capital.column, capital.row);
    // Without an enemy capital the sites are taken nearest the own capital first.
    site.enemyCapitalDistance =
        game.IsOnMap(enemyCapital.column, enemyCapital.row)
            ? GetHexDistance(building.column, building.row, enemyCapital.column, enemyCapital.row)
            : site.ownCapitalDistance;
    site.buildingNumber = index + 1;
    site.layers = layers;
    if (byTerrainClass) {
      // The usable garrison slots, never more than the building's twelve.
      const int capacity = building.GetGarrisonCapacity(&game);
      site.freeRoom = std::max(0, capacity - building.CountGarrison());
      // A building owned by another country gives at most half its capacity: with 8 slots and 3
      // troops inside, 5 are free but only 4 are used.
      if (!building.IsOwnedBy(country_)) site.freeRoom = std::min(site.freeRoom, capacity / 2);
    } else {
      // Without the basing rule each own building takes one troop per run, and other buildings
      // take none.
      site.freeRoom = building.IsOwnedBy(country_) ? 1 : 0;
    }
    capacity_ += site.freeRoom;
    sites_.push_back(site);
  }
}

// Must run before SpreadRemainder, which drops the air and sea weights when there is no own
// airport or producing port, and before the planners that read these counts.
void KWTCProductionThink::CountBuildings() {
  const KWTCGameData& game = Game();
  for (const KWTCBuilding& building : game.buildings) {
    const KWTCTerrain* terrain = building.kind < game.terrains.size() ? &game.terrains[building.kind] : nullptr;
    if (terrain != nullptr && building.IsOwnedBy(country_)) {
      if (terrain->category == kCategoryAirport) ++ownAirports_;
      if (terrain->category == kCategoryPort && terrain->fifthMask != 0) ++ownProducingPorts_;
    }
    // The owner field holds country + 1, with 0 for no owner. Testing 0 first keeps -1 from being
    // passed to IsAllied.
    if (building.owner == 0 || (!building.IsOwnedBy(country_) && !game.IsAllied(country_, building.owner - 1))) {
      ++otherBuildings_;
    }
  }
}

// Hands out capacity_ one unit at a time in proportion to the weights, then draws weapons for each
// category's share into list 1. With all weights active (sum 10) and capacity 5, categories 1 and
// 3 both reach 10 in passes 3 and 5, and category 1 takes the last unit in pass 8: shares 3, 2, 0
// and 0 for categories 1, 3, 4 and 5.
void KWTCProductionThink::SpreadRemainder() {
  int weights[kCategoryCount];
  int sum = 0;
  for (int k = 0; k < kCategoryCount; ++k) {
    weights[k] = kCategoryWeights[k];
    if (k == 1 && ownAirports_ == 0) weights[k] = 0;
    if ((k == 4 || k == 5) && ownProducingPorts_ == 0) weights[k] = 0;
    sum += weights[k];
  }
  int shares[kCategoryCount] = {};
  int accumulated[kCategoryCount] = {};
  // Category 3 keeps its weight in every case, so sum is at least 4 and the loop always ends. It
  // must not start at capacity 0, because the decrement would step past the zero it tests for.
  bool sharing = capacity_ > 0;
  while (sharing) {
    for (int k = 0; k < kCategoryCount && sharing; ++k) {
      accumulated[k] += weights[k];
      if (accumulated[k] < sum) continue;
      ++shares[k];
      if (--capacity_ == 0) {
        sharing = false;
      } else {
        accumulated[k] -= sum;
      }
    }
  }
  const KWTCProducibleList& producible = Game().GetProducibleList(country_);
  const int reconLimit = (3 * Limit() + 99) / 100;
  for (int k = 0; k < kCategoryCount; ++k) {
    if (shares[k] <= 0) continue;
    std::vector<std::int32_t> candidates;
    for (int list = 0; list < kProducibleListCount; ++list) {
      for (int i = 0; i < KWTCProducibleList::Capacity(list); ++i) {
        const int entry = producible.Get(list, i);
        if (entry == 0 || !IsAvailable(entry - 1)) continue;
        if (InCategory(k, Game().GetWeapon(entry - 1).weaponType)) candidates.push_back(entry - 1);
      }
    }
    for (int n = 0; n < shares[k] && !candidates.empty(); ++n) {
      const int weaponId =
          candidates[static_cast<std::size_t>(Game().Random(0, static_cast<int>(candidates.size()) - 1))];
      lists_[1].push_back(weaponId);
      const int type = Game().GetWeapon(weaponId).weaponType;
      // The queued weapon counts as owned at once. CountOwnTroops later adds to these numbers
      // without clearing them, so the planners see the spread as part of the country's strength by
      // type, though not by layer.
      ++ownByType_[type];
      // Reconnaissance and patrol aircraft stop at their share of the troop limit.
      if (type >= kWeaponTypeReconnaissance && type <= kWeaponTypeFlyingBoat && ownByType_[type] >= reconLimit) {
        // Once candidates is empty the loop stops, and the rest of this category's share goes
        // unused.
        std::erase_if(candidates, [&](std::int32_t id) { return Game().GetWeapon(id).weaponType == type; });
      }
    }
  }
}

void KWTCProductionThink::CountEnemyTroops() {
  const KWTCGameData& game = Game();
  // Without a main enemy the civilians' troops are the ones counted.
  const int enemy = game.GetCountry(country_).mainEnemy == kNoMainEnemy ? kCiviliansCountry : MainEnemy();
  if (enemy < 0) return;
  for (int index = 0; index < game.GetTroopCount(enemy); ++index) {
    const KWTCTroop& troop = game.GetTroop(enemy, index);
    if (!troop.IsOnMap() || troop.IsInProduction()) continue;
    const int layer = game.GetWeapon(troop.weapon).layer;
    if (layer < kLayerCount) ++enemyByLayer_[layer];
  }
}

// Unlike the enemy count, this one includes troops still in production, so the planners do not
// order again what is already on its way.
void KWTCProductionThink::CountOwnTroops() {
  const KWTCGameData& game = Game();
  for (int index = 0; index < game.GetTroopCount(country_); ++index) {
    const KWTCTroop& troop = game.GetTroop(country_, index);
    if (!troop.IsOnMap()) continue;
    const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
    if (weapon.layer < kLayerCount) ++ownByLayer_[weapon.layer];
    if (weapon.weaponType < kWeaponTypeCount) ++ownByType_[weapon.weaponType];
  }
}

bool KWTCProductionThink::IsAvailable(int weaponId) const {
  const KWTCGameData& game = Game();
  if (!game.HasWeapon(weaponId)) return false;
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  if (weapon.inProduct != 1 || (weapon.flags & kWeaponFlag800) == 0) return false;
  if (game.IsCampaign() && game.campaign->playerCountry == country_ &&
      game.campaign->IsSuccessorOfListedWeapon(weaponId, &game)) {
    return false;
  }
  return true;
}

// A weapon entered in several producible lists is a candidate once per entry and so is drawn more
// often. Entries hold id + 1, with 0 for an empty slot.
int KWTCProductionThink::PickWeapon(int layer, int type) {
  const KWTCProducibleList& producible = Game().GetProducibleList(country_);
  std::vector<std::int32_t> candidates;
  for (int list = 0; list < kProducibleListCount; ++list) {
    for (int i = 0; i < KWTCProducibleList::Capacity(list); ++i) {
      const int entry = producible.Get(list, i);
      if (entry == 0 || !IsAvailable(entry - 1)) continue;
      const KWTCWeapon& weapon = Game().GetWeapon(entry - 1);
      if ((layer < 0 || weapon.layer == layer) && (type < 0 || weapon.weaponType == type)) {
        candidates.push_back(entry - 1);
      }
    }
  }
  if (candidates.empty()) return -1;
  return candidates[static_cast<std::size_t>(Game().Random(0, static_cast<int>(candidates.size()) - 1))];
}

void KWTCProductionThink::Shuffle(std::vector<std::int32_t>& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const int j = Game().Random(0, n - 1);
    if (j != i) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

// Each entry is tried on its own: one that is too expensive or finds no site does not stop the
// cheaper or better placed ones after it. An enemy near the capital lifts the percentage and
// allows the full troop limit.
void KWTCProductionThink::ProduceFromList(int list, int percentage) {
  KWTCGameData& game = Game();
  std::vector<std::int32_t>& entries = lists_[list];
  Shuffle(entries);
  const KWTCCountry& record = game.GetCountry(country_);
  const bool limited = game.IsFeatureOn(kRuleProductionLimit);
  for (const std::int32_t weaponId : entries) {
    const int bound = enemyNearCapital_ != 0 ? Limit() : Limit() * percentage / 100;
    if (ownTroopCount_ >= bound) continue;
    if (limited && record.troopsProduced >= record.productionLimit) continue;
    if (ProduceOne(weaponId, enemyNearCapital_ != 1)) ++ownTroopCount_;
  }
}

// Takes the nearest site that accepts the weapon, measured from the enemy capital, or from the own
// capital when byEnemy is false. Room and money are booked only after the troop exists, so a
// failed attempt uses up neither.
bool KWTCProductionThink::ProduceOne(int weaponId, bool byEnemy) {
  KWTCGameData& game = Game();
  // The sort reorders sites_ itself, so it must stay ahead of the loop that keeps a pointer to the
  // chosen site.
  std::stable_sort(sites_.begin(), sites_.end(), [byEnemy](const Site& a, const Site& b) {
    return byEnemy ? a.enemyCapitalDistance < b.enemyCapitalDistance : a.ownCapitalDistance < b.ownCapitalDistance;
  });
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  const std::int32_t cost = WeaponCost(weapon, kPricedMachines, weapon.machines);
  const std::int32_t money = game.GetCountry(country_).money;
  // Setting outOfMoney_ here is what makes Run cut the budget before list 2; a failure for lack of
  // room or fuel does not.
  if (cost > money || moneySpent_ + cost > moneyBudget_) {
    outOfMoney_ = 1;
    return false;
  }
  const int serviceClass = weapon.GetServiceClass();
  int produced = -1;
  Site* used = nullptr;
  int upkeep = -1;  // asked once, when a site first admits the weapon
  for (Site& site : sites_) {
    if ((site.layers & (1u << weapon.layer)) == 0 || site.freeRoom <= 0) continue;
    const bool admitted =
        game.IsSeaplaneBaseCell(site.column, site.row) ? serviceClass == 1 || serviceClass == 4 : serviceClass != 1;
    if (!admitted) continue;
    if (upkeep < 0) upkeep = CanAffordUpkeep(weaponId) ? 1 : 0;
    if (upkeep == 0) continue;
    produced = game.ProduceTroop(site.column, site.row, country_, weaponId, weapon.machines, true, -1);
    if (produced >= 0) {
      used = &site;
      break;
    }
  }
  if (used == nullptr) return false;
  ChooseArmsSet(produced, weaponId);
  --used->freeRoom;
  moneySpent_ += cost;
  return true;
}

// Gives the new troop a random arms set among those whose best target matches the weapon type's
// primary target. When no set qualifies, the troop keeps the one it has.
void KWTCProductionThink::ChooseArmsSet(int troop, int weaponId) {
  KWTCGameData& game = Game();
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  const int kind = GetPrimaryTargetKind(weapon.weaponType);
  if (kind >= 6) return;
  std::vector<int> candidates;
  if ((weapon.weaponType == kWeaponTypeLightBomber || weapon.weaponType == kWeaponTypeHeavyBomber) &&
      game.Random(0, 9) < 9) {
    // Bombers mostly carry the load that reaches buildings farthest.
    int best = -1;
    int bestRange = 0;
    for (int set = 0; set < kArmsSetCount; ++set) {
      const int range = weapon.GetBuildingAttackRange(set, &game);
      // The strict comparison keeps the lowest set on a tie and leaves out sets with range 0.
      if (range > bestRange) {
        bestRange = range;
        best = set;
      }
    }
    if (best >= 0) candidates.push_back(best);
  } else if (weapon.GetGroundMoveGroup() != 6) {
    for (int set = 0; set < kArmsSetCount; ++set) {
      if (weapon.HasArmsSet(set) && weapon.GetBestTargetKind(set, &game) == kind) candidates.push_back(set);
    }
  }
  if (candidates.empty()) return;
  const int set = candidates[static_cast<std::size_t>(game.Random(0, static_cast<int>(candidates.size()) - 1))];
  KWTCTroop& record = game.GetTroop(country_, troop);
  if (set != record.armsSet) record.SetArmsSet(set, &game);
}

// Compares the fuel upkeep of all used troop slots plus the new weapon with the income, and lets
// the stock cover the gap. The sum is 64-bit so that many troops cannot overflow it.
bool KWTCProductionThink::CanAffordUpkeep(int weaponId) {
  KWTCGameData& game = Game();
  std::int64_t need = game.GetWeapon(weaponId).GetUpkeepEstimate();
  for (int index = 0; index < game.GetTroopCount(country_); ++index) {
    const KWTCTroop& troop = game.GetTroop(country_, index);
    if (troop.IsSlotUsed()) need += game.GetWeapon(troop.weapon).GetUpkeepEstimate();
  }
  const std::int64_t income = game.SumBuildingFuelIncome(country_);
  if (need <= income) return true;
  // The stock must last until two thirds of the game are over. With 30 turns, now turn 8, that
  // leaves 12: a stock of 1200 covers a gap of up to 100 per turn. The minimum of 1 prevents a
  // division by zero later on.
  const int turnsLeft = std::max(1, 2 * game.mapHeader.turnCount / 3 - game.progress->turn);
  // A country in fuel debt has nothing to spend over the turns left.
  const std::int64_t fuel = std::max<std::int32_t>(game.GetCountry(country_).fuel, 0);
  return fuel / turnsLeft >= need - income;
}

int KWTCProductionThink::CountUnalliedInPlay() const {
  const KWTCGameData& game = Game();
  int count = 0;
  for (int other = 0; other < kCountryCount; ++other) {
    const KWTCCountry& record = game.GetCountry(other);
    if (other != country_ && record.participation != kCountryAbsent && record.inPlayState == 1 &&
        !game.IsAllied(country_, other)) {
      ++count;
    }
  }
  return count;
}

// Counts the planning country too when it is in play, unlike CountUnalliedInPlay.
int KWTCProductionThink::CountInPlay() const {
  int count = 0;
  for (const KWTCCountry& record : Game().countries) {
    if (record.participation != kCountryAbsent && record.inPlayState == 1) ++count;
  }
  return count;
}
