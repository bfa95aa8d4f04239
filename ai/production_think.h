// The computer player's production planner: where a country may place new troops, which weapons it queues and in
// which order it produces them within its money, fuel and troop limits.
#pragma once

#include <cstdint>
#include <vector>

#include "model/name_tables.h"

class KWTCAISectorMap;
class KWTCGameData;

class KWTCProductionThink {
 public:
  // A building where the country may place troops.
  struct Site {
    std::int32_t column;
    std::int32_t row;
    std::int32_t ownCapitalDistance;
    std::int32_t enemyCapitalDistance;  // the own capital's distance without an enemy capital
    std::int32_t freeRoom;
    std::int32_t buildingNumber;  // index + 1
    std::uint16_t layers;         // bit L: a troop of layer L may be placed
  };

  static constexpr int kListCount = 4;

  // The sector map must have been updated for the country. Null means the one game object.
  KWTCProductionThink(int country, const KWTCAISectorMap& sectors, KWTCGameData* game = nullptr);
  ~KWTCProductionThink();
  KWTCProductionThink(const KWTCProductionThink&) = delete;
  KWTCProductionThink& operator=(const KWTCProductionThink&) = delete;

  // Plans and produces; always 0 (the production phase never has to run again).
  int Run();

  // What the run planned and found, for the tests.
  const std::vector<std::int32_t>& List(int list) const { return lists_[list]; }
  const std::vector<Site>& Sites() const { return sites_; }
  bool IsEnemyNearCapital() const { return enemyNearCapital_ != 0; }
  bool HasRiverMap() const { return riverMap_ != 0; }
  int EnemyTroopsOnLayer(int layer) const { return enemyByLayer_[layer]; }

 private:
  KWTCGameData& Game() const { return game_; }
  int MainEnemy() const;
  int Limit() const;
  void CollectSites();
  void CountBuildings();
  void SpreadRemainder();
  void CountEnemyTroops();
  void CountOwnTroops();
  void PlanCategories();
  void PlanAircraft();
  void PlanEngineers();
  void PlanTanks();
  void PlanInfantry();
  void PlanGuns();
  void PlanAntiAir();
  void PlanReconCars();
  void PlanSupplyTrucks();
  void PlanTrucks();
  void PlanCarriers();
  void PlanSeaTransports();
  void PlanWarships();
  // The weapon may be produced now: in the game, producible, and not a successor still to be
  // developed by the campaign side.
  bool IsAvailable(int weaponId) const;
  // A weapon of the layer (-1 any) and type (-1 any) drawn from the producible lists; -1, drawing
  // nothing, when none fits.
  int PickWeapon(int layer, int type);
  // PickWeapon(-1, type) queued in the list when it found one.
  void Queue(int list, int weaponId);
  int PickAndQueue(int list, int type);
  // Tanks and guns: the first draw goes first, later ones second, and near an enemy any may go
  // first.
  int ListOfDraw(int draw);
  void ProduceFromList(int list, int percentage);
  bool ProduceOne(int weaponId, bool byEnemy);
  void ChooseArmsSet(int troop, int weaponId);
  bool CanAffordUpkeep(int weaponId);
  void Shuffle(std::vector<std::int32_t>& list);
  // Other countries in play that are not allied with this one / every country in play.
  int CountUnalliedInPlay() const;
  int CountInPlay() const;
  int TankSum() const;

  KWTCGameData& game_;
  const KWTCAISectorMap& sectors_;
  int country_;
  std::uint8_t enemyNearCapital_ = 0;
  std::vector<Site> sites_;
  int enemyByLayer_[6] = {};
  int ownByLayer_[6] = {};
  int ownByType_[kWeaponTypeCount] = {};
  int ownTroopCount_ = 0;
  std::int32_t moneyBudget_ = 0;
  std::int32_t moneySpent_ = 0;
  std::uint8_t outOfMoney_ = 0;
  std::vector<std::int32_t> lists_[kListCount];
  int capacity_ = 0;
  int ownAirports_ = 0;
  int ownProducingPorts_ = 0;
  int otherBuildings_ = 0;
  std::uint8_t riverMap_ = 0;
};
