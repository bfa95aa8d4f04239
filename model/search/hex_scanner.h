// The hex-area walk every search of the map is built on: rings around a centre, a result list and its finishing sorts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/map/hex_geometry.h"

class KWTCGameData;
class KWTCGameState;
class KWTCMoveRange;
class KWTCWeapon;
struct KWTCTroop;

// One result of a search, 12 bytes; what value and extra mean belongs to each search.
struct KWTCHexResult {
  std::int16_t column;
  std::int16_t row;
  std::int32_t value;
  std::int32_t extra;
};
static_assert(sizeof(KWTCHexResult) == 12);

// a.value < b.value and b.value < a.value compared unsigned; a.extra < b.extra signed.
bool CompareHexValue(const KWTCHexResult& a, const KWTCHexResult& b);
bool CompareHexValueDesc(const KWTCHexResult& a, const KWTCHexResult& b);
bool CompareHexExtra(const KWTCHexResult& a, const KWTCHexResult& b);

// The base of every search. One object serves one walk: Scan stores the area, calls Prepare,
// walks the rings calling Visit for each cell on the map and answers Finish.
//
// The walk: the centre (unless the minimum radius is above 0), then ring 1, 2, ... R. Each ring
// starts one cell lower-left of the previous ring's start and goes round clockwise on the screen
// in six sides of k steps (upper left, upper right, right, lower right, lower left, left), so
// ring 1 visits left, upper left, upper right, right, lower right and lower left of the centre.
// Cells off the map are skipped; rings off the map still count.
class KWTCHexScanner {
 public:
  // Null means the one game object of the program.
  explicit KWTCHexScanner(KWTCGameData* game = nullptr);
  virtual ~KWTCHexScanner();
  KWTCHexScanner(const KWTCHexScanner&) = delete;
  KWTCHexScanner& operator=(const KWTCHexScanner&) = delete;

  // The ring counter starts again at 0 with every scan, so an object scanned twice counts its
  // rings from the centre each time.
  int Scan(int column, int row, int radius);
  void WalkRings();

  std::vector<KWTCHexResult>& Results() { return results_; }
  const std::vector<KWTCHexResult>& Results() const { return results_; }
  int GetResultCount() const { return static_cast<int>(results_.size()); }
  // Entry i's cell; false when there is no entry i.
  bool GetResultHex(int index, int& column, int& row) const;

  // Finishers. The sorts are selection sorts in which the running choice is replaced unless it is
  // strictly better, so among equal keys the later entry is taken first; the order they give is
  // kept exactly (a faster equivalent runs on long lists).
  void SortByValueAsc();
  void SortByValueDesc();
  void SortByExtraAsc();
  // SortByValueAsc, then with 2 or more entries each entry in turn is swapped, one time in four,
  // with an entry drawn at random.
  void SortByValueAscJitter();
  // SortByValueAsc, then ShuffleLeadingTies; nothing for an empty list.
  void SortByValueAscShuffleTies();
  // Random order among the leading entries that share the first entry's value.
  void ShuffleLeadingTies();
  void ShuffleResults();
  // One entry's cell at random; (-1, -1), drawing nothing, when the list is empty.
  KWTCHexPos PickRandomResult();

  // ---- The walk's state, read by the visits ----

  int centreColumn = 0;
  int centreRow = 0;
  int radius = 0;
  // The ring of the cell being visited (0 for the centre).
  int ringCounter = 0;
  int side = 0;
  int step = 0;
  // Set by a visit to end the walk at once.
  std::uint8_t stop = 0;
  // Rings below it are walked but not visited.
  int minimumRadius = 0;
  // With ring continuation the walk ends after a ring in which no visit set ringHadSomething.
  std::uint8_t ringContinuation = 0;
  std::uint8_t ringHadSomething = 0;
  // Searches that keep only improving results.
  std::uint8_t keepBest = 0;
  std::uint32_t bestValue = 0;

 protected:
  virtual void Visit(int column, int row);
  virtual void Prepare();
  virtual int Finish();
  virtual void Reserved();

  void AddResult(int column, int row, std::int32_t value, std::int32_t extra);
  KWTCGameData& Game() { return game_; }
  const KWTCGameData& Game() const { return game_; }
  // The same object as its tables and state, for the scanners that read only those.
  KWTCGameState& State() { return state_; }
  const KWTCGameState& State() const { return state_; }
  int Random(int lo, int hi);

  KWTCGameData& game_;
  KWTCGameState& state_;
  std::vector<KWTCHexResult> results_;
};

// The finishing sorts on a list, for searches and tests; each gives exactly the order of the
// selection sort described above. The literal selection sort is kept for comparison.
enum class KWTCHexSortKey { kValueAsc, kValueDesc, kExtraAsc };
void SortHexResults(std::vector<KWTCHexResult>& list, KWTCHexSortKey key);
void SelectionSortHexResults(std::vector<KWTCHexResult>& list, KWTCHexSortKey key);

// A search around one troop: its record and weapon, its reach, the route origin and movement
// type of its supply distances, and its movement range (built here unless one is passed in).
class KWTCTroopHexScanner : public KWTCHexScanner {
 public:
  // Reach = the troop's movement points; the range is borrowed when given.
  KWTCTroopHexScanner(int country, int troop, KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);
  // Always builds its own range, spread from the start cell with the reach as budget.
  KWTCTroopHexScanner(int country, int troop, KWTCHexPos start, int reach, KWTCGameData* game = nullptr);
  // Reach -1 = the movement points.
  KWTCTroopHexScanner(int country, int troop, int reach, KWTCMoveRange* range, KWTCGameData* game = nullptr);
  ~KWTCTroopHexScanner() override;

  int ScanAround(int column, int row, int scanRadius) { return Scan(column, row, scanRadius); }
  // Scan around the troop's cell with its reach.
  int ScanFromTroop();

  KWTCMoveRange& Range() { return *range_; }
  const KWTCMoveRange& Range() const { return *range_; }
  // Supply distance of the cell from the route origin's capital for the route movement type.
  int SupplyDistance(int column, int row);

  bool ownsRange = false;
  int country;
  int troop;
  const KWTCTroop* troopRecord;
  const KWTCWeapon* weapon;
  int reach = 0;
  int routeOrigin = 0;
  int routeMoveType = 0;

 private:
  void SetUp(KWTCHexPos start);

  std::unique_ptr<KWTCMoveRange> ownedRange_;
  KWTCMoveRange* range_ = nullptr;
};

// A list the caller fills itself, sorted by value, largest first, with a scan of radius 0. The
// three values are kept for the caller.
class KWTCCandidateList : public KWTCHexScanner {
 public:
  KWTCCandidateList(int first, int second, int third, KWTCGameData* game = nullptr)
      : KWTCHexScanner(game), values{first, second, third} {}
  void Add(int column, int row, std::int32_t value, std::int32_t extra) { AddResult(column, row, value, extra); }

  int values[3];

 protected:
  int Finish() override {
    SortByValueDesc();
    return GetResultCount();
  }
};
