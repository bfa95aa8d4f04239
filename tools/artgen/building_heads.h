// The heads of the building columns of the map set-up's and the briefing's tables.
#pragma once

namespace artgen {

// Each names the building kind (terrain id) its column counts: 31-41, 43 (in the set-up with 44), 44, 42, and 49,
// which no terrain of ours has, so that its column stays without a head.
inline constexpr const char* kBuildingHeads[15] = {"首都", "大都", "中都", "小都", "空基", "空港", "陸基", "工場",
                                                   "海基", "港",   "レ基", "橋",   "鉄橋", "要塞", ""};

}  // namespace artgen
