// The hex-area walk, the result list's finishing sorts and draws, and the troop-centred base of the searches.
#include "model/search/hex_scanner.h"

#include <utility>

#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/troops/troop_access.h"

bool CompareHexValue(const KWTCHexResult& a, const KWTCHexResult& b) {
  return static_cast<std::uint32_t>(a.value) < static_cast<std::uint32_t>(b.value);
}
bool CompareHexValueDesc(const KWTCHexResult& a, const KWTCHexResult& b) {
  return static_cast<std::uint32_t>(b.value) < static_cast<std::uint32_t>(a.value);
}
bool CompareHexExtra(const KWTCHexResult& a, const KWTCHexResult& b) { return a.extra < b.extra; }

namespace {

// The running choice k of the selection sort is replaced by a later entry e unless k is strictly
// better: e takes over when not Better(k, e).
bool Better(const KWTCHexResult& a, const KWTCHexResult& b, KWTCHexSortKey key) {
  switch (key) {
    case KWTCHexSortKey::kValueAsc:
      return CompareHexValue(a, b);
    case KWTCHexSortKey::kValueDesc:
      return CompareHexValueDesc(a, b);
    case KWTCHexSortKey::kExtraAsc:
      return CompareHexExtra(a, b);
  }
  return false;
}

// Below this length the literal selection sort is as fast as the tree.
constexpr std::size_t kTreeSortThreshold = 48;

}  // namespace

void SelectionSortHexResults(std::vector<KWTCHexResult>& list, KWTCHexSortKey key) {
  const std::size_t count = list.size();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    std::size_t best = i;
    for (std::size_t k = i + 1; k < count; ++k) {
      if (!Better(list[best], list[k], key)) best = k;
    }
    std::swap(list[i], list[best]);
  }
}

// Each step of the selection sort takes, from the entries not yet placed, the last one with the
// best key, and swaps it with the first unplaced one. A tournament tree over the positions finds
// that entry in log n steps and is updated at the two swapped positions, which gives the very same
// order in n log n.
void SortHexResults(std::vector<KWTCHexResult>& list, KWTCHexSortKey key) {
  const std::size_t count = list.size();
  if (count < kTreeSortThreshold) {
    SelectionSortHexResults(list, key);
    return;
  }
  std::size_t leaves = 1;
  while (leaves < count) leaves *= 2;
  constexpr int kNone = -1;
  std::vector<int> tree(2 * leaves, kNone);
  // The left candidate lies at lower positions: the right one wins unless the left is strictly better.
  auto pick = [&](int left, int right) {
    if (left == kNone) return right;
    if (right == kNone) return left;
    return Better(list[static_cast<std::size_t>(left)], list[static_cast<std::size_t>(right)], key) ? left : right;
  };
  for (std::size_t i = 0; i < count; ++i) tree[leaves + i] = static_cast<int>(i);
  for (std::size_t node = leaves - 1; node >= 1; --node) tree[node] = pick(tree[2 * node], tree[2 * node + 1]);
  auto update = [&](std::size_t position, int value) {
    std::size_t node = leaves + position;
    tree[node] = value;
    for (node /= 2; node >= 1; node /= 2) tree[node] = pick(tree[2 * node], tree[2 * node + 1]);
  };
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const auto best = static_cast<std::size_t>(tree[1]);
    std::swap(list[i], list[best]);
    // Position i is placed for good; the entry that moved to best keeps its place in the tree.
    update(i, kNone);
    if (best != i) update(best, static_cast<int>(best));
  }
}

KWTCHexScanner::KWTCHexScanner(KWTCGameData* game) : game_(troop_detail::MutableGameOf(game)), state_(game_) {
  results_.reserve(10);
}

KWTCHexScanner::~KWTCHexScanner() = default;

void KWTCHexScanner::Visit(int /*column*/, int /*row*/) {}
void KWTCHexScanner::Prepare() {}
int KWTCHexScanner::Finish() { return 0; }
void KWTCHexScanner::Reserved() {}

int KWTCHexScanner::Scan(int column, int row, int scanRadius) {
  centreColumn = column;
  centreRow = row;
  radius = scanRadius;
  ringCounter = 0;
  Prepare();
  WalkRings();
  return Finish();
}

void KWTCHexScanner::WalkRings() {
  const int width = game_.mapHeader.width;
  const int height = game_.mapHeader.height;
  auto onMap = [&](int c, int r) { return c >= 0 && c < width && r >= 0 && r < height; };
  stop = 0;
  if (minimumRadius == 0 && onMap(centreColumn, centreRow)) Visit(centreColumn, centreRow);
  if (stop != 0) return;
  // The centre is ring 0: what it had does not carry ring 1 on.
  ringHadSomething = 0;
  int startColumn = centreColumn;
  int startRow = centreRow;
  for (int k = 1; k <= radius; ++k) {
    ++ringCounter;
    // One cell lower-left: odd rows are shifted right, so from an even row the column falls by one.
    if ((startRow & 1) == 0) --startColumn;
    ++startRow;
    int c = startColumn;
    int r = startRow;
    for (side = 0; side < 6; ++side) {
      for (step = 0; step < k; ++step) {
        const bool odd = (r & 1) != 0;
        switch (side) {
          case 0:  // upper left
            if (!odd) --c;
            --r;
            break;
          case 1:  // upper right
            if (odd) ++c;
            --r;
            break;
          case 2:  // right
            ++c;
            break;
          case 3:  // lower right
            if (odd) ++c;
            ++r;
            break;
          case 4:  // lower left
            if (!odd) --c;
            ++r;
            break;
          default:  // left
            --c;
            break;
        }
        if (k >= minimumRadius && onMap(c, r)) {
          Visit(c, r);
          if (stop != 0) return;
        }
      }
    }
    if (ringContinuation != 0) {
      if (ringHadSomething == 0) return;
      ringHadSomething = 0;
    }
  }
}

bool KWTCHexScanner::GetResultHex(int index, int& column, int& row) const {
  if (index < 0 || index >= GetResultCount()) return false;
  const KWTCHexResult& entry = results_[static_cast<std::size_t>(index)];
  column = entry.column;
  row = entry.row;
  return true;
}

void KWTCHexScanner::AddResult(int column, int row, std::int32_t value, std::int32_t extra) {
  results_.push_back(KWTCHexResult{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), value, extra});
}

int KWTCHexScanner::Random(int lo, int hi) { return game_.Random(lo, hi); }

void KWTCHexScanner::SortByValueAsc() { SortHexResults(results_, KWTCHexSortKey::kValueAsc); }
void KWTCHexScanner::SortByValueDesc() { SortHexResults(results_, KWTCHexSortKey::kValueDesc); }
void KWTCHexScanner::SortByExtraAsc() { SortHexResults(results_, KWTCHexSortKey::kExtraAsc); }

void KWTCHexScanner::SortByValueAscJitter() {
  SortByValueAsc();
  const int count = GetResultCount();
  if (count < 2) return;
  for (int k = 0; k < count; ++k) {
    if (Random(0, 3) != 0) continue;
    const int j = Random(0, count - 1);
    std::swap(results_[static_cast<std::size_t>(k)], results_[static_cast<std::size_t>(j)]);
  }
}

void KWTCHexScanner::SortByValueAscShuffleTies() {
  if (results_.empty()) return;
  SortByValueAsc();
  ShuffleLeadingTies();
}

void KWTCHexScanner::ShuffleLeadingTies() {
  if (results_.empty()) return;
  const std::int32_t first = results_[0].value;
  int n = 0;
  while (n + 1 < GetResultCount() && results_[static_cast<std::size_t>(n + 1)].value == first) ++n;
  if (n < 1) return;
  for (int j = 0; j <= n; ++j) {
    const int t = Random(0, n);
    if (t != j) std::swap(results_[static_cast<std::size_t>(j)], results_[static_cast<std::size_t>(t)]);
  }
}

void KWTCHexScanner::ShuffleResults() {
  const int count = GetResultCount();
  for (int i = 0; i < count; ++i) {
    const int t = Random(0, count - 1);
    if (t != i) std::swap(results_[static_cast<std::size_t>(i)], results_[static_cast<std::size_t>(t)]);
  }
}

KWTCHexPos KWTCHexScanner::PickRandomResult() {
  if (results_.empty()) return {-1, -1};
  const KWTCHexResult& entry = results_[static_cast<std::size_t>(Random(0, GetResultCount() - 1))];
  return {entry.column, entry.row};
}

// ---- The troop-centred base ----

KWTCTroopHexScanner::KWTCTroopHexScanner(int country, int troop, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCHexScanner(game),
      country(country),
      troop(troop),
      troopRecord(&game_.GetTroop(country, troop)),
      weapon(&game_.GetWeapon(troopRecord->weapon)),
      range_(range) {
  reach = troopRecord->GetMovePoints(&game_);
  ownsRange = range == nullptr;
  SetUp({-1, -1});
}

KWTCTroopHexScanner::KWTCTroopHexScanner(int country, int troop, KWTCHexPos start, int reach, KWTCGameData* game)
    : KWTCHexScanner(game),
      country(country),
      troop(troop),
      troopRecord(&game_.GetTroop(country, troop)),
      weapon(&game_.GetWeapon(troopRecord->weapon)),
      reach(reach) {
  ownsRange = true;
  SetUp(start);
}

KWTCTroopHexScanner::KWTCTroopHexScanner(int country, int troop, int reach, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCHexScanner(game),
      country(country),
      troop(troop),
      troopRecord(&game_.GetTroop(country, troop)),
      weapon(&game_.GetWeapon(troopRecord->weapon)),
      reach(reach),
      range_(range) {
  if (reach == -1) this->reach = troopRecord->GetMovePoints(&game_);
  ownsRange = range == nullptr;
  SetUp({-1, -1});
}

KWTCTroopHexScanner::~KWTCTroopHexScanner() = default;

void KWTCTroopHexScanner::SetUp(KWTCHexPos start) {
  // The supply distances of a troop's searches are measured from its own country's capital.
  routeOrigin = country;
  routeMoveType = weapon->moveType > 15 ? 7 : weapon->moveType;
  if (!ownsRange) return;
  ownedRange_ = std::make_unique<KWTCMoveRange>(country, troop, &game_);
  range_ = ownedRange_.get();
  if (start.column != -1 || start.row != -1) {
    range_->startColumn = start.column;
    range_->startRow = start.row;
  }
  range_->budget = reach;
  range_->markTroops = true;
  range_->Compute();
  range_->MarkStopHexes(false);
}

int KWTCTroopHexScanner::ScanFromTroop() { return Scan(troopRecord->column, troopRecord->row, reach); }

int KWTCTroopHexScanner::SupplyDistance(int column, int row) {
  return game_.GetSupplyDistance(routeOrigin, routeMoveType, column, row);
}
