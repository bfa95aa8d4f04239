// Fuzz target of the battle sounds' wave files: the tag scan that finds the format and the samples, then the
// copies of the sound in the scene's buffers.
#include <cstddef>
#include <cstdint>

#include "battle/real_fight_sound.h"
#include "fuzz/fuzz_support.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::UseSoundDriver(platform::SoundDriver::kSilent);
  InitBattleSound(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::WriteInput("rf/10a.wav", data, size);
  const int first = LoadBattleSound(path, 5);
  if (first >= 0 && BattleSoundCount() != first + 5) fuzz_support::Fail("a sound without its five copies");
  ReleaseSceneSounds();
  return 0;
}
