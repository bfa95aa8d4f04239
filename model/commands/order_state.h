// The records of the order state of the map: planned route waypoints and the interception and ambush state of an order.
#pragma once

#include <cstdint>

// A planned route's waypoint: its cell, the total cost from the troop to it and the number of route
// cells before its leg.
struct KWTCRouteWaypoint {
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::int16_t cost = 0;
  std::int16_t routeCellsBefore = 0;
};

// The interceptor met by the acting troop's order.
struct KWTCInterceptionState {
  std::uint8_t found = 0;
  std::uint8_t foundAtSplitCell = 0;
  std::int32_t country = 0;
  std::int32_t troop = 0;
};

// A walk stopped by an ambush (reaction zones only), and where.
struct KWTCAmbushStop {
  std::uint8_t stopped = 0;
  std::int32_t column = 0;
  std::int32_t row = 0;
};

// The arms panel and the effects of the order being carried out.
struct KWTCOrderEffects {
  std::uint8_t armsChosen = 0;     // chosen in the arms panel
  std::int32_t chosenSlot = -1;    // -1 none
  std::uint8_t roadLaid = 0;       // a road or rail link was laid during the order
  std::uint8_t lossesChanged = 0;  // a troop was destroyed since the windows were last refreshed
};
