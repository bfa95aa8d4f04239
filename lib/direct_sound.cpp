// Sound buffers over the platform's wave buffers; the library's use count is process-wide.
#include "lib/direct_sound.h"

#include <mutex>
#include <string>

#include "lib/error.h"

namespace {

// The sound library's handle and the count of wrappers made since it was first asked for.
struct SoundLibrary {
  // Held for both fields below, because the count and the answer have to change together when
  // wrappers are made or destroyed on different threads.
  std::mutex mutex;
  bool loaded = false;
  int users = 0;
};

SoundLibrary& Library() {
  // Allocated once and left undeleted, so that a wrapper with static storage can still lock the
  // mutex in its destructor at program exit.
  static SoundLibrary* library = new SoundLibrary;
  return *library;
}

}  // namespace

tqCDirectSound::tqCDirectSound() {
  bool loaded;
  {
    std::lock_guard lock(Library().mutex);
    // Asked while the count is 0; later wrappers reuse the answer. The count goes up even when the
    // library is missing, and as no destructor runs after a throwing constructor, it then stays
    // above 0 and the failure is kept.
    if (Library().users == 0) Library().loaded = platform::CurrentSoundFault() != platform::SoundFault::kNoLibrary;
    ++Library().users;
    loaded = Library().loaded;
  }
  if (!loaded) throw new tqCDirectSoundError(5, nullptr);
}

tqCDirectSound::~tqCDirectSound() {
  ReleaseAll();
  std::lock_guard lock(Library().mutex);
  // When the count returns to 0 the answer is forgotten, and the next constructor asks the
  // platform again.
  if (--Library().users == 0) Library().loaded = false;
}

HRESULT tqCDirectSound::Create(HWND) {
  // The old buffers go first, so a failed call leaves the object without a device, and AddBuffer
  // then throws until a later Create succeeds.
  ReleaseAll();
  if (platform::CurrentSoundFault() != platform::SoundFault::kNone) throw new tqCDirectSoundError(0, nullptr);
  device_ = true;
  primary_ = true;
  return S_OK;
}

void tqCDirectSound::LoadWave(DWORD id, const char* fileName) {
  tqCWave wave(fileName);
  AddBuffer(wave, id);
}

// The samples are copied into a string, since LoadWave's local wave is gone when it returns. An id
// already in the list is accepted, but FindBuffer keeps finding the older entry until that one is
// removed.
void tqCDirectSound::AddBuffer(const tqCWave& wave, DWORD id) {
  const WAVEFORMATEX* format = wave.GetFormat();
  if (!device_ || format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels < 1 || format->nChannels > 2 ||
      (format->wBitsPerSample != 8 && format->wBitsPerSample != 16) || format->nSamplesPerSec < 1000 ||
      format->nSamplesPerSec > 192000) {
    throw new tqCDirectSoundError(4, nullptr);
  }
  std::string samples;
  if (wave.GetData() != nullptr) samples.assign(reinterpret_cast<const char*>(wave.GetData()), wave.GetDataSize());
  platform::WaveData data =
      platform::MakeWaveData(format->nChannels, format->nSamplesPerSec, format->wBitsPerSample, std::move(samples));
  buffers_.push_back(Entry{platform::WaveBuffer::FromData(std::move(data), wave.GetFileName()), id});
}

HRESULT tqCDirectSound::Play(DWORD id, int mode, DWORD) {
  int index = FindBuffer(id);
  if (index < 0) return -1;
  platform::WaveBuffer& buffer = *buffers_[static_cast<std::size_t>(index)].buffer;
  switch (mode) {
    case 0:
      buffer.Stop();
      break;
    case 1:
      buffer.Stop();
      buffer.Play(false);
      break;
    case 2:
      buffer.Play(true);
      break;
    case 3:
      buffer.Stop();
      buffer.SetCurrentPosition(0);
      buffer.Play(false);
      break;
    default:
      return mode;
  }
  return S_OK;
}

HRESULT tqCDirectSound::SetVolume(DWORD id, LONG volume) {
  if (id == static_cast<DWORD>(-1)) {
    for (Entry& entry : buffers_) entry.buffer->SetVolume(volume);
    return S_OK;
  }
  int index = FindBuffer(id);
  if (index < 0) return -1;
  buffers_[static_cast<std::size_t>(index)].buffer->SetVolume(volume);
  return S_OK;
}

HRESULT tqCDirectSound::RemoveBuffer(DWORD id) {
  int index = FindBuffer(id);
  if (index < 0) return -1;
  // Erasing drops just this list's reference to the shared buffer, so the sound is stopped
  // explicitly first. Later entries then move down one place, which makes indexes taken from
  // FindBuffer before stale.
  buffers_[static_cast<std::size_t>(index)].buffer->Stop();
  buffers_.erase(buffers_.begin() + index);
  return S_OK;
}

DWORD tqCDirectSound::GetStatus(DWORD id) {
  int index = FindBuffer(id);
  return index < 0 ? 0 : buffers_[static_cast<std::size_t>(index)].buffer->Status();
}

int tqCDirectSound::FindBuffer(DWORD id) const {
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    if (buffers_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void tqCDirectSound::ReleaseAll() {
  for (Entry& entry : buffers_) entry.buffer->Stop();
  buffers_.clear();
  primary_ = false;
  device_ = false;
}
