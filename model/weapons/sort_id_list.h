// The one sorting routine of the game's id lists (weapons, troops, stored troops): a selection sort.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Answers whether the candidate stays before the other id.
using KWTCIdComparator = std::function<bool(std::int32_t candidate, std::int32_t other)>;

// Sorts in place: for each position i but the last, the candidate starts as entry i; every later
// entry, in order, for which staysBefore(candidate, entry) is false becomes the candidate; then the
// candidate and entry i are swapped. With a comparator that is false on equal keys, the last of
// several equal entries of the remaining range is taken first. Answers the entry count - 1 (-1 for
// an empty list).
int SortIdList(std::vector<std::int32_t>& ids, const KWTCIdComparator& staysBefore);
