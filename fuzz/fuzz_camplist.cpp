// Fuzz target of camplist.dat: the campaign list read by KWTCGameData::ReadCampaignList.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "model/campaign/campaign_file.h"
#include "model/game_data.h"

// Reads the input as a fresh game's campaign list, then looks up paths by id.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteInput("camplist.dat", data, size);
  auto game = fuzz_support::NewGame();
  fuzz_support::Refusing([&] {
    std::vector<KWTCCampaignListEntry> list;
    game->ReadCampaignList(list);
    // The ids are fixed, so a list with only campaign 1 still tries 0, 2 and -1.
    for (int id : {0, 1, 2, -1}) game->GetCampaignPath(id);
  });
  return 0;
}
