// Sound devices over the chosen driver: the recording driver writes what happens, the silent one only
// keeps the status a caller can see, and the real one plays through the installed audio backend.
#include "platform/sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/sjis.h"
#include "platform/sound_backend.h"

namespace platform {
namespace {

struct SoundSystem {
  std::mutex mutex;
  SoundDriver driver = SoundDriver::kSilent;
  AudioBackend* backend = nullptr;
  bool backendOpen = false;
  std::vector<SoundEvent> events;
};

SoundSystem& Sounds() {
  static SoundSystem* sounds = new SoundSystem;  // outlives every static destructor
  return *sounds;
}

void Record(SoundDriver driver, const char* action, const std::string& name, LONG value = 0) {
  if (driver != SoundDriver::kRecording) return;
  std::lock_guard lock(Sounds().mutex);
  Sounds().events.push_back(SoundEvent{action, name, value});
}

AudioBackend* Backend() {
  std::lock_guard lock(Sounds().mutex);
  return Sounds().backendOpen ? Sounds().backend : nullptr;
}

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint8_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
}

std::uint16_t Little16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

bool Fail(std::string* error, std::string_view name, const char* reason) {
  if (error != nullptr) *error = std::string(name) + ": " + reason;
  return false;
}

bool ReadWholeFile(const char* path, std::string* bytes) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(file, nullptr);
  bool ok = size != INVALID_FILE_SIZE && size <= (64u << 20);
  if (ok) {
    bytes->assign(size, '\0');
    DWORD read = 0;
    ok = ReadFile(file, bytes->data(), size, &read, nullptr) && read == size;
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

// Buffers and segments are used from the game's threads at once (the user-interface thread plays, the
// game-progress thread asks whether a sound still plays), so their state is atomic.
struct WaveBuffer::Voice {
  std::atomic<std::int64_t> backendVoice{-1};
  std::atomic<bool> playing{false};
  std::atomic<bool> looping{false};
  std::atomic<std::uint64_t> startedMs{0};
};

struct MusicSegment::Track {
  void* backendTrack = nullptr;
  std::atomic<bool> playing{false};
};

void UseSoundDriver(SoundDriver driver) {
  SoundSystem& sounds = Sounds();
  std::lock_guard lock(sounds.mutex);
  if (driver == SoundDriver::kSdl) {
    if (sounds.backend == nullptr) {
      driver = SoundDriver::kSilent;
    } else if (!sounds.backendOpen) {
      sounds.backendOpen = sounds.backend->Open();
      if (!sounds.backendOpen) driver = SoundDriver::kSilent;
    }
  }
  sounds.driver = driver;
}

SoundDriver CurrentSoundDriver() {
  std::lock_guard lock(Sounds().mutex);
  return Sounds().driver;
}

void SetAudioBackend(AudioBackend* backend) {
  std::lock_guard lock(Sounds().mutex);
  Sounds().backend = backend;
  Sounds().backendOpen = false;
}

double LinearVolume(LONG hundredthsOfDecibel) {
  if (hundredthsOfDecibel >= 0) return 1.0;
  if (hundredthsOfDecibel <= -10000) return 0.0;
  return std::pow(10.0, hundredthsOfDecibel / 2000.0);
}

std::vector<SoundEvent> TakeSoundEvents() {
  std::lock_guard lock(Sounds().mutex);
  std::vector<SoundEvent> events;
  events.swap(Sounds().events);
  return events;
}

bool ParseWave(std::string_view bytes, std::string_view name, WaveData* wave, std::string* error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return Fail(error, name, "not a RIFF WAVE file");
  }
  std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + Little32(bytes, 4));
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= end;) {
    std::string_view id = bytes.substr(at, 4);
    std::uint32_t size = Little32(bytes, at + 4);
    if (size > end - at - 8) return Fail(error, name, "a chunk runs past the end");
    if (id == "fmt ") {
      if (size < 16) return Fail(error, name, "format chunk too short");
      if (Little16(bytes, at + 8) != 1) return Fail(error, name, "not PCM samples");
      wave->channels = Little16(bytes, at + 10);
      wave->samplesPerSecond = Little32(bytes, at + 12);
      wave->bitsPerSample = Little16(bytes, at + 22);
      if (wave->channels < 1 || wave->channels > 2 || (wave->bitsPerSample != 8 && wave->bitsPerSample != 16) ||
          wave->samplesPerSecond < 1000 || wave->samplesPerSecond > 192000) {
        return Fail(error, name, "unsupported sample format");
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return Fail(error, name, "samples before the format chunk");
      wave->samples.assign(bytes.substr(at + 8, size));
      haveData = true;
      break;
    }
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return Fail(error, name, "no format chunk");
  if (!haveData) return Fail(error, name, "no data chunk");
  wave->file.assign(bytes);
  return true;
}

std::shared_ptr<WaveBuffer> WaveBuffer::Load(const char* path, std::string* error) {
  std::string bytes;
  if (path == nullptr || !ReadWholeFile(path, &bytes)) {
    if (error != nullptr) *error = std::string(path != nullptr ? path : "") + ": cannot be read";
    return nullptr;
  }
  WaveData data;
  if (!ParseWave(bytes, path, &data, error)) return nullptr;
  return FromData(std::move(data), path);
}

std::shared_ptr<WaveBuffer> WaveBuffer::FromData(WaveData data, std::string name) {
  std::shared_ptr<WaveBuffer> buffer(new WaveBuffer);
  buffer->data_ = std::make_shared<const WaveData>(std::move(data));
  buffer->name_ = std::move(name);
  buffer->driver_ = CurrentSoundDriver();
  buffer->voice_ = std::make_shared<Voice>();
  return buffer;
}

WaveBuffer::~WaveBuffer() {
  if (voice_ != nullptr && voice_->backendVoice >= 0) {
    if (AudioBackend* backend = Backend()) backend->StopVoice(voice_->backendVoice);
  }
}

double WaveBuffer::Seconds() const {
  std::size_t frame = static_cast<std::size_t>(data_->channels) * (data_->bitsPerSample / 8);
  return frame == 0 ? 0.0 : static_cast<double>(data_->samples.size() / frame) / data_->samplesPerSecond;
}

namespace {
std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}
}  // namespace

void WaveBuffer::Play(bool loop) {
  Stop();
  Record(driver_, loop ? "loop" : "play", name_, volume_);
  voice_->playing = true;
  voice_->looping = loop;
  voice_->startedMs = NowMs();
  if (driver_ == SoundDriver::kSdl) {
    if (AudioBackend* backend = Backend()) voice_->backendVoice = backend->PlayWave(*data_, loop, volume_, pan_);
  }
}

void WaveBuffer::Stop() {
  if (!voice_->playing) return;
  Record(driver_, "stop", name_);
  voice_->playing = false;
  if (voice_->backendVoice >= 0) {
    if (AudioBackend* backend = Backend()) backend->StopVoice(voice_->backendVoice);
    voice_->backendVoice = -1;
  }
}

void WaveBuffer::SetVolume(LONG volume) {
  volume_ = std::clamp<LONG>(volume, -10000, 0);
  Record(driver_, "volume", name_, volume_);
  if (voice_->backendVoice >= 0) {
    if (AudioBackend* backend = Backend()) backend->SetVoiceVolume(voice_->backendVoice, volume_);
  }
}

void WaveBuffer::SetPan(LONG pan) {
  pan_ = std::clamp<LONG>(pan, -10000, 10000);
  Record(driver_, "pan", name_, pan_);
  if (voice_->backendVoice >= 0) {
    if (AudioBackend* backend = Backend()) backend->SetVoicePan(voice_->backendVoice, pan_);
  }
}

DWORD WaveBuffer::Status() const {
  if (!voice_->playing) return 0;
  bool playing;
  if (voice_->backendVoice >= 0) {
    AudioBackend* backend = Backend();
    playing = backend != nullptr && backend->VoicePlaying(voice_->backendVoice);
  } else {
    // Without a device a sound plays for its own length, so waits on "still playing" end.
    playing = voice_->looping || NowMs() - voice_->startedMs < static_cast<std::uint64_t>(Seconds() * 1000.0);
  }
  if (!playing) return 0;
  return kSoundPlaying | (voice_->looping ? kSoundLooping : 0);
}

std::shared_ptr<WaveBuffer> WaveBuffer::Duplicate() const {
  std::shared_ptr<WaveBuffer> copy(new WaveBuffer);
  copy->data_ = data_;
  copy->name_ = name_;
  copy->volume_ = volume_;
  copy->pan_ = pan_;
  copy->driver_ = driver_;
  copy->voice_ = std::make_shared<Voice>();
  return copy;
}

std::unique_ptr<MusicSegment> MusicSegment::Load(const char* path, std::string* error) {
  if (path == nullptr) return nullptr;
  std::string name = path;
  std::string lower = SjisToLowerAscii(name);
  std::unique_ptr<MusicSegment> segment(new MusicSegment);
  segment->name_ = name;
  segment->midi_ = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".mid") == 0;
  segment->driver_ = CurrentSoundDriver();
  segment->track_ = std::make_shared<Track>();
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) {
    if (error != nullptr) *error = name + ": cannot be read";
    return nullptr;
  }
  WaveData wave;
  if (segment->midi_ && bytes.substr(0, 4) != "MThd") {
    if (error != nullptr) *error = name + ": not a standard MIDI file";
    return nullptr;
  }
  if (!segment->midi_ && !ParseWave(bytes, name, &wave, error)) return nullptr;
  if (segment->driver_ == SoundDriver::kSdl) {
    if (AudioBackend* backend = Backend())
      segment->track_->backendTrack = backend->LoadMusic(HostPath(name), segment->midi_);
  }
  return segment;
}

MusicSegment::~MusicSegment() {
  Stop();
  if (track_->backendTrack != nullptr) {
    if (AudioBackend* backend = Backend()) backend->FreeMusic(track_->backendTrack);
  }
}

void MusicSegment::Play(bool repeatForever) {
  Record(driver_, repeatForever ? "music-loop" : "music-play", name_);
  track_->playing = true;
  if (track_->backendTrack != nullptr) {
    if (AudioBackend* backend = Backend()) backend->PlayMusic(track_->backendTrack, repeatForever);
  }
}

void MusicSegment::Stop() {
  if (!track_->playing) return;
  Record(driver_, "music-stop", name_);
  track_->playing = false;
  if (track_->backendTrack != nullptr) {
    if (AudioBackend* backend = Backend()) backend->StopMusic(track_->backendTrack);
  }
}

bool MusicSegment::IsPlaying() const {
  if (!track_->playing) return false;
  if (track_->backendTrack == nullptr) return true;
  AudioBackend* backend = Backend();
  return backend != nullptr && backend->MusicPlaying(track_->backendTrack);
}

void MusicSegment::SetVolume(LONG volume) {
  Record(driver_, "music-volume", name_, volume);
  if (AudioBackend* backend = Backend()) backend->SetMusicVolume(volume);
}

}  // namespace platform
