// The game-progress thread: one pass per map, the game start, and phases 0 and 4-6 of each country's turn.
#include "model/turns/game_progress_thread.h"

#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"
#include "model/music_files.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/turns/computer_player_port.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "platform/crt_rand.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "platform/threads.h"

namespace {

// Music ids: the opening tune; a country's anthem is country + 1.
constexpr int kMusicOpeningTune = 12;
// Sound slot of the chime at the start of a country's turn.
constexpr int kSoundChime = 24;
// The opening tune is waited for at most this many steps of 100 ms.
constexpr int kOpeningTuneSteps = 100;
constexpr DWORD kOpeningTuneStepMs = 100;
// After this many steps, a tune that does not play (no music device, or no music) ends the wait.
constexpr int kOpeningTuneStartSteps = 5;
// The second campaign has no opening tune.
constexpr int kCampaignWithoutTune = 2;

bool IsActive(const KWTCGameData& game, int country) {
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCCountry& record = game.GetCountry(country);
  std::uint16_t inPlay = record.inPlayState;
  return record.participation != kCountryAbsent && inPlay == 1;
}

bool AnyUserCountry(const KWTCGameData& game) {
  for (int c = 0; c < kCountryCount; ++c) {
    if (game.IsUserCountry(c)) return true;
  }
  return false;
}

// Posts the map window's redraw; with an event the window sets it once it has redrawn.
void PostMapRedraw(KWTCGameData& game, tqCEvent* event) {
  KWTCScreenPort* port = GetScreenPort();
  HWND mapWindow = port != nullptr ? port->GetMapWindow() : nullptr;
  game.PostRequest(mapWindow, KWTM_MapRefresh, reinterpret_cast<WPARAM>(event), 0, event);
}

HWND MainWindow() {
  KWTCScreenPort* port = GetScreenPort();
  return port != nullptr ? port->GetMainWindow() : nullptr;
}

}  // namespace

KWTCGameProgressThread::KWTCGameProgressThread(KWTCGameData* game) : game_(game) {
  const auto high = static_cast<unsigned>(platform::CrtRand());
  randomSeed_ = high << 15 | static_cast<unsigned>(platform::CrtRand());
}

// The work uses this object's members: it must have returned before they go.
KWTCGameProgressThread::~KWTCGameProgressThread() { StopAndWait(INFINITE); }

bool KWTCGameProgressThread::IsCurrentThread() const {
  unsigned worker = workerId_.load();
  return worker != 0 && worker == GetCurrentThreadId();
}

void KWTCGameProgressThread::Run() {
  workerId_ = GetCurrentThreadId();
  platform::CrtSrand(randomSeed_);
  while (RunMapPass()) {
  }
  if (KWTCScreenPort* port = GetScreenPort()) port->StopBgm();
}

bool KWTCGameProgressThread::RunMapPass() {
  game_->gameEndState = kGameEndByRules;
  gameFinished_ = false;
  if (!PrepareMap()) return false;

  running_ = 1;
  bool keepGoing = true;
  if (game_->progress->stopFlag != 0) {
    // A loaded game that was decided already.
    FinishGame();
    keepGoing = false;
  }
  campaignResult_ = 0;
  // Turn 0 in a campaign: the campaign side's production state is reset.
  if (game_->progress->turn == 0 && game_->IsCampaign()) game_->ResetCampaignSideRoute(game_->GetCampaignSide());

  while (keepGoing) {
    RunStep();
    if (IsStopRequested()) break;
    Sleep(1);
  }
  running_ = 0;
  return ContinueCampaign();
}

bool KWTCGameProgressThread::ContinueCampaign() {
  // A single map simply ends; so does a game the user stopped (the map game no longer runs).
  if (!game_->IsCampaign() || game_->mapGameRunning == 0) return false;
  KWTCScreenPort* port = GetScreenPort();
  HWND mainWindow = port != nullptr ? port->GetMainWindow() : nullptr;
  if (game_->nextCampaignMap >= 0) {
    if (game_->NextCampaignMap()) {
      game_->nextCampaignMap = -1;
      ClearStop();
      return true;
    }
    if (mainWindow != nullptr) PostMessageA(mainWindow, KWTM_SessionOver, 0, 0);
    return false;
  }
  if (campaignResult_ == 1) {
    int nextStage = 0;
    if (game_->GetCampaignStageAction(game_->GetGameOutcome(), nextStage) == kStageActionEnd &&
        game_->RestartCampaign()) {
      ClearStop();
      return true;
    }
    if (mainWindow != nullptr) {
      PostMessageA(mainWindow, KWTM_TitleLoop, 0, 0);
      PostMessageA(mainWindow, KWTM_StopSession, 0, 0);
    }
  }
  return false;
}

bool KWTCGameProgressThread::PrepareMap() {
  KWTCScreenPort* port = GetScreenPort();
  // The map window shows the game and sets the map-ready event.
  tqCEvent* ready = game_->AcquireRequestEvent();
  if (port != nullptr && port->GetMapWindow() != nullptr) {
    port->SetMapReadyEvent(ready);
    if (HWND mainWindow = port->GetMainWindow()) PostMessageA(mainWindow, KWTM_RestoreWindows, 0, 0);
    port->PrepareNewGameScreen();
  } else {
    // No map window would ever set it.
    SetEvent(ready->GetHandle());
  }
  if (!game_->WaitForRequest(ready)) return false;

  const KWTCGameProgress& progress = *game_->progress;
  if (port == nullptr) return !IsStopRequested();
  if (progress.turn == 0) {
    if (game_->options.playBgm == 1 && game_->campaignId != kCampaignWithoutTune) {
      port->IsMouseButtonDown();  // a click from before the tune does not cut it
      port->PostPlayBgm(kMusicOpeningTune, false);
      for (int step = 0; step < kOpeningTuneSteps && !IsStopRequested(); ++step) {
        if (port->IsMouseButtonDown()) {
          port->StopBgm();
          break;
        }
        // Without music playing there is nothing to listen to for ten seconds.
        if (step >= kOpeningTuneStartSteps && !port->IsBgmPlaying()) break;
        Sleep(kOpeningTuneStepMs);
      }
      while (!IsStopRequested() && port->IsBgmPlaying()) Sleep(kOpeningTuneStepMs);
    }
  } else if (progress.phase > 0) {
    port->PostPlayBgm(progress.currentCountry + 1, true);
  }
  return !IsStopRequested();
}

void KWTCGameProgressThread::RunStep() {
  if (game_->progress->turn == 0) {
    StartGame();
    return;
  }
  switch (game_->progress->phase) {
    case 0:
      BeginCountryTurn();
      break;
    case 1:
    case 2:
    case 3:
      RunTurnPhase(game_->progress->phase);
      break;
    case 4:
      RunCommandPhase();
      break;
    case 5:
      RunProductionPhase();
      break;
    default:
      EndCountryTurn();
      break;
  }
}

void KWTCGameProgressThread::StartGame() {
  game_->RecordTurnStatistics();
  game_->progress->StartFirstTurn(game_);
  for (int c = 0; c < kCountryCount; ++c) {
    KWTCCountry& country = game_->GetCountry(c);
    std::int32_t money = country.money;
    std::int32_t fuel = country.fuel;
    country.moneyEarned = static_cast<std::uint64_t>(static_cast<std::int64_t>(money));
    country.moneySpent = 0;
    country.fuelEarned = static_cast<std::uint64_t>(static_cast<std::int64_t>(fuel));
    country.fuelSpent = 0;
    country.unitsFielded = game_->CountDeployedUnits(c);
    country.unitsLost = 0;
  }
}

void KWTCGameProgressThread::BeginCountryTurn() {
  KWTCGameData& game = *game_;
  KWTCGameProgress& progress = *game.progress;
  KWTCScreenPort* port = GetScreenPort();
  const bool newTurn = progress.currentCountry >= kCountryCount;
  if (newTurn) StartNewTurn();
  const int current = progress.currentCountry;

  if (game.options.autoSaveCountry != 0) game.AutoSave(KWTCGameData::kAutoSaveCountryTurn);
  const bool userPlayed = game.IsUserCountry(current);
  if (port != nullptr && game.options.playChime == 1 && userPlayed) port->PlayChime();

  if (game.IsFeatureOn(kRuleProductionTurns)) {
    CountDownProduction(current);
    // The campaign side's stored troops in production count down with it.
    if (game.IsCampaign() && current == game.GetCampaignSide()) game.campaign->TickProductionCountdowns();
  }
  // The country's sight limits end with the start of its turn; then every camp's sight is rebuilt,
  // so a new game starts with each camp seeing what its troops and buildings see.
  game.ClearSightLimitBit(current);
  game.RecomputeSight();
  game.UpdateDetectionMarks();

  if (port != nullptr) {
    int player = game.GetPlayerCountry();
    port->PostTroopListCountry(userPlayed ? current : (player >= kCountryCount ? -1 : player));
  }
  game.lastBuildingChosen = -1;
  if (game.redrawMask != nullptr) game.redrawMask->Fill();
  if (port != nullptr) {
    port->CheckTileSetChange(true);
    port->PostInfoPanelReset();
  }
  PostMapRedraw(game, nullptr);
  if (port != nullptr) {
    port->PostPanelTroopRefresh();
    port->PostTroopListRefresh();
    port->PostPanelHexRefresh();
    port->PostCountryInfoRefresh();
    port->PostConditionRefresh();
    port->PostResultsRefresh();
  }

  if (newTurn) game.DrownTroopsInRivers();

  if (current >= 0 && current < kCountryCount) {
    KWTCCapitalPosition capital = progress.capitals[current];
    if (capital.column >= 0 && capital.row >= 0) {
      tqCEvent* drawn = game.AcquireRequestEvent();
      game.PostMapCenterOn(capital.column, capital.row, drawn);
      if (!game.WaitForRequest(drawn)) return;
    }
  }

  if (port != nullptr) {
    while (!IsStopRequested() && port->IsSoundPlaying(kSoundChime)) Sleep(10);
    port->PostPlayBgm(current + 1, true);
  }

  if (newTurn) {
    if (game.options.showHistoryNavi == 1 && (progress.GetTimeOfDay() == 0 || progress.turn == 1)) {
      const KWTCGameDate date = progress.date;
      std::int32_t key = date.year * 10000 + date.month * 100 + date.day;
      std::vector<std::int32_t> keys;
      game.history.CollectDates(key, key, keys);
      if (!keys.empty()) {
        tqCEvent* shown = game.AcquireRequestEvent();
        game.PostRequest(MainWindow(), KWTM_ShowHistory, reinterpret_cast<WPARAM>(shown), 0, shown);
        if (!game.WaitForRequest(shown)) return;
      }
    }
    game.CheckElimination(true);
  }

  if (progress.stopFlag != 0) {
    EndDecidedGame();
  } else {
    progress.phase = 1;
  }
}

void KWTCGameProgressThread::StartNewTurn() {
  KWTCGameData& game = *game_;
  KWTCGameProgress& progress = *game.progress;
  progress.DrawWeather(&game);
  progress.UpdateGroundCondition();
  const int width = game.mapHeader.width;
  const int height = game.mapHeader.height;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (KWTCMapCell* cell = game.FindCell(column, row)) {
        cell->ApplyGroundCondition(game.terrains, progress.wetness, progress.snowCover);
      }
    }
  }

  int firstActive = -1;
  int firstUser = -1;
  for (int position = 0; position < kCountryCount; ++position) {
    int country = progress.GetTurnOrder(position);
    if (!IsActive(game, country)) continue;
    if (firstActive < 0) firstActive = country;
    if (firstUser < 0 && game.IsUserCountry(country)) firstUser = country;
  }
  progress.currentCountry = static_cast<std::uint16_t>(firstActive >= 0 ? firstActive : kNoCurrentCountry);
  game.SetPlayerCountry(firstUser >= 0 ? firstUser : firstActive);

  if (game.options.autoSaveCountry == 0) game.AutoSave(KWTCGameData::kAutoSaveTurn);
  game.RecordTurnStatistics();
  if (KWTCScreenPort* port = GetScreenPort()) port->OnTurnBegun();
}

void KWTCGameProgressThread::CountDownProduction(int country) {
  KWTCGameData& game = *game_;
  if (country < 0 || country >= kCountryCount) return;
  for (int t = 0; t < game.GetTroopCount(country); ++t) {
    KWTCTroopRecord& troop = game.GetTroopRecord(country, t);
    if (!troop.IsOnMap() || !troop.IsInProduction()) continue;
    if (troop.productionTurns > 1) {
      --troop.productionTurns;
      continue;
    }
    const std::uint16_t clearBits = kTroopInProduction | kTroopActed;
    if (troop.HasFlag(kTroopNotStanding)) {
      troop.flags = static_cast<std::uint16_t>(troop.flags & ~clearBits);
      troop.productionTurns = 0;
      continue;
    }
    const int column = troop.column;
    const int row = troop.row;
    const int layer = game.GetWeapon(troop.weapon).layer;
    // An occupied layer keeps the troop waiting at 1.
    if (game.IsLayerOccupied(column, row, layer)) continue;
    KWTCOccupantEntry entry{};
    if (game.GetProductionOccupant(column, row, layer, entry) && entry.country == country && entry.troop == t) {
      game.SetProductionOccupant(column, row, layer, 0, 0);
    }
    game.SetOccupant(column, row, layer, country + 1, t);
    troop.flags = static_cast<std::uint16_t>(troop.flags & ~clearBits);
    troop.productionTurns = 0;
    game.MarkCellForRedraw(column, row);
  }
}

void KWTCGameProgressThread::RunTurnPhase(int phase) {
  KWTCGameData& game = *game_;
  KWTCScreenPort* port = GetScreenPort();
  const int current = game.progress->currentCountry;
  if (IsActive(game, current)) {
    if (phase == 1) {
      KWTCIncomeReport report = game.CollectIncome(current);
      game.lastIncome = report;
      // The first turn pays nothing and refreshes nothing.
      if (report.paid && port != nullptr) {
        port->PostRefreshAll();
        port->PostCountryInfoRefresh();
      }
      // The income report, shown only to a user-played country in a shown main window.
      if (report.paid && port != nullptr && port->IsMainWindowShown() && game.options.showIncome == 1 &&
          game.IsUserCountry(current)) {
        tqCEvent* shown = game.AcquireRequestEvent();
        port->SetUiWaitEvent(shown);
        if (!game.PostRequest(MainWindow(), KWTM_ShowIncome, 0, 0, shown)) port->SetUiWaitEvent(nullptr);
        if (!game.WaitForRequest(shown)) return;
      }
      if (report.datedEventsDue) PostMessageA(MainWindow(), KWTM_DatedEvents, 0, 0);
    } else if (phase == 2) {
      if (port != nullptr) port->PostRefreshAll();
      game.ResetTroopTurnFlags(current);
      // The map shows the supplied troops and the new detection marks.
      if (game.IsFeatureOn(kRuleSupplyPhase)) PostMapRedraw(game, nullptr);
    } else {
      if (port != nullptr) port->PostRefreshAll();
      game.SupplyAndRepair(current);
      PostMapRedraw(game, nullptr);
      if (port != nullptr) {
        port->PostPanelTroopRefresh();
        port->PostTroopListRefresh();
        port->PostCountryInfoRefresh();
        port->PostResultsRefresh();
      }
      game.ArriveTroops(current);
    }
  }
  game.progress->phase = static_cast<std::uint16_t>(phase + 1);
}

void KWTCGameProgressThread::RunCommandPhase() {
  KWTCGameData& game = *game_;
  KWTCGameProgress& progress = *game.progress;
  const int current = progress.currentCountry;
  KWTCComputerPlayerPort* computer = GetComputerPlayerPort();
  if (computer != nullptr) computer->UpdateSectorMap(current);
  bool advance = true;
  if (IsActive(game, current)) {
    if (game.IsUserCountry(current) && game.phaseDelegated == 0) {
      advance = game.WaitForHumanTurnEnd();
    } else {
      game.gameUnchanged = 0;
      if (KWTCScreenPort* port = GetScreenPort()) port->PostRefreshAll();
      int code = computer != nullptr ? computer->Think(current, &StopFlag()) : 0;
      // Codes 1-4: the think was stopped early and runs again on the next step.
      advance = code < 1 || code > 4;
    }
  }
  if (advance && !game.IsStopRequested()) game.RunAmbushChecks(current);
  if (progress.stopFlag != 0) {
    EndDecidedGame();
  } else if (advance) {
    progress.phase = 5;
  }
}

void KWTCGameProgressThread::RunProductionPhase() {
  KWTCGameData& game = *game_;
  KWTCGameProgress& progress = *game.progress;
  const int current = progress.currentCountry;
  if (!game.IsFeatureOn(kRuleProductionPhase) || !IsActive(game, current)) {
    // Saved once the phase is over, so a loaded autosave goes on after the production, not into it again.
    progress.phase = 6;
    game.AutoSave(KWTCGameData::kAutoSaveProductionEnd);
    return;
  }
  KWTCComputerPlayerPort* computer = GetComputerPlayerPort();
  if (computer != nullptr) computer->UpdateSectorMap(current);
  bool userProduces = game.IsUserCountry(current);
  if (userProduces && game.phaseDelegated != 0) {
    tqCEvent* question = game.AcquireRequestEvent();
    question->SetResult(kAnswerNo);
    game.PostRequest(MainWindow(), KWTM_AskProduction, reinterpret_cast<WPARAM>(question), 0, question);
    int answer = kAnswerNo;
    if (!game.WaitForRequest(question, &answer)) return;
    if (answer == kAnswerYes) {
      game.phaseDelegated = 0;
    } else {
      userProduces = false;
    }
  }
  if (!userProduces) {
    game.gameUnchanged = 0;
    if (KWTCScreenPort* port = GetScreenPort()) port->PostRefreshAll();
    int code = computer != nullptr ? computer->PlanProduction(current) : 0;
    if (code == 1 || code == 2) return;
    progress.phase = 6;
    game.AutoSave(KWTCGameData::kAutoSaveProductionEnd);
    return;
  }
  if (game.WaitForHumanProductionEnd()) {
    if (KWTCScreenPort* port = GetScreenPort()) port->PostLockForComputer();
    progress.phase = 6;
    game.AutoSave(KWTCGameData::kAutoSaveProductionEnd);
  }
}

void KWTCGameProgressThread::EndCountryTurn() {
  KWTCGameData& game = *game_;
  KWTCGameProgress& progress = *game.progress;
  game.phaseDelegated = 0;
  // The current country's aircraft burn fuel and those that cannot stay come down.
  if (progress.currentCountry < kCountryCount) game.ConsumeAirFuelAtTurnEnd(progress.currentCountry);
  if (KWTCScreenPort* port = GetScreenPort()) port->StopBgm();
  if (progress.stopFlag != 0) {
    EndDecidedGame();
    return;
  }
  const int position = progress.FindTurnPosition(progress.currentCountry);
  for (int next = position + 1; next < kCountryCount; ++next) {
    int country = progress.GetTurnOrder(next);
    if (!IsActive(game, country)) continue;
    progress.currentCountry = static_cast<std::uint16_t>(country);
    progress.phase = 0;
    if (!AnyUserCountry(game) || game.IsUserCountry(country)) game.SetPlayerCountry(country);
    return;
  }
  AdvanceTurn();
}

void KWTCGameProgressThread::AdvanceTurn() {
  KWTCGameProgress& progress = *game_->progress;
  game_->UpdateTroopStatistics();
  if (progress.turn < game_->mapHeader.turnCount) {
    progress.NextTurn(game_);
  } else {
    // The turn limit decides the game.
    progress.IncrementTurn();
    FinishGame();
  }
}

void KWTCGameProgressThread::EndDecidedGame() {
  game_->UpdateTroopStatistics();
  FinishGame();
}

void KWTCGameProgressThread::FinishGame() {
  // A game ends once: a decided game seen again by a later step, or a loaded game that was
  // decided already, must not run the campaign bookkeeping and the results twice.
  if (gameFinished_) {
    RequestStop();
    return;
  }
  gameFinished_ = true;
  // The bookkeeping (campaign steps, the game's finished byte) is booked once per game; a game
  // booked already (a loaded save of a finished game) is not shown again either.
  if (!game_->FinishGame()) {
    RequestStop();
    return;
  }
  campaignResult_ = 1;

  // The main window saves the game-end autosave, shows the results and sets the UI-wait event.
  KWTCScreenPort* port = GetScreenPort();
  tqCEvent* shown = game_->AcquireRequestEvent();
  HWND mainWindow = port != nullptr ? port->GetMainWindow() : nullptr;
  if (port != nullptr && mainWindow != nullptr) port->SetUiWaitEvent(shown);
  if (!game_->PostRequest(mainWindow, KWTM_GameEnd, 0, 0, shown) && port != nullptr) port->SetUiWaitEvent(nullptr);
  game_->WaitForRequest(shown);
  RequestStop();
}
