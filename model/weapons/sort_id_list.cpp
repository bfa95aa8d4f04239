// The selection sort of the game's id lists.
#include "model/weapons/sort_id_list.h"

#include <utility>

// Orders ids purely by the caller's comparator; the bound i + 1 < count keeps an empty list from
// wrapping the unsigned count below zero.
int SortIdList(std::vector<std::int32_t>& ids, const KWTCIdComparator& staysBefore) {
  std::size_t count = ids.size();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    std::size_t candidate = i;
    for (std::size_t j = i + 1; j < count; ++j) {
      if (!staysBefore(ids[candidate], ids[j])) candidate = j;
    }
    if (candidate != i) std::swap(ids[i], ids[candidate]);
  }
  return static_cast<int>(count) - 1;
}
