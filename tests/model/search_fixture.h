// The hex-search tests' small maps: the movement tests' map, and the rule tests the searches ask set for one test.
#pragma once

#include <gtest/gtest.h>

#include "model/move_range_fixture.h"
#include "model/search/search_rule_tests.h"

namespace search_test {

// Sets the searches' rule tests for the life of the object, and clears them after.
class ScopedSearchTests {
 public:
  explicit ScopedSearchTests(const KWTCSearchRuleTests& tests) { SetSearchRuleTests(tests); }
  ~ScopedSearchTests() { SetSearchRuleTests(KWTCSearchRuleTests{}); }
  ScopedSearchTests(const ScopedSearchTests&) = delete;
  ScopedSearchTests& operator=(const ScopedSearchTests&) = delete;
};

class SearchTest : public ::testing::Test {
 protected:
  // The cells of a result list in order.
  static std::vector<KWTCHexPos> Cells(const KWTCHexScanner& search) {
    std::vector<KWTCHexPos> cells;
    for (const KWTCHexResult& entry : search.Results()) cells.push_back({entry.column, entry.row});
    return cells;
  }

  move_test::MoveMap map{12, 10};
  KWTCGameData& game = map.Game();
};

}  // namespace search_test
