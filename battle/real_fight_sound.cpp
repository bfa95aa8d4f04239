// The battle scene's sounds.
#include "battle/real_fight_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "battle/real_fight_file.h"
#include "battle/real_fight_scene.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/weapons/weapon.h"
#include "platform/sound.h"

namespace {

// Chooses, loads and plays the sounds of a battle scene from one shared pool of wave buffers.
// LoadSceneSounds asks ChooseBattleSound for a number per side and slot, and LoadBattleSound puts
// that wave and its copies into neighbouring buffers; the scene keeps the index of the first.
// PlayBattleSound goes from that index to one of the copies. InitBattleSound has to run before
// loading, and ReleaseSceneSounds before the next scene is loaded, because loading only adds to
// the pool. The number of copies per slot here must serve both loading and playing.
constexpr int kCopies[kRealFightSoundSlots] = {1, 5, 1, 5, 5};
constexpr std::size_t kPcmFormatBytes = 16;

// Buffers are filled from the front, so count is also the next free index. The rotation is kept
// per slot and shared by both sides, which works because both have the same number of copies in a
// slot.
struct BattleSounds {
  bool usable = false;
  std::shared_ptr<platform::WaveBuffer> buffers[kBattleSoundBuffers];
  int count = 0;
  int rotation[kRealFightSoundSlots] = {};
};

BattleSounds& Sounds() {
  static BattleSounds sounds;
  return sounds;
}

std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Copying avoids an unaligned read, as a tag may lie at any offset. There is no bounds check, so
  // callers must first make sure the bytes are there.
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

std::uint16_t ReadU16(const std::string& bytes, std::size_t at) {
  std::uint16_t value = 0;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

// The first offset of a four-byte tag, tested at every byte; npos when none.
std::size_t FindTag(const std::string& bytes, const char* tag) {
  // Adding 4 to i, not taking 4 from the size, keeps a file shorter than four bytes from wrapping
  // the unsigned bound.
  for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, tag, 4) == 0) return i;
  }
  return std::string::npos;
}

// Slots 1-3 of an effect kind, -1 for none.
void EffectSounds(const KWTCRealFightScene& scene, int s, int out[3]) {
  const KWTCRealFightSideState& side = scene.sides[s];
  const int e = side.effectKind;
  out[0] = out[1] = out[2] = -1;
  auto set = [&](int a, int b, int c) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
  };
  if (e <= 0) return;
  // The first match wins, and a positive kind not named in the chain gets sound 10 from the last
  // branch. Kinds 33, 44, 57 and 58 are therefore named although they have no sound; without their
  // branch they would play 10.
  if (IsOneOf(e, {5, 6, 7, 48, 49, 50, 54})) {
    set(11, -1, -1);
  } else if (IsOneOf(e, {8, 9, 10, 51, 52, 53, 55})) {
    set(12, -1, -1);
  } else if (e >= 11 && e <= 13) {
    set(13, -1, -1);
  } else if (e == 14 || e == 15) {
    set(13, 22, -1);
  } else if (e == 16) {
    set(13, 14, -1);
  } else if (e == 17 || e == 18) {
    set(-1, 15, 16);
  } else if (e >= 19 && e <= 23) {
    set(18, -1, -1);
  } else if (e == 24) {
    set(13, 15, 19);
  } else if (e >= 25 && e <= 27) {
    set(real_fight_setup::WeaponTypeOf(scene, side.weaponId) == kWeaponTypeRailwayGun ? 29 : 20, -1, -1);
  } else if (e == 31 || e == 39) {
    set(21, -1, -1);
  } else if (e == 32) {
    set(26, -1, -1);
  } else if (IsOneOf(e, {33, 44, 57, 58})) {
    set(-1, -1, -1);
  } else if (e == 34 || e == 42) {
    set(29, -1, -1);
  } else if (IsOneOf(e, {36, 37, 41})) {
    // The same two sounds serve both cases; only their slots change places, with 30 first for a
    // submerged side seen under water.
    if (side.IsSubmergedSide() && side.IsUnderwaterView()) {
      set(30, 16, -1);
    } else {
      set(16, 30, -1);
    }
  } else if (e == 38) {
    set(-1, 15, 19);
  } else if (e == 40 || e == 56) {
    set(28, -1, -1);
  } else if (e == 59) {
    set(23, -1, -1);
  } else if (e == 60) {
    set(34, -1, -1);
  } else if (e == 61) {
    set(35, -1, -1);
  } else if (IsOneOf(e, {62, 63, 64, 74})) {
    set(-1, 32, -1);
  } else if (e == 65) {
    set(-1, 22, -1);
  } else if (e == 66 || e == 67) {
    set(-1, 20, -1);
  } else if (e == 68) {
    set(-1, 31, -1);
  } else if (e == 69) {
    set(-1, 27, -1);
  } else if (e == 70) {
    set(-1, 26, -1);
  } else if (e >= 71 && e <= 73) {
    set(-1, 24, 33);
  } else {
    set(10, -1, -1);
  }
}

}  // namespace

bool InitBattleSound(HWND /*owner*/) {
  BattleSounds& sounds = Sounds();
  // With a sound fault every later load returns -1, so LoadSceneSounds fails at the first slot
  // that wants a sound.
  sounds.usable = platform::CurrentSoundFault() == platform::SoundFault::kNone;
  ReleaseSceneSounds();
  return sounds.usable;
}

void ShutdownBattleSound() {
  ReleaseSceneSounds();
  Sounds().usable = false;
}

int ChooseBattleSound(const KWTCRealFightScene& scene, int s, int slot) {
  const KWTCRealFightSideState& side = scene.sides[s];
  const KWTCRealFightSideState& other = scene.sides[1 - s];
  // Slots 1 to 3 depend on the effect kind alone or with the weapon and view; slots 0 and 4 are
  // chosen below by the side's layer.
  if (slot >= 1 && slot <= 3) {
    int effect[3];
    EffectSounds(scene, s, effect);
    return effect[slot - 1];
  }
  if (side.IsAirSide()) {
    if (slot == 4) return 40;
    const KWTCGameState* game = RealFightGame(scene);
    // Without a game the motion counts as 0 and the choice falls through to the last line, which
    // looks at side 0's effect kind for either side.
    const int motion = game != nullptr ? game->GetWeapon(side.weaponId).GetBattleMotionKind() : 0;
    if (motion == 2) return 1;
    if (motion == 3) return 2;
    return scene.sides[0].effectKind == 44 ? 6 : 0;
  }
  if (side.IsGroundSide()) {
    if (slot == 4) return 40;
    if (scene.sides[0].sceneKind == 18) return 3;
    return scene.sides[0].effectKind == 58 ? 4 : -1;
  }
  if (side.IsSubmergedSide() && side.IsUnderwaterView()) return slot == 4 ? 42 : 5;
  // Slot 4 follows what the other side fires: the same five kinds that raise a water column over a
  // destroyed ship give 41.
  if (slot == 4) return IsOneOf(other.effectKind, {17, 18, 36, 37, 41}) ? 41 : 40;
  return 4;
}

bool LoadSceneSounds(KWTCRealFightScene& scene) {
  // Both sides are cleared before anything loads, so that after an early failure the slots not
  // reached hold -1 and stay silent instead of pointing at old buffers.
  for (int s = 0; s < 2; ++s) {
    for (int& slot : scene.sides[s].sounds) slot = -1;
  }
  for (int s = 0; s < 2; ++s) {
    for (int slot = 0; slot < kRealFightSoundSlots; ++slot) {
      const int number = ChooseBattleSound(scene, s, slot);
      // A negative number means the slot is meant to be silent, which is no failure; a chosen
      // sound that cannot be loaded is one.
      if (number < 0) continue;
      char name[16];
      // The letter tells the sides apart: sound 5 is 05a.wav for side 0 and 05b.wav for side 1.
      std::snprintf(name, sizeof name, "%02d%c.wav", number, s == 0 ? 'a' : 'b');
      scene.sides[s].sounds[slot] = LoadBattleSound(scene.folder + name, kCopies[slot]);
      if (scene.sides[s].sounds[slot] < 0) return false;
    }
  }
  return true;
}

int LoadBattleSound(const std::string& path, int copies) {
  BattleSounds& sounds = Sounds();
  if (!sounds.usable || sounds.count >= kBattleSoundBuffers || copies < 1) return -1;
  std::string bytes;
  if (!ReadRealFightFile(path, bytes)) return -1;
  const std::size_t format = FindTag(bytes, "fmt ");
  const std::size_t data = FindTag(bytes, "data");
  if (format == std::string::npos || data == std::string::npos) return -1;
  // Eight bytes of tag and length come before each chunk's content. The subtractions cannot wrap,
  // because FindTag only returns offsets with four bytes left.
  if (bytes.size() - format < 8 + kPcmFormatBytes || bytes.size() - data < 8) return -1;
  const std::uint32_t size = ReadU32(bytes, data + 4);
  // The stated length is compared with what remains; adding it to the offset instead could
  // overflow where size_t has 32 bits.
  if (size > bytes.size() - data - 8) return -1;
  const WORD channels = ReadU16(bytes, format + 10);
  const DWORD rate = ReadU32(bytes, format + 12);
  const WORD bits = ReadU16(bytes, format + 22);
  if (ReadU16(bytes, format + 8) != WAVE_FORMAT_PCM || channels == 0 || rate == 0 || (bits != 8 && bits != 16)) {
    return -1;
  }
  platform::WaveData wave = platform::MakeWaveData(channels, rate, bits, bytes.substr(data + 8, size));
  // Copies must lie side by side, since playing adds the rotation to this index: five copies
  // starting at 6 take buffers 6 to 10.
  const int first = sounds.count;
  sounds.buffers[sounds.count++] = platform::WaveBuffer::FromData(std::move(wave), path);
  for (int copy = 1; copy < copies; ++copy) {
    if (sounds.count >= kBattleSoundBuffers) {
      // No room for every copy: the sound is given up whole.
      for (int i = first; i < sounds.count; ++i) sounds.buffers[i].reset();
      // Setting the count back frees the places for the next sound.
      sounds.count = first;
      return -1;
    }
    sounds.buffers[sounds.count] = sounds.buffers[first]->Duplicate();
    ++sounds.count;
  }
  return first;
}

void PlayBattleSound(KWTCRealFightScene& scene, int side, int slot) {
  if (side < 0 || side > 1 || slot < 0 || slot >= kRealFightSoundSlots) return;
  const int first = scene.sides[side].sounds[slot];
  if (first < 0) return;
  BattleSounds& sounds = Sounds();
  int index = first;
  if (kCopies[slot] > 1) {
    // With five copies the rotation runs 1, 2, 3, 4, 0, so overlapping shots sound together
    // instead of cutting each other off.
    sounds.rotation[slot] = (sounds.rotation[slot] + 1) % kCopies[slot];
    index = first + sounds.rotation[slot];
  }
  // After a release the scene still holds its old indices; the empty buffer found here makes the
  // call do nothing.
  if (index >= kBattleSoundBuffers || sounds.buffers[index] == nullptr) return;
  platform::WaveBuffer& buffer = *sounds.buffers[index];
  // The rotation may come round to a copy that is still sounding, so it is stopped and rewound
  // before it starts again.
  buffer.Stop();
  buffer.SetCurrentPosition(0);
  const KWTCGameState* game = RealFightGame(scene);
  // The volume is read at each play, so a changed setting holds from the next sound on.
  buffer.SetVolume(game != nullptr ? game->GetSeVolume() : 0);
  buffer.Play(false);
}

void PlayApproachSound(KWTCRealFightScene& scene, int side) {
  KWTCRealFightSideState& state = scene.sides[side & 1];
  constexpr int kApproachPlayed = 0x8;
  if (!state.IsAirSide() || (state.figureFlags[0] & kApproachPlayed) != 0) return;
  // The flag, kept in figure 0's flags, is set before playing, so the sound is tried once per
  // scene state even if the slot is silent.
  state.figureFlags[0] |= kApproachPlayed;
  PlayBattleSound(scene, side & 1, 0);
}

void ReleaseSceneSounds() {
  BattleSounds& sounds = Sounds();
  for (auto& buffer : sounds.buffers) {
    // The buffer is stopped before it is let go, because a shared pointer held elsewhere would
    // keep it alive and sounding.
    if (buffer != nullptr) buffer->Stop();
    buffer.reset();
  }
  sounds.count = 0;
  std::fill(std::begin(sounds.rotation), std::end(sounds.rotation), 0);
}

int BattleSoundCount() { return Sounds().count; }
