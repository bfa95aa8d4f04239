// The interface a real audio output implements for the sound devices (the SDL backend installs one).
#pragma once

#include <cstdint>
#include <string>

#include "platform/sound.h"

namespace platform {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Opens the device; false leaves the game silent.
  virtual bool Open() = 0;
  // A playing voice, or a negative number when none could start.
  virtual std::int64_t PlayWave(const WaveData& wave, bool loop, LONG volume, LONG pan) = 0;
  virtual void StopVoice(std::int64_t voice) = 0;
  virtual bool VoicePlaying(std::int64_t voice) = 0;
  virtual void SetVoiceVolume(std::int64_t voice, LONG volume) = 0;
  virtual void SetVoicePan(std::int64_t voice, LONG pan) = 0;
  // Music tracks by file; null when the file does not load.
  virtual void* LoadMusic(const std::string& hostPath, bool midi) = 0;
  virtual void FreeMusic(void* track) = 0;
  virtual void PlayMusic(void* track, bool repeatForever) = 0;
  virtual void StopMusic(void* track) = 0;
  virtual bool MusicPlaying(void* track) = 0;
  virtual void SetMusicVolume(LONG volume) = 0;
};

// Installs the real output used by SoundDriver::kSdl (the layer keeps it).
void SetAudioBackend(AudioBackend* backend);

// 1/100 dB to a linear factor 0..1.
double LinearVolume(LONG hundredthsOfDecibel);

}  // namespace platform
