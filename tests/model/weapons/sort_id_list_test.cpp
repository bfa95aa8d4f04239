// The selection sort of the id lists: its exact order, ties and the calls it makes.
#include "model/weapons/sort_id_list.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using Ids = std::vector<std::int32_t>;

const std::map<std::int32_t, int> kKeys = {{10, 2}, {11, 1}, {12, 2}, {13, 1}, {14, 0}};

bool KeyLess(std::int32_t a, std::int32_t b) { return kKeys.at(a) < kKeys.at(b); }
bool KeyNotAbove(std::int32_t a, std::int32_t b) { return kKeys.at(a) <= kKeys.at(b); }

}  // namespace

TEST(SortIdList, SelectionOrderWithTies) {
  struct Case {
    const char* what;
    Ids ids;
    bool (*compare)(std::int32_t, std::int32_t);
    Ids want;
    int answer;
  };
  const std::vector<Case> cases = {
      {"empty", {}, KeyLess, {}, -1},
      {"one", {12}, KeyLess, {12}, 0},
      // False on equal keys: of the equal keys left, the last is taken first.
      {"strict", {10, 11, 12, 13, 14}, KeyLess, {14, 13, 11, 10, 12}, 4},
      // True on equal keys: the first is kept.
      {"not above", {10, 11, 12, 13, 14}, KeyNotAbove, {14, 11, 13, 12, 10}, 4},
      {"sorted stays", {14, 11, 10}, KeyLess, {14, 11, 10}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ids ids = c.ids;
    EXPECT_EQ(SortIdList(ids, c.compare), c.answer);
    EXPECT_EQ(ids, c.want);
  }
}

TEST(SortIdList, TheCandidateIsAlwaysTheFirstArgument) {
  struct Case {
    bool staysBefore;
    std::vector<std::pair<std::int32_t, std::int32_t>> calls;
    Ids want;
  };
  const std::vector<Case> cases = {
      {true, {{1, 2}, {1, 3}, {2, 3}}, {1, 2, 3}},
      {false, {{1, 2}, {2, 3}, {2, 1}}, {3, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::int32_t, std::int32_t>> calls;
    Ids ids = {1, 2, 3};
    SortIdList(ids, [&](std::int32_t candidate, std::int32_t other) {
      calls.emplace_back(candidate, other);
      return c.staysBefore;
    });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(ids, c.want);
  }
}
