// The numbers of the game's fixed tables by name: rule switches, weapon types, terrain ids, stacking layers,
// the game fonts and the computer player's action codes. Every file that needs one of these numbers takes it
// from here; a local constant for one of them is refused by CI (scripts/check_tables.sh).
#pragma once

class KWTCGameState;

constexpr int kRuleSwitchCount = 52;  // rules 0-51

// Rule switches, numbered as in the built-in table (model/rule_switches.cpp). Ask the game object,
// `KWTCGameState::IsFeatureOn`(rule), where the game object is at hand (the windows, the computer player);
// `IsRuleSwitchOn`(rule) is the same answer for code without it (the rule table's own tests, the map
// compiler). Numbers missing here have no rule that the program reads.
enum KWTCRule : int {
  kRuleZonesOfControl = 1,           // Zones of control stop movers.
  kRuleZoneNeedsAttack = 2,          // A zone of control holds only where its troop can attack.
  kRuleFogOfWar = 3,                 // Fog of war; off, every camp sees every cell, and concealment needs it.
  kRuleSixSightLayers = 4,           // Six sight layers; off, every layer shares layer 0.
  kRuleOccupationSteps = 5,          // A building is occupied step by step, by occupation points.
  kRuleBasing = 6,                   // Aircraft and ships are based, land and are supplied in buildings.
  kRuleSupplyPhase = 7,              // The supply phase.
  kRuleSupplyCosts = 8,              // Supplies cost money and fuel.
  kRuleCoverConcealment = 10,        // A weapon's third concealment radius counts on cells whose terrain gives cover.
  kRuleFatigue = 11,                 // Fatigue.
  kRuleExperience = 12,              // Experience.
  kRulePlaceAnywhere = 13,           // New troops may be placed at any building, not only near the capital.
  kRuleRetreatToCapital = 14,        // A country's capital may be the target of a retreat.
  kRuleBuildingAttacks = 15,         // Buildings may be attacked; engineers work on them.
  kRuleStackingLayers = 17,          // Six stacking layers; off, every layer folds into layer 0.
  kRuleMerge = 18,                   // Troops may merge.
  kRuleSecondMove = 19,              // A troop that can move has a second movement allowance.
  kRuleStrayShots = 20,              // A shot from beyond the next cell may stray.
  kRuleSupportFire = 21,             // Support fire.
  kRuleFullDamage = 22,              // A side may deal full damage in a battle, by its experience.
  kRuleAttackAllies = 23,            // Allied troops and buildings may be attacked and occupied.
  kRuleOwnerlessRuins = 24,          // A destroyed building other than a capital belongs to nobody.
  kRuleOwnerlessOnElimination = 25,  // An eliminated country's buildings become ownerless.
  kRuleAircraftBaseAnywhere = 26,    // Aircraft may be based anywhere.
  kRuleCargoKeepsStrength = 27,      // Cargo keeps its strength unless the carrier falls below it.
  kRuleSplit = 28,                   // Troops may split.
  kRuleRefit = 29,                   // Refit.
  kRuleHitAnyCountry = 30,           // Building attacks and spread fire hit allied troops too.
  kRuleReactionZones = 31,           // Reaction zones and ambushes.
  kRuleAllCampsInStatistics = 32,    // Every statistic of the graph shows every camp; off, some only the viewer's side.
  kRuleProductionPhase = 33,         // The production phase (and the tool window's button that ends it).
  kRuleDestroyCapitals = 34,         // Capitals may be destroyed.
  kRuleRegionWork = 38,              // The computer player's region work.
  kRulePlaceAtAllies = 39,           // New troops may be placed at allied buildings.
  kRuleShuffleTurnOrder = 43,        // The turn order is shuffled.
  kRuleProductionTurns = 45,         // Production takes turns and waits in its occupant slot.
  kRuleCellAttacks = 46,             // Attacks on cells.
  kRuleReinforce = 47,               // Buildings and trenches may be reinforced beyond their durability.
  kRuleRepair = 48,                  // Repair.
  kRuleKeepShuffledOrder = 49,       // A shuffled order is kept across the turn boundary.
  kRuleProductionLimit = 50,         // The production limit.
};

// Weapon types (weapon.dat column 7), with their names of the weapon type table.
enum KWTCWeaponType : int {
  kWeaponTypeFighter = 0,                  // 戦闘機
  kWeaponTypeHeavyFighter = 1,             // 重戦闘機
  kWeaponTypeFighterBomber = 2,            // 戦闘攻撃機
  kWeaponTypeAttacker = 3,                 // 攻撃機
  kWeaponTypeCarrierFighter = 4,           // 艦上戦闘機
  kWeaponTypeCarrierAttacker = 5,          // 艦上攻撃機
  kWeaponTypeCarrierBomber = 6,            // 艦上爆撃機
  kWeaponTypeLightBomber = 7,              // 軽爆撃機
  kWeaponTypeHeavyBomber = 8,              // 重爆撃機
  kWeaponTypeReconnaissance = 9,           // 偵察機
  kWeaponTypeCarrierReconnaissance = 10,   // 艦上偵察機
  kWeaponTypeSeaplaneReconnaissance = 11,  // 水上偵察機
  kWeaponTypePatrolAircraft = 12,          // 哨戒機
  kWeaponTypeAntiSubmarinePatrol = 13,     // 対潜哨戒機
  kWeaponTypeFlyingBoat = 14,              // 飛行艇
  kWeaponTypeTransportAircraft = 15,       // 輸送機
  kWeaponTypeSpecialAttacker = 16,         // 特殊攻撃機
  kWeaponTypeLightTank = 17,               // 軽戦車
  kWeaponTypeMediumTank = 18,              // 中戦車
  kWeaponTypeHeavyTank = 19,               // 重戦車
  kWeaponTypeArmouredCar = 20,             // 装甲車
  kWeaponTypeScoutCar = 21,                // 偵察車
  kWeaponTypeTowedAntiTankGun = 22,        // 牽引対戦車砲
  kWeaponTypeTowedGun = 23,                // 牽引砲
  kWeaponTypeTowedAntiAircraftGun = 24,    // 牽引対空砲
  kWeaponTypeRocketLauncher = 25,          // 自走ロケット砲
  kWeaponTypeTankDestroyer = 26,           // 対戦車自走砲
  kWeaponTypeSelfPropelledGun = 27,        // 自走砲
  kWeaponTypeSelfPropelledAntiAir = 28,    // 自走対空砲
  kWeaponTypeRailwayGun = 29,              // 列車砲
  kWeaponTypeArmouredTrain = 30,           // 装甲列車
  kWeaponTypeArmouredCarrier = 31,         // 装甲輸送車
  kWeaponTypeTransportTruck = 32,          // 輸送車
  kWeaponTypeSupplyTruck = 33,             // 補給車
  kWeaponTypeWorkVehicle = 34,             // 工作車
  kWeaponTypeInfantry = 35,                // 歩兵
  kWeaponTypeCarrier = 36,                 // 空母
  kWeaponTypeSeaplaneTender = 37,          // 水上機母艦
  kWeaponTypeBattleship = 38,              // 戦艦
  kWeaponTypeHeavyCruiser = 39,            // 重巡洋艦
  kWeaponTypeLightCruiser = 40,            // 軽巡洋艦
  kWeaponTypeDestroyer = 41,               // 駆逐艦
  kWeaponTypePatrolShip = 42,              // 哨戒艦
  kWeaponTypeGunboat = 43,                 // 砲艦
  kWeaponTypeTorpedoBoat = 44,             // 魚雷艇
  kWeaponTypeLandingShip = 45,             // 揚陸艦
  kWeaponTypeTransportShip = 46,           // 輸送艦
  kWeaponTypeTanker = 47,                  // 油槽艦
  kWeaponTypeSubmarine = 48,               // 潜水艦
  kWeaponTypeTransportSubmarine = 49,      // 輸送潜水艦
  kWeaponTypeSpecialAttackAir = 50,        // 特攻・空
  kWeaponTypeSpecialAttackSea = 51,        // 特攻・海
  kWeaponTypeCount = 52,
};

// Terrain ids (land.dat rows), with the names of the terrain table.
enum KWTCTerrainId : int {
  kTerrainBlank = 0,              // 空白: no terrain
  kTerrainPlain = 1,              // 平地
  kTerrainBush = 2,               // 藪
  kTerrainWoods = 3,              // 林
  kTerrainForest = 4,             // 森
  kTerrainJungle = 5,             // 密林
  kTerrainDesert = 6,             // 砂漠
  kTerrainBeach = 7,              // 砂浜
  kTerrainWasteland = 8,          // 荒地, also what is left where a building is gone
  kTerrainHills = 9,              // 丘陵
  kTerrainDunes = 10,             // 砂丘
  kTerrainMountain = 11,          // 山
  kTerrainHighMountain = 12,      // 山岳
  kTerrainMarsh = 13,             // 湿地
  kTerrainRiver = 14,             // 河川
  kTerrainDeepRiver = 15,         // 深河川
  kTerrainLake = 16,              // 湖
  kTerrainSnowField = 17,         // 雪原
  kTerrainSnowBush = 18,          // 雪藪
  kTerrainSnowWoods = 19,         // 雪林
  kTerrainSnowForest = 20,        // 雪森
  kTerrainSnowWaste = 21,         // 雪荒地
  kTerrainSnowHills = 22,         // 雪丘
  kTerrainSnowMountain = 23,      // 雪山
  kTerrainSnowHighMountain = 24,  // 雪山岳
  kTerrainFrozenMarsh = 25,       // 凍結湿地
  kTerrainFrozenRiver = 26,       // 凍結河川
  kTerrainFrozenLake = 27,        // 凍結湖
  kTerrainShoal = 28,             // 浅瀬
  kTerrainShallowSea = 29,        // 浅い海
  kTerrainSea = 30,               // 海
  kTerrainCapital = 31,           // 首都: its buildings are capitals
  kTerrainLargeCity = 32,         // 大都市, also what a lost capital becomes
  kTerrainMediumCity = 33,        // 中都市
  kTerrainSmallCity = 34,         // 小都市
  kTerrainAirBase = 35,           // 空軍基地
  kTerrainAirport = 36,           // 空港
  kTerrainArmyBase = 37,          // 陸軍基地
  kTerrainFactory = 38,           // 工場
  kTerrainNavalBase = 39,         // 海軍基地
  kTerrainPort = 40,              // 港
  kTerrainRadarStation = 41,      // レーダー基地
  kTerrainFortress = 42,          // 要塞
  kTerrainBridge = 43,            // 橋
  kTerrainIronBridge = 44,        // 鉄橋
  kTerrainTrench = 45,            // 塹壕
  kTerrainTown = 46,              // 市街地
  kTerrainRoad = 47,              // 道路
  kTerrainRail = 48,              // 線路
  kTerrainCount = 49,
};

// Stacking and sight layers of a cell, from the highest sky to under the sea (weapon.dat column 5).
enum KWTCLayer : int {
  kLayerStratosphere = 0,  // 超高空
  kLayerHighAir = 1,       // 高空
  kLayerLowAir = 2,        // 低空
  kLayerGround = 3,        // 地上
  kLayerSea = 4,           // 海上
  kLayerUnderSea = 5,      // 海中
  kLayerCount = 6,
};

// The ten game fonts of the game object (`KWTCGameState::fonts`), by height and weight; their sizes are
// kGameFontSizes (model/pictures/game_pictures.h), in this order.
enum KWTCGameFont : int {
  kFont22 = 0,      // height 22, weight 400
  kFont20 = 1,      // height 20, weight 400: picture texts with CharSizeBig
  kFont18 = 2,      // height 18, weight 400
  kFont16 = 3,      // height 16, weight 400: picture texts
  kFont16Bold = 4,  // height 16, weight 700
  kFont14 = 5,      // height 14, weight 400
  kFont14Bold = 6,  // height 14, weight 700
  kFont12 = 7,      // height 12, weight 400
  kFont12Bold = 8,  // height 12, weight 700
  kFont10 = 9,      // height 10, weight 400
  kGameFontCount = 10,
};

// The computer player's action codes, as the think table's rows name them (ai/think_table.cpp).
enum KWTCThinkCode : int {
  kThinkScout = 1,
  kThinkCapture = 2,
  kThinkPickUp = 3,
  kThinkEscortInfantry = 4,
  kThinkAdvance = 5,
  kThinkResupply = 6,
  kThinkContinueMarch = 7,
  kThinkDefendBuilding = 8,
  kThinkAttack = 9,
  kThinkBombardBuilding = 10,
  kThinkStageNearBuilding = 11,
  kThinkDefaultMove = 12,
  kThinkSeaStation = 13,
  kThinkEscortShip = 14,
  kThinkEscortAircraft = 15,
  kThinkAccompanyAir = 16,
  kThinkAccompanyTruck = 17,
  kThinkAccompanyShip = 18,
  kThinkReturnToBase = 19,
  kThinkReplenish = 20,
  kThinkDeploy = 21,
  kThinkOccupy = 22,
  kThinkBuildBridge = 23,
  kThinkPlanTransport = 24,
  kThinkBoardTransport = 25,
  kThinkDeliverCargo = 26,
  kThinkHoldAtLanding = 27,
  kThinkSupplyTroop = 28,
  kThinkDemolishBuilding = 29,
  kThinkRepairBuilding = 30,
  kThinkRegionWork = 31,
  kThinkMerge = 33,
  kThinkMergeNear = 34,
  kThinkDemolish = 35,
  kThinkBombard = 36,
};
