// The --autoplay run: a whole map game played by the computer for every camp, reported turn by turn.
#include "screen/autoplay.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "ai/think_pacing.h"
#include "ai/think_transport.h"
#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/name_tables.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "screen/autoplay_signals.h"
#include "screen/headless_host.h"
#include "screen/map_start.h"

namespace {

// Troops made by each camp since its first turn, counted from one turn's report to the next: a slot that holds
// another troop (weapon and number) than at the last report holds a new one, a made one when it is still in
// production (production always takes until the camp's next turn) or when production takes no turns.
class KWTCProductionCount {
 public:
  void Observe(const KWTCGameData& game) {
    const bool waits = game.IsFeatureOn(kRuleProductionTurns);
    for (int c = 0; c < kCountryCount; ++c) {
      std::vector<std::uint32_t>& seen = seen_[static_cast<std::size_t>(c)];
      seen.resize(kTroopSlotCount, 0);
      for (int t = 0; t < game.GetTroopCount(c); ++t) {
        const KWTCTroopRecord& troop = game.GetTroopRecord(c, t);
        const std::uint32_t key = troop.IsSlotUsed() ? (std::uint32_t{troop.weapon} << 16 | troop.troopNumber) + 1 : 0;
        std::uint32_t& before = seen[static_cast<std::size_t>(t)];
        if (observed_ && key != 0 && key != before && (!waits || troop.IsInProduction())) ++made_[c];
        before = key;
      }
    }
    observed_ = true;
  }
  int Made(int country) const { return made_[country]; }
  const int* Counts() const { return made_.data(); }

 private:
  std::array<std::vector<std::uint32_t>, kCountryCount> seen_;
  std::array<int, kCountryCount> made_{};
  bool observed_ = false;
};

void PrintTurn(const KWTCGameData& game, const KWTCProductionCount& made) {
  std::printf("%s\n", AutoplayTurnLine(game, made.Counts()).c_str());
  std::fflush(stdout);
}

// How a camp's game ended: its result word is 0 while undecided, 1-99 for a win, above 100 for a loss.
const char* CampOutcome(const KWTCCountry& country) {
  const int result = country.result;
  if (result >= 1 && result <= 99) return "won";
  if (result > 100) return "lost";
  return "undecided";
}

void PrintResult(const KWTCGameData& game, const KWTCProductionCount& made) {
  const int turn = game.progress->turn;
  const int stop = game.progress->stopFlag;
  // A map is won when some camp won; without a winner it ended in a draw.
  std::string winners;
  for (int c = 0; c < kCountryCount; ++c) {
    const KWTCCountry& country = game.GetCountry(c);
    if (country.participation == kCountryAbsent || std::string(CampOutcome(country)) != "won") continue;
    winners += winners.empty() ? "" : ", ";
    winners += platform::SjisToUtf8(country.name);
  }
  std::printf("result: game over after turn %d (stop flag %d), %s", turn - 1, stop,
              winners.empty() ? "a draw" : ("won by " + winners).c_str());
  for (int c = 0; c < kCountryCount; ++c) {
    const KWTCCountry& country = game.GetCountry(c);
    if (country.participation == kCountryAbsent) continue;
    const int result = country.result;
    const int inPlay = country.inPlayState;
    const int money = country.money;
    // "alliance": the camp's alliance mask (bit n: allied with camp n), so that a side is counted as one.
    std::printf(" | %d %s %s (result %d) in play %d made %d money %d alliance %d", c,
                platform::SjisToUtf8(country.name).c_str(), CampOutcome(country), result, inPlay, made.Made(c), money,
                +country.allianceMask);
  }
  std::printf("\n");
}

void MakeEveryCampComputerPlayed(KWTCGameData& game) {
  for (KWTCCountry& country : game.countries) {
    if (country.participation == kCountryUserPlayed) country.participation = kCountryComputerPlayed;
  }
}

// Questions of an autoplayed campaign are printed and answered no (cancel for a retry); any other
// box (a damaged file, a notice) goes to standard error as the headless boxes do, and is closed.
int AnswerCampaignQuestion(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT type) {
  const std::string shown = "[" + platform::SjisToUtf8(caption != nullptr ? caption : "") + "] " +
                            platform::SjisToUtf8(text != nullptr ? text : "");
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      std::printf("question: %s\n", shown.c_str());
      return IDNO;
    case MB_RETRYCANCEL:
      std::printf("question: %s\n", shown.c_str());
      return IDCANCEL;
    default:
      std::fprintf(stderr, "%s\n", shown.c_str());
      return IDOK;
  }
}

// Plays the game through the host until it ends or a stop signal stops it; answers the signal, 0 when none came.
int RunUntilEndOrSignal(KWTCHeadlessHost& host) {
  autoplay_signals::SetStopAction([&host] { host.RequestStop(); });
  host.RunGame();
  autoplay_signals::SetStopAction(nullptr);
  return autoplay_signals::Received();
}

// The line of a run a signal stopped; answers the process status, as a shell gives it for the signal.
int ReportStopped(const KWTCGameData& game, int signal) {
  std::printf("autoplay: stopped by %s during turn %d\n", autoplay_signals::SignalName(signal), +game.progress->turn);
  std::fflush(stdout);
  return 128 + signal;
}

void PrintStage(const KWTCGameData& game) {
  const int stage = game.campaign->stage;
  std::printf("campaign %d stage %d: %s, %d turns\n", +game.campaign->campaignId, stage,
              platform::SjisToUtf8(game.mapHeader.mapName).c_str(), +game.mapHeader.turnCount);
}

}  // namespace

std::string AutoplayTurnLine(const KWTCGameData& game, const int* made) {
  const KWTCGameProgress& progress = *game.progress;
  const KWTCGameDate date = progress.date;
  const int turn = progress.turn;
  char head[160];
  std::snprintf(head, sizeof head, "turn %d: %d-%02d-%02d %02d:00 ", turn, +date.year, +date.month, +date.day,
                +date.hour);
  std::string line = head;
  line += platform::SjisToUtf8(GetTimeOfDayName(progress.GetTimeOfDay())) + ", " +
          platform::SjisToUtf8(GetWeatherName(progress.weather));
  for (int c = 0; c < kCountryCount; ++c) {
    const KWTCCountry& country = game.GetCountry(c);
    if (country.participation == kCountryAbsent) continue;
    const int money = country.money;
    const int fuel = country.fuel;
    char camp[200];
    std::snprintf(camp, sizeof camp, " | %d %s money %d fuel %d troops %d", c,
                  platform::SjisToUtf8(country.name).c_str(), money, fuel, game.CountTroops(c));
    line += camp;
    if (made != nullptr) line += " made " + std::to_string(made[c]);
    // "produced": the troops counted against the camp's production limit, and the limit.
    std::snprintf(camp, sizeof camp, " buildings %d sees %d produced %d/%d", game.CountOwnedBuildings(c),
                  game.CountSeenEnemyTroops(c), +country.troopsProduced, +country.productionLimit);
    line += camp;
  }
  return line;
}

int RunAutoplay(KWTCGameData& game, const std::string& mapPath, int turns, unsigned seed) {
  InstallComputerPlayer();
  // The computer plays at full speed: the headless windows need no pauses to stay responsive.
  SetThinkPacing(&GetInstantThinkPacing());
  KWTCHeadlessHost host(&game);
  if (!host.Create()) {
    std::fprintf(stderr, "halvoran: the headless windows could not be made\n");
    return 1;
  }
  // The map reset fills the random table from this thread's C library generator.
  platform::CrtSrand(seed);
  if (!LoadNamedMap(game, mapPath)) return 1;
  MakeEveryCampComputerPlayed(game);
  if (turns > 0) game.mapHeader.turnCount = static_cast<std::uint16_t>(turns);
  std::printf("autoplay: %s, %d turns, seed %u\n", platform::SjisToUtf8(game.mapHeader.mapName).c_str(),
              +game.mapHeader.turnCount, seed);
  // Owner changes are counted building by building from one turn's report to the next.
  std::vector<int> owners;
  int ownerChanges = 0;
  auto countOwnerChanges = [&game, &owners, &ownerChanges] {
    owners.resize(game.buildings.size(), -1);
    for (std::size_t index = 0; index < game.buildings.size(); ++index) {
      const int owner = game.buildings[index].owner;
      if (owners[index] >= 0 && owners[index] != owner) ++ownerChanges;
      owners[index] = owner;
    }
  };
  KWTCProductionCount made;
  countOwnerChanges();
  made.Observe(game);
  host.SetTurnObserver([&game, &countOwnerChanges, &made] {
    countOwnerChanges();
    made.Observe(game);
    PrintTurn(game, made);
  });
  // The last turn's changes are counted when the game ends, before the game clears its buildings and troops.
  host.SetGameEndObserver([&game, &countOwnerChanges, &made] {
    countOwnerChanges();
    made.Observe(game);
  });
  if (const int signal = RunUntilEndOrSignal(host)) return ReportStopped(game, signal);
  PrintResult(game, made);
  std::printf("landings: %d troops landed by transports, %d buildings changed owner\n", GetLandedTroopCount(),
              ownerChanges);
  return 0;
}

int RunCampaignAutoplay(KWTCGameData& game, int campaignId, int turns, unsigned seed, int stages) {
  InstallComputerPlayer();
  SetThinkPacing(&GetInstantThinkPacing());
  KWTCHeadlessHost host(&game);
  if (!host.Create()) {
    std::fprintf(stderr, "halvoran: the headless windows could not be made\n");
    return 1;
  }
  platform::CrtSrand(seed);
  platform::SetMessageBoxHandler(AnswerCampaignQuestion);
  game.progress->gameKind = kGameKindCampaign;
  if (!game.StartCampaign(campaignId)) {
    platform::SetMessageBoxHandler(nullptr);
    std::fprintf(stderr, "halvoran: campaign %d could not be started\n", campaignId);
    return 1;
  }
  // Each next map is the campaign's own: its camps are made computer-played when it begins, and
  // the user's phases that a map hands to its side end at once.
  host.SetAutoEndUserPhases(true);
  // No user answers the deployment: the campaign side's stored troops come onto each new map as the
  // deployment dialog's answer places them, before its first turn.
  auto prepareMap = [&game, turns] {
    MakeEveryCampComputerPlayed(game);
    if (turns > 0) game.mapHeader.turnCount = static_cast<std::uint16_t>(turns);
    game.DeployStoredTroopsInPoolOrder();
  };
  prepareMap();
  std::printf("autoplay: campaign %d, seed %u\n", campaignId, seed);
  PrintStage(game);
  // A map's end is seen as it happens; the next turn that begins is then the first of the next map,
  // whatever its number (a one-turn map begins at turn 1 as the last one did). The end is seen on
  // the host's thread, the turn on the game-progress thread.
  std::atomic<bool> mapEnded = false;
  int movesOn = 0;
  KWTCProductionCount made;
  host.SetGameEndObserver([&game, &mapEnded, &made] {
    static const char* const kOutcomes[] = {"great victory", "victory", "draw", "defeat"};
    const int outcome = game.GetGameOutcome();
    made.Observe(game);
    PrintResult(game, made);
    std::printf("campaign outcome: %s; next stage %d\n", outcome >= 0 && outcome < 4 ? kOutcomes[outcome] : "none",
                game.nextCampaignMap);
    // Set last, so that the next map's first turn sees the count as this end left it.
    mapEnded = true;
  });
  host.SetTurnObserver([&] {
    if (mapEnded.exchange(false)) {
      // A new map of the campaign has begun.
      prepareMap();
      PrintStage(game);
      made = KWTCProductionCount{};
      if (++movesOn >= stages) host.RequestStop();
    }
    made.Observe(game);
    PrintTurn(game, made);
  });
  const int signal = RunUntilEndOrSignal(host);
  platform::SetMessageBoxHandler(nullptr);
  return signal != 0 ? ReportStopped(game, signal) : 0;
}
