// Fuzz target of the campaign file: the stages read and checked by KWTCCampaignFile::Read, through the game's
// LoadCampaignFile.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/campaign/campaign_file.h"
#include "model/game_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Campaign 1 is the input file.
  const char list[] = "1,fuzz.dat\r\n";
  fuzz_support::WriteInput("camplist.dat", reinterpret_cast<const std::uint8_t*>(list), sizeof list - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("map/fuzz.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] {
    // A damaged file is shown in a message box and answers false.
    KWTCCampaignFile file;
    if (!game->LoadCampaignFile(1, file)) return;
    // What the checks allow, the campaign flow follows.
    file.GetTitle();
    for (int stage = 0; stage < kCampaignStageCount; ++stage) {
      const KWTCCampaignStage* found = file.FindStage(stage);
      if (found == nullptr) continue;
      found->GetMapName();
      for (int outcome = 0; outcome < kStageOutcomeCount; ++outcome) {
        int next = 0;
        file.GetStageAction(stage, outcome, next);
      }
    }
    file.Encode(2);
    file.Encode(1);
  });
  return 0;
}
