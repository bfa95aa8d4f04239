// The think driver: the think-progress hand-shake, the main enemy and the troop think with its stop codes.
#include "ai/think_proc.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ai/sector_map.h"
#include "ai/think_pacing.h"
#include "ai/think_runner.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/troops/ghost_troops.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"

namespace {

// Route costs of the main-enemy choice are for movement type 7 (車両・甲); no route costs 0xFFFF.
constexpr int kEnemyRouteMoveType = 7;
constexpr int kNoRoute = 0xFFFF;

HWND MainWindow() {
  KWTCScreenPort* port = GetScreenPort();
  return port != nullptr ? port->GetMainWindow() : nullptr;
}

// Reports the percentage and waits until the think-progress window has shown it (at once without one).
void ShowProgressAndWait(KWTCGameData& game, int percent) {
  // The same event goes into the post and the wait, so the think resumes on the answer to this
  // very percentage.
  tqCEvent* shown = game.AcquireRequestEvent();
  game.PostThinkProgress(percent, shown);
  game.WaitForRequest(shown);
}

void BringMainWindowToFront() {
  if (KWTCScreenPort* port = GetScreenPort()) port->BringMainWindowToFront();
}

bool InPlay(const KWTCCountry& record) { return record.participation != kCountryAbsent && record.inPlayState == 1; }

}  // namespace

// The interrupt request is cleared before the window is opened, so that a request made in the new
// window is not wiped out. The progress count starts only after 0 % was shown and the opening
// pause has passed.
KWTCThinkProc::KWTCThinkProc(int country, const std::atomic<std::uint8_t>* stopFlag, KWTCAISectorMap& sectors,
                             KWTCGameData* game)
    : game_(game != nullptr ? *game : *GetGameData()), sectors_(sectors), country_(country), stopFlag_(stopFlag) {
  game_.thinkInterruptRequested = 0;
  if (HWND mainWindow = MainWindow(); mainWindow != nullptr && game_.mapGameRunning != 0) {
    PostMessageA(mainWindow, KWTM_OpenThinkProgress, 1, 0);
  }
  BringMainWindowToFront();
  ShowProgressAndWait(game_, 0);
  GetThinkPacing().Pause(kOpenPauseMs);
  game_.BeginThinkProgress(country_);
}

int KWTCThinkProc::Run() {
  ChooseMainEnemy();
  int result = 0;
  // The runner lives outside the try block because its counters are read after the catch: a
  // stopped think reports what it did up to the stop as well.
  KWTCTroopThinkRunner runner(country_, level_, stopFlag_, sectors_, &game_);
  try {
    runner.Run();
  } catch (const KWTCThinkProcActionExp& stop) {
    result = stop.code;
  }
  actionsRun = runner.actionsRun;
  rangesBuilt = runner.rangesBuilt;
  // Only a think that ended with 0 shows 100 %, pauses and waits for the window to close. A
  // stopped one merely posts the close message and returns its code without waiting.
  if (result == 0) {
    BringMainWindowToFront();
    ShowProgressAndWait(game_, 100);
    GetThinkPacing().Pause(kEndPauseMs);
    ReportGhostTroops();
    BringMainWindowToFront();
    // The main window closes the window and answers; without a main window the wait ends at once.
    tqCEvent* closed = game_.AcquireRequestEvent();
    game_.PostRequest(MainWindow(), KWTM_CloseThinkProgress, reinterpret_cast<WPARAM>(closed), 0, closed);
    game_.WaitForRequest(closed);
  } else if (HWND mainWindow = MainWindow(); mainWindow != nullptr && game_.mapGameRunning != 0) {
    PostMessageA(mainWindow, KWTM_CloseThinkProgress, 0, 0);
  }
  // A request left standing would outlive the think it was meant for.
  if (game_.IsThinkInterruptRequested()) game_.thinkInterruptRequested = 0;
  return result;
}

void KWTCThinkProc::ReportGhostTroops() {
  KWTCScreenPort* port = GetScreenPort();
  if (port == nullptr || !port->IsDeveloperMode()) return;
  const std::string text = ListGhostTroops(game_);
  // MessageBoxA returns only once the user has dismissed it, so Run asks for the progress window
  // to close after that.
  if (!text.empty()) MessageBoxA(port->GetMainWindow(), text.c_str(), "幽霊部隊発生！", MB_OK);
}

// Works in stages, each tried only while no enemy is found: a lone candidate or a random one with
// a near capital, then the best score of route costs, then the shortest hex distance between
// capitals.
void KWTCThinkProc::ChooseMainEnemy() {
  KWTCGameData& game = game_;
  if (country_ < 0 || country_ >= kCountryCount) return;
  const KWTCHexPos ownCapital = game.GetCapitalPos(country_);
  const bool hasCapital = game.IsOnMap(ownCapital.column, ownCapital.row);
  // Route cost from the own capital; a country without a capital reaches nothing.
  auto routeCost = [&](int column, int row) {
    if (!hasCapital || !game.IsOnMap(column, row)) return kNoRoute;
    const int cost = game.GetSupplyDistance(country_, kEnemyRouteMoveType, column, row);
    // A negative cost becomes kNoRoute and larger ones are cut to it, so that unreachable places
    // compare as the farthest of all.
    return cost < 0 ? kNoRoute : std::min(cost, kNoRoute);
  };
  std::vector<int> candidates;
  int capitalCost[kCountryCount] = {};
  for (int other = 0; other < kCountryCount; ++other) {
    if (other == country_ || !InPlay(game.GetCountry(other)) || game.IsAllied(country_, other)) continue;
    candidates.push_back(other);
    const KWTCHexPos capital = game.GetCapitalPos(other);
    capitalCost[other] = routeCost(capital.column, capital.row);
  }
  int enemy = -1;
  if (candidates.size() == 1) {
    enemy = candidates.front();
  } else {
    // Drawn even without candidates: the draw belongs to the sequence of the random table.
    const int reach = game.Random(9, 15) + 12;
    std::vector<int> near;
    for (const int other : candidates) {
      // The index draw below shows that Random includes both bounds, so reach lies between 21 and
      // 27. A capital at cost 20 therefore counts as near whatever was drawn, and one at cost 27
      // never does.
      if (capitalCost[other] < reach) near.push_back(other);
    }
    if (!near.empty()) enemy = near[static_cast<std::size_t>(game.Random(0, static_cast<int>(near.size()) - 1))];
  }
  if (enemy < 0) {
    // The nearest building of each country; a country without buildings counts 0.
    int buildingCost[kCountryCount] = {};
    bool ownsOne[kCountryCount] = {};
    for (const KWTCBuilding& building : game.buildings) {
      // Owners are numbered from 1, with 0 for none. Numbers above kCountryCount are passed over
      // because they would index past the arrays.
      if (building.owner == 0 || building.owner > kCountryCount) continue;
      const int owner = building.owner - 1;
      const int cost = routeCost(building.column, building.row);
      // The first building sets the cost outright; taking the minimum with the initial 0 would
      // leave every country at 0.
      buildingCost[owner] = ownsOne[owner] ? std::min(buildingCost[owner], cost) : cost;
      ownsOne[owner] = true;
    }
    int bestScore = 0;
    for (const int other : candidates) {
      if (capitalCost[other] >= kNoRoute) continue;
      // Twice the building cost caps the share of the capital. Capital 40 and building 10 give 10
      // + 20 = 30, which beats capital 30 and building 12 with 12 + 24 = 36. On a tie the lower
      // country number stays.
      const int score = buildingCost[other] + std::min(capitalCost[other], 2 * buildingCost[other]);
      if (enemy < 0 || score < bestScore) {
        enemy = other;
        bestScore = score;
      }
    }
  }
  if (enemy < 0) {
    int bestDistance = 0;
    for (const int other : candidates) {
      const KWTCHexPos capital = game.GetCapitalPos(other);
      const bool known = hasCapital && game.IsOnMap(capital.column, capital.row);
      const int distance = known ? GetHexDistance(ownCapital, capital) : kNoRoute;
      // The first candidate is taken even at distance kNoRoute, so kNoMainEnemy is written only
      // when there are no candidates.
      if (enemy < 0 || distance < bestDistance) {
        enemy = other;
        bestDistance = distance;
      }
    }
  }
  game.GetCountry(country_).mainEnemy = static_cast<std::uint16_t>(enemy < 0 ? kNoMainEnemy : enemy);
}
