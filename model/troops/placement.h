// Troop placement: the layer masks in which new troops enter the map at buildings and next to the capital.
#pragma once

#include <cstdint>

#include "model/rule_switches.h"

// Layer masks: bit L stands for stacking layer L.
constexpr std::uint16_t kPlacementAirLayers = 0x07;
constexpr std::uint16_t kPlacementGroundLayer = 0x08;
constexpr std::uint16_t kPlacementSeaLayers = 0x30;  // sea surface and under sea

// Bits of a terrain's placement mask (its fifth class mask), by service class.
constexpr std::uint16_t kPlaceAircraft = 0x01;
constexpr std::uint16_t kPlaceSeaplanes = 0x02;
constexpr std::uint16_t kPlaceGround = 0x08;
constexpr std::uint16_t kPlaceShips = 0x10;

// New troops are placed within this many hexes of the capital, unless kRulePlaceAnywhere is on.
constexpr int kPlacementCapitalReach = 8;
