// What the hex-search tests share: rule tests set for one test, and a fixture with the movement map and its results.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "model/search/hex_scanner.h"
#include "model/search/search_rule_tests.h"
#include "model/support/scenes.h"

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

  small_game::SmallGame map{move_test::kMoveMap};
  KWTCGameData& game = map.Game();
  // The same object as its tables and state.
  KWTCGameState& state = map.State();
};

}  // namespace search_test
