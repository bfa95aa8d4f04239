// The battle scene's sounds: per side five slots (engine or approach, firing, two secondary weapon sounds, hit)
// of wave files from the rf folder, several copies of a sound so that shots overlap, played through the
// platform's sound buffers; silent without a sound device or with sounds off.
#pragma once

#include <string>

#include "platform/win_types.h"

struct KWTCRealFightScene;

constexpr int kBattleSoundBuffers = 34;

// True when sound buffers can be made.
bool InitBattleSound(HWND owner);
void ShutdownBattleSound();
// The sounds of both sides' slots; false when one of them did not load (the loading stops there).
bool LoadSceneSounds(KWTCRealFightScene& scene);
// The first of copies buffers of the wave file, or -1.
int LoadBattleSound(const std::string& path, int copies);
// Plays the next copy of the side's sound in the slot, if it has one.
void PlayBattleSound(KWTCRealFightScene& scene, int side, int slot);
// Slot 0 of an air side, once per film.
void PlayApproachSound(KWTCRealFightScene& scene, int side);
void ReleaseSceneSounds();
// The sound number of a side's slot as the tables choose it, -1 for none.
int ChooseBattleSound(const KWTCRealFightScene& scene, int side, int slot);
// Buffers in use (for tests).
int BattleSoundCount();
