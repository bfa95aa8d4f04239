// The game's sound effects by number: through the sound buffers, through the system's wave player when
// the sound library is missing, or silent when the sound device cannot be made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/direct_sound.h"

class tqCSoundList {
 public:
  // Sets up the sound device for the window; a failure shows its message with the window as owner.
  explicit tqCSoundList(HWND window);
  ~tqCSoundList();
  tqCSoundList(const tqCSoundList&) = delete;
  tqCSoundList& operator=(const tqCSoundList&) = delete;

  // Reads the file into its own buffer; a file or buffer error goes to the caller and nothing is added.
  void Add(const char* fileName, DWORD id);
  void Remove(DWORD id);
  void RemoveAll();
  // Modes: 0 stop, 1 play once, 2 loop, 3 rewind and play once.
  void Play(DWORD id, int mode);
  bool IsPlaying(DWORD id);
  // Volume in 1/100 dB (0 full, negative quieter) for one sound or, with -1, for each.
  void SetVolume(DWORD id, LONG volume);
  int Find(DWORD id) const;

  bool IsDisabled() const { return disabled_; }
  bool UsesWavePlayer() const { return sound_ == nullptr && !disabled_; }

 private:
  struct Entry {
    std::string fileName;
    DWORD id;
  };
  std::unique_ptr<tqCDirectSound> sound_;
  std::vector<Entry> sounds_;
  bool disabled_ = false;
};
