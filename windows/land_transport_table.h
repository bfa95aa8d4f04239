// Where carriers can load and launch: a fixed table by the terrain's position in the display order and the
// carrier kind, with the carriers' names.
#pragma once

constexpr int kTransportCarrierCount = 18;
// The positions the table knows; columns past them show nothing.
constexpr int kTransportPositionCount = 51;

extern const char* const kTransportCarrierNames[kTransportCarrierCount];

// "○" where the carrier can load and launch at the list position, "×" where it cannot, "" for a position or
// carrier outside the table.
const char* TransportMark(int position, int carrier);
