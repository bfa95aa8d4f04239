// The sound-buffer wrapper: one buffer per sound, played by number in the four play modes.
#pragma once

#include <memory>
#include <vector>

#include "lib/wave.h"
#include "platform/hresult.h"
#include "platform/sound.h"

class tqCDirectSound {
 public:
  // Loads the sound library once per run; throws tqCDirectSoundError code 5 when it is missing. A failed
  // load is not tried again while any wrapper has ever been made.
  tqCDirectSound();
  ~tqCDirectSound();
  tqCDirectSound(const tqCDirectSound&) = delete;
  tqCDirectSound& operator=(const tqCDirectSound&) = delete;

  // Opens the sound device for the window; throws tqCDirectSoundError code 0 when it cannot be made.
  HRESULT Create(HWND window);
  void LoadWave(DWORD id, const char* fileName);
  // Throws tqCDirectSoundError code 4 when the samples cannot be played (not PCM 8 or 16 bits).
  void AddBuffer(const tqCWave& wave, DWORD id);
  // Modes: 0 stop; 1 stop and play once from where it stood; 2 loop without rewinding; 3 rewind and play
  // once. -1 for an unknown id; a mode above 3 is answered with itself. Frequency 0 is the buffer's own.
  HRESULT Play(DWORD id, int mode, DWORD frequency);
  // Volume in 1/100 dB for one buffer or, with id -1, for each (the result is the last one's).
  HRESULT SetVolume(DWORD id, LONG volume);
  HRESULT RemoveBuffer(DWORD id);
  // Bit 0 playing, bit 2 looping; 0 for an unknown id.
  DWORD GetStatus(DWORD id);
  int FindBuffer(DWORD id) const;
  void ReleaseAll();

 private:
  struct Entry {
    std::shared_ptr<platform::WaveBuffer> buffer;
    DWORD id;
  };
  bool device_ = false;
  bool primary_ = false;
  std::vector<Entry> buffers_;
};
