// Background music and anthems: wave and MIDI files loaded as segments by number, played once or
// looped, each on an audio path of its own with its own volume.
#pragma once

#include <memory>
#include <vector>

#include "platform/hresult.h"
#include "platform/sound.h"

class KWTCDirectMusicPlayer {
 public:
  KWTCDirectMusicPlayer() = default;
  ~KWTCDirectMusicPlayer();
  KWTCDirectMusicPlayer(const KWTCDirectMusicPlayer&) = delete;
  KWTCDirectMusicPlayer& operator=(const KWTCDirectMusicPlayer&) = delete;

  HRESULT Init(HWND window);
  void CreateAudioPath(DWORD id);
  // Volume in 1/100 dB (0 full, negative quieter); nothing for an unknown path.
  void SetVolume(DWORD pathId, LONG volume);
  // False, silently, when the file cannot be read; false after a message box captioned with the file
  // name when it is read but cannot be played.
  bool LoadSegment(DWORD id, const char* fileName);
  void PlayOnce(DWORD pathId, DWORD segmentId);
  void PlayLooped(DWORD pathId, DWORD segmentId);
  void Stop(DWORD segmentId);
  void Unload(DWORD segmentId);
  bool IsPlaying(DWORD segmentId);
  // Longer than 4 characters and ending in ".mid" in any case.
  static bool IsMidiFileName(const char* fileName);
  int FindSegment(DWORD id) const;
  int FindAudioPath(DWORD id) const;

 private:
  struct Segment {
    std::unique_ptr<platform::MusicSegment> segment;
    DWORD id;
    int path = -1;  // the path it last played on, whose volume it takes
  };
  struct AudioPath {
    DWORD id;
    LONG volume;
  };
  void PlayOnPath(DWORD pathId, DWORD segmentId, bool looped);

  std::vector<Segment> segments_;
  std::vector<AudioPath> paths_;
};
