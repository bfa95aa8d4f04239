// The system's wave player over one wave buffer of the layer.
#include "platform/sound_player.h"

#include <memory>
#include <mutex>
#include <string>

#include "platform/sound.h"

namespace {

// Keeps the one wave buffer that is sounding, so that a new call can silence it first. PlaySoundA
// takes the old buffer out under the mutex, but stops it, and loads and starts the next, with the
// mutex free.
struct WavePlayer {
  std::mutex mutex;
  std::shared_ptr<platform::WaveBuffer> playing;
};

WavePlayer& Player() {
  static WavePlayer* player = new WavePlayer;  // outlives every static destructor
  return *player;
}

}  // namespace

BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
  std::shared_ptr<platform::WaveBuffer> previous;
  {
    std::lock_guard lock(Player().mutex);
    previous.swap(Player().playing);
  }
  if (previous != nullptr) previous->Stop();
  // Without SND_FILENAME the call only stops what plays, and still answers TRUE.
  if (sound == nullptr || (flags & SND_PURGE) || !(flags & SND_FILENAME)) return TRUE;
  std::shared_ptr<platform::WaveBuffer> buffer = platform::WaveBuffer::Load(sound, nullptr);
  if (buffer == nullptr) return FALSE;
  buffer->Play((flags & SND_LOOP) != 0);
  std::lock_guard lock(Player().mutex);
  Player().playing = std::move(buffer);
  return TRUE;
}
