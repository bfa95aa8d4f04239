// The transport table: one bit per carrier for each list position.
#include "windows/land_transport_table.h"

#include <cstdint>

#include "windows/land_list_common.h"

// Answers whether a carrier can load and launch at a terrain's display position by testing one bit
// of a constant table. The order of the names fixes the bit numbers, so names and masks must
// change together. The table rows follow the display order of the terrains, not their ids.
const char* const kTransportCarrierNames[kTransportCarrierCount] = {
    "飛行艇", "飛行艇(蒼空)", "輸送機",   "装甲車", "装甲列車", "装甲輸送車", "輸送車", "空母",   "水上機母艦",
    "戦艦",   "重巡洋艦",     "軽巡洋艦", "駆逐艦", "砲艦",     "揚陸艦",     "輸送艦", "潜水艦", "輸送潜水艦"};

namespace {

// Bit k: carrier k can load and launch there.
constexpr std::uint32_t kNone = 0;
// Bits 3, 5 and 6 give 0x68; bit 4, 装甲列車, is left out.
constexpr std::uint32_t kLandVehicles = 1u << 3 | 1u << 5 | 1u << 6;            // 装甲車, 装甲輸送車, 輸送車
constexpr std::uint32_t kAt29 = 1u << 1 | kLandVehicles | 1u << 13 | 1u << 14;  // 飛行艇(蒼空), 砲艦, 揚陸艦 too
// 0x3F80 covers bits 7 to 13.
constexpr std::uint32_t kAt30 = 0x3F80u | 1u << 15 | 1u << 16;                  // 空母-砲艦, 輸送艦, 潜水艦
constexpr std::uint32_t kCarriers3to6 = 0x78u;                                  // 装甲車-輸送車
constexpr std::uint32_t kCarriers2to6 = 0x7Cu;                                  // 輸送機-輸送車
// Eighteen carriers give the low 18 bits, 0x3FFFF.
constexpr std::uint32_t kAll = (1u << kTransportCarrierCount) - 1u;
constexpr std::uint32_t kAllButPlane = kAll & ~(1u << 2);  // all but 輸送機
constexpr std::uint32_t kAt45 = 1u << 3 | 0x3FE0u;         // 装甲車, 装甲輸送車-砲艦
constexpr std::uint32_t kAt46 = 0x3FF8u;                   // 装甲車-砲艦

// An entry's index is the list position, so a change in the display order needs the same change
// here.
constexpr std::uint32_t kTable[kTransportPositionCount] = {
    kNone,         kLandVehicles, kLandVehicles, kLandVehicles, kLandVehicles, kNone,         kLandVehicles,
    kLandVehicles, kLandVehicles, kLandVehicles, kLandVehicles, kNone,         kNone,         kLandVehicles,
    kLandVehicles, kNone,         kNone,         kLandVehicles, kLandVehicles, kLandVehicles, kLandVehicles,
    kLandVehicles, kLandVehicles, kNone,         kNone,         kLandVehicles, kLandVehicles, kLandVehicles,
    kLandVehicles, kAt29,         kAt30,         kAt30,         kCarriers3to6, kCarriers3to6, kCarriers3to6,
    kCarriers3to6, kCarriers2to6, kCarriers2to6, kCarriers3to6, kCarriers3to6, kAllButPlane,  kAllButPlane,
    kCarriers3to6, kCarriers3to6, kCarriers3to6, kAt45,         kAt46,         kLandVehicles, kLandVehicles,
    kLandVehicles, kCarriers3to6};

}  // namespace

const char* TransportMark(int position, int carrier) {
  if (position < 0 || position >= kTransportPositionCount || carrier < 0 || carrier >= kTransportCarrierCount) {
    return "";
  }
  // At position 29 carrier 1 has its bit set and yields kLandYes, while carrier 0 yields kLandNo.
  // The check above keeps both the index and the shift in range.
  return (kTable[position] >> carrier) & 1u ? kLandYes : kLandNo;
}
