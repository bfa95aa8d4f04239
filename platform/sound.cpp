// Sound devices over the chosen driver: the recording driver writes what happens, the silent one only
// keeps the status a caller can see, and the real one plays through the installed audio backend.
#include "platform/sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/sjis.h"
#include "platform/sound_backend.h"

namespace platform {
namespace {

// The mutex guards every other member here and the injected fault as well. It is not recursive, so
// code that holds it must not call Record, Backend or CurrentSoundDriver, which lock it
// themselves.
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

// The driver comes from the calling buffer or segment, not from the global setting, so a sound
// made under the recording driver goes on recording after a switch. Other drivers return before
// the lock is taken.
void Record(SoundDriver driver, const char* action, const std::string& name, LONG value = 0, DWORD position = 0) {
  if (driver != SoundDriver::kRecording) return;
  std::lock_guard lock(Sounds().mutex);
  Sounds().events.push_back(SoundEvent{action, name, value, position});
}

// Null until UseSoundDriver has opened the installed backend, so callers test the answer each
// time. The lock is released on return, and the backend's own methods then run without it.
AudioBackend* Backend() {
  std::lock_guard lock(Sounds().mutex);
  return Sounds().backendOpen ? Sounds().backend : nullptr;
}

// Needs at + 3 inside the text. The top byte is widened to unsigned before its shift, because a
// value of 0x80 or more shifted by 24 would not fit a signed int. The bytes 24 08 00 00 give 0x824
// = 2084.
std::uint32_t Little32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint8_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
}

std::uint16_t Little16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// Answers false in every case, so a parser can report and leave in one return statement. The error
// pointer may be null.
bool Fail(std::string* error, std::string_view name, const char* reason) {
  if (error != nullptr) *error = std::string(name) + ": " + reason;
  return false;
}

// Refuses files above 64 MiB (67,108,864 bytes) before allocating for them, and treats a short
// read as a failure. The handle is closed on both outcomes.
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
  // Negative means that no backend voice belongs to this buffer; Status then goes by the clock
  // instead of asking the backend.
  std::atomic<std::int64_t> backendVoice{-1};
  // Set by Start and cleared by Stop or SetCurrentPosition, but not when the sound runs out.
  // Playing with a Status of 0 therefore means "played to its end", which Play and Stop rely on.
  std::atomic<bool> playing{false};
  std::atomic<bool> looping{false};
  std::atomic<std::uint64_t> startedMs{0};
  std::atomic<DWORD> startPosition{0};  // where the current play began, or where a stopped buffer stands
};

namespace {
// Takes no lock itself; both callers hold the sound mutex around the access.
SoundFault& Fault() {
  static SoundFault fault = SoundFault::kNone;
  return fault;
}
}  // namespace

void InjectSoundFault(SoundFault fault) {
  std::lock_guard lock(Sounds().mutex);
  Fault() = fault;
}

SoundFault CurrentSoundFault() {
  std::lock_guard lock(Sounds().mutex);
  return Fault();
}

// Builds a 44-byte header followed by the samples. The same samples are kept apart in
// wave.samples, so the result has the shape ParseWave gives.
WaveData MakeWaveData(WORD channels, DWORD samplesPerSecond, WORD bitsPerSample, std::string samples) {
  WaveData wave;
  wave.channels = channels;
  wave.samplesPerSecond = samplesPerSecond;
  wave.bitsPerSample = bitsPerSample;
  auto put32 = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) wave.file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](std::uint32_t value) {
    wave.file.push_back(static_cast<char>(value & 0xFF));
    wave.file.push_back(static_cast<char>((value >> 8) & 0xFF));
  };
  // Bytes of one frame, a sample for each channel: 2 channels at 16 bits give 4, and at 44100
  // frames per second a byte rate of 176400.
  DWORD block = static_cast<DWORD>(channels) * (bitsPerSample / 8);
  wave.file = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  put32(static_cast<std::uint32_t>(36 + samples.size()));
  wave.file += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(channels);
  put32(samplesPerSecond);
  put32(samplesPerSecond * block);
  put16(block);
  put16(bitsPerSample);
  wave.file += "data";
  put32(static_cast<std::uint32_t>(samples.size()));
  wave.file += samples;
  // Moved last, since the size and the bytes are still needed for the file image above.
  wave.samples = std::move(samples);
  return wave;
}

struct MusicSegment::Track {
  // Null when the driver is not kSdl or the backend gave no track; IsPlaying then goes by the
  // clock.
  void* backendTrack = nullptr;
  std::atomic<bool> playing{false};
  std::atomic<bool> looping{false};
  std::atomic<std::uint64_t> startedMs{0};
  double seconds = -1;  // a wave song's length; MIDI songs without a device play until stopped
};

// Only kSdl touches the backend, and an open one is reused when the driver is chosen again. A
// failed Open leaves backendOpen false, so a later call tries once more. Open runs with the mutex
// held and must not call back into functions that lock it.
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

// Forgets the open state, so Backend() answers null until UseSoundDriver(kSdl) opens the new
// backend. Install it before choosing kSdl, or that choice falls back to silent. The pointer is
// not deleted here.
void SetAudioBackend(AudioBackend* backend) {
  std::lock_guard lock(Sounds().mutex);
  Sounds().backend = backend;
  Sounds().backendOpen = false;
}

double LinearVolume(LONG hundredthsOfDecibel) {
  if (hundredthsOfDecibel >= 0) return 1.0;
  if (hundredthsOfDecibel <= -10000) return 0.0;
  // The divisor is 100 (hundredths) times 20 (decibels per factor of ten in amplitude): -2000
  // gives 0.1. The cut at -10000 above makes silence exactly 0 instead of 0.00001.
  return std::pow(10.0, hundredthsOfDecibel / 2000.0);
}

// The swap hands over the list and empties it under one lock, so no event is lost or delivered
// twice.
std::vector<SoundEvent> TakeSoundEvents() {
  std::lock_guard lock(Sounds().mutex);
  std::vector<SoundEvent> events;
  events.swap(Sounds().events);
  return events;
}

// Walks the chunks up to the first "data" chunk, which must follow a "fmt " chunk; chunks with
// other ids are skipped. On failure the wave may already be partly filled, so callers must drop
// it.
bool ParseWave(std::string_view bytes, std::string_view name, WaveData* wave, std::string* error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return Fail(error, name, "not a RIFF WAVE file");
  }
  // Bytes after the declared RIFF size are ignored, and a declared size beyond the real end is cut
  // to it.
  std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + Little32(bytes, 4));
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= end;) {
    std::string_view id = bytes.substr(at, 4);
    std::uint32_t size = Little32(bytes, at + 4);
    // The loop condition keeps at + 8 within end, so this subtraction cannot wrap below zero.
    if (size > end - at - 8) return Fail(error, name, "a chunk runs past the end");
    if (id == "fmt ") {
      // The fields read below end at byte 16 of the chunk's body, which starts at at + 8.
      if (size < 16) return Fail(error, name, "format chunk too short");
      if (Little16(bytes, at + 8) != 1) return Fail(error, name, "not PCM samples");
      wave->channels = Little16(bytes, at + 10);
      wave->samplesPerSecond = Little32(bytes, at + 12);
      wave->bitsPerSample = Little16(bytes, at + 22);
      // An accepted wave has a frame of 1 to 4 bytes and a nonzero rate, so MusicSegment::Load can
      // divide by both.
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
    // A chunk with a 5-byte body moves on by 8 + 5 + 1 = 14.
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

// Fixes the driver for the buffer's whole life; the samples become const so that duplicates can
// share them.
std::shared_ptr<WaveBuffer> WaveBuffer::FromData(WaveData data, std::string name) {
  std::shared_ptr<WaveBuffer> buffer(new WaveBuffer);
  buffer->data_ = std::make_shared<const WaveData>(std::move(data));
  buffer->name_ = std::move(name);
  buffer->driver_ = CurrentSoundDriver();
  buffer->voice_ = std::make_shared<Voice>();
  return buffer;
}

WaveBuffer::~WaveBuffer() {
  // The voice is still null if an allocation in FromData or Duplicate throws before it is set.
  if (voice_ != nullptr && voice_->backendVoice >= 0) {
    if (AudioBackend* backend = Backend()) backend->StopVoice(voice_->backendVoice);
  }
}

double WaveBuffer::Seconds() const {
  std::size_t frame = static_cast<std::size_t>(data_->channels) * (data_->bitsPerSample / 8);
  return frame == 0 ? 0.0 : static_cast<double>(data_->samples.size() / frame) / data_->samplesPerSecond;
}

namespace {
// The platform's clock, so that a sound plays out in the test clock's time as well.
std::uint64_t NowMs() { return platform::clock::NowMs(); }
}  // namespace

// Computed from the clock even when a backend plays. A looping sound wraps at its size; one that
// has run out answers 0.
DWORD WaveBuffer::CurrentPosition() const {
  DWORD start = voice_->startPosition;
  if (!voice_->playing) return start;
  auto size = static_cast<std::uint64_t>(data_->samples.size());
  std::uint64_t block =
      std::max<std::uint64_t>(1, static_cast<std::uint64_t>(data_->channels) * (data_->bitsPerSample / 8));
  // Dividing before multiplying by the block keeps the offset on a frame boundary: 500 ms at 22050
  // Hz in 16-bit mono is 11025 frames, 22050 bytes.
  std::uint64_t played = (NowMs() - voice_->startedMs) * data_->samplesPerSecond / 1000 * block;
  std::uint64_t at = start + played;
  if (at < size) return static_cast<DWORD>(at);
  return voice_->looping && size > 0 ? static_cast<DWORD>(at % size) : 0;
}

// The position must not exceed the sample size, or substr below throws; Play and
// SetCurrentPosition keep to that.
void WaveBuffer::Start(bool loop, DWORD position) {
  Record(driver_, loop ? "loop" : "play", name_, volume_, position);
  voice_->looping = loop;
  voice_->startPosition = position;
  voice_->startedMs = NowMs();
  voice_->playing = true;
  if (driver_ == SoundDriver::kSdl) {
    if (AudioBackend* backend = Backend()) {
      // The old voice must end before its number is overwritten, since nothing could stop it
      // afterwards.
      if (voice_->backendVoice >= 0) backend->StopVoice(voice_->backendVoice);
      // The mixer starts a sound at its beginning: a play from the middle gets the rest of the samples;
      // a loop always repeats the whole sound.
      if (position == 0 || loop) {
        voice_->backendVoice = backend->PlayWave(*data_, loop, volume_, pan_);
      } else {
        WaveData rest = MakeWaveData(data_->channels, data_->samplesPerSecond, data_->bitsPerSample,
                                     data_->samples.substr(position));
        voice_->backendVoice = backend->PlayWave(rest, false, volume_, pan_);
      }
    }
  }
}

void WaveBuffer::Play(bool loop) {
  // Asks Status and not the playing flag, which stays set after the sound has run out.
  if (Status() & kSoundPlaying) {
    if (voice_->looping != loop) Start(loop, CurrentPosition());
    return;
  }
  // A buffer that played to its end stands at the start again.
  DWORD position = voice_->playing ? 0 : voice_->startPosition.load();
  // Covers a position set to the very end, and empty samples.
  if (position >= data_->samples.size()) position = 0;
  Start(loop, position);
}

void WaveBuffer::Stop() {
  if (!voice_->playing) return;
  Record(driver_, "stop", name_);
  // Read before the flag is cleared, because CurrentPosition answers the old start position once
  // playing is false.
  voice_->startPosition = (Status() & kSoundPlaying) ? CurrentPosition() : 0;
  voice_->playing = false;
  if (voice_->backendVoice >= 0) {
    if (AudioBackend* backend = Backend()) backend->StopVoice(voice_->backendVoice);
    voice_->backendVoice = -1;
  }
}

void WaveBuffer::SetCurrentPosition(DWORD position) {
  DWORD block = std::max<DWORD>(1, static_cast<DWORD>(data_->channels) * (data_->bitsPerSample / 8));
  // Clamped, then rounded down to a whole frame: with 4-byte frames, 1003 becomes 1000. An offset
  // inside a frame would mix up bytes or channels.
  position = std::min<DWORD>(position, static_cast<DWORD>(data_->samples.size())) / block * block;
  if (Status() & kSoundPlaying) {
    Start(voice_->looping, position);
  } else {
    // Clears the flag a finished sound leaves set; otherwise the next Play would start at 0 and
    // ignore this position.
    voice_->playing = false;
    voice_->startPosition = position;
  }
}

// The clamped value is kept for later starts and also applied to a voice that is already playing.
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

// Answers 0, 1 (playing) or 5 (playing and looping). It changes no state, so the playing flag
// stays set after the end.
DWORD WaveBuffer::Status() const {
  if (!voice_->playing) return 0;
  bool playing;
  if (voice_->backendVoice >= 0) {
    AudioBackend* backend = Backend();
    playing = backend != nullptr && backend->VoicePlaying(voice_->backendVoice);
  } else {
    // Without a device a sound plays for its own length, so waits on "still playing" end.
    std::size_t frame = static_cast<std::size_t>(data_->channels) * (data_->bitsPerSample / 8);
    // Time left from the start position; the min keeps the unsigned subtraction from wrapping.
    // With 88200 bytes of 16-bit stereo at 44100 Hz started at 44100, 11025 frames remain, so it
    // plays for 250 ms.
    double rest = frame == 0
                      ? 0.0
                      : static_cast<double>((data_->samples.size() -
                                             std::min<std::size_t>(voice_->startPosition, data_->samples.size())) /
                                            frame) /
                            data_->samplesPerSecond;
    playing = voice_->looping || NowMs() - voice_->startedMs < static_cast<std::uint64_t>(rest * 1000.0);
  }
  if (!playing) return 0;
  return kSoundPlaying | (voice_->looping ? kSoundLooping : 0);
}

// The copy starts stopped at position 0 with a Voice of its own, so stopping or destroying one
// leaves the other playing. It takes the original's driver, not the current one.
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

// A null path answers null without setting the error; the other failures describe themselves
// there.
std::unique_ptr<MusicSegment> MusicSegment::Load(const char* path, std::string* error) {
  if (path == nullptr) return nullptr;
  std::string name = path;
  std::string lower = SjisToLowerAscii(name);
  std::unique_ptr<MusicSegment> segment(new MusicSegment);
  segment->name_ = name;
  segment->midi_ = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".mid") == 0;
  segment->driver_ = CurrentSoundDriver();
  // Must be set before the early returns below, because the destructor they run reads track_
  // without a null check.
  segment->track_ = std::make_shared<Track>();
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) {
    if (error != nullptr) *error = name + ": cannot be read";
    return nullptr;
  }
  WaveData wave;
  // Only the four-byte signature is checked; a MIDI song's length stays at -1.
  if (segment->midi_ && bytes.substr(0, 4) != "MThd") {
    if (error != nullptr) *error = name + ": not a standard MIDI file";
    return nullptr;
  }
  if (!segment->midi_ && !ParseWave(bytes, name, &wave, error)) return nullptr;
  if (!segment->midi_) {
    std::size_t frame = static_cast<std::size_t>(wave.channels) * (wave.bitsPerSample / 8);
    segment->track_->seconds = static_cast<double>(wave.samples.size() / frame) / wave.samplesPerSecond;
  }
  if (segment->driver_ == SoundDriver::kSdl) {
    if (AudioBackend* backend = Backend())
      segment->track_->backendTrack = backend->LoadMusic(HostPath(name), segment->midi_);
  }
  return segment;
}

// Stops the track before its backend object is freed.
MusicSegment::~MusicSegment() {
  Stop();
  if (track_->backendTrack != nullptr) {
    if (AudioBackend* backend = Backend()) backend->FreeMusic(track_->backendTrack);
  }
}

// Starts over on each call, even when the segment already plays, unlike WaveBuffer::Play.
void MusicSegment::Play(bool repeatForever) {
  Record(driver_, repeatForever ? "music-loop" : "music-play", name_);
  track_->looping = repeatForever;
  track_->startedMs = NowMs();
  track_->playing = true;
  if (track_->backendTrack != nullptr) {
    if (AudioBackend* backend = Backend()) backend->PlayMusic(track_->backendTrack, repeatForever);
  }
}

void MusicSegment::Stop() {
  // The flag outlasts a song that ended by itself, so a Stop after the end is still recorded, but
  // a second one is not.
  if (!track_->playing) return;
  Record(driver_, "music-stop", name_);
  track_->playing = false;
  if (track_->backendTrack != nullptr) {
    if (AudioBackend* backend = Backend()) backend->StopMusic(track_->backendTrack);
  }
}

bool MusicSegment::IsPlaying() const {
  if (!track_->playing) return false;
  if (track_->backendTrack == nullptr) {
    // Without a device a wave song plays for its own length, so waits for its end finish.
    return track_->looping || track_->seconds < 0 ||
           NowMs() - track_->startedMs < static_cast<std::uint64_t>(track_->seconds * 1000.0);
  }
  AudioBackend* backend = Backend();
  return backend != nullptr && backend->MusicPlaying(track_->backendTrack);
}

// Passes the value on unclamped and keeps no copy. The backend call names no track, so the volume
// is not tied to this segment.
void MusicSegment::SetVolume(LONG volume) {
  Record(driver_, "music-volume", name_, volume);
  if (AudioBackend* backend = Backend()) backend->SetMusicVolume(volume);
}

}  // namespace platform
