// Sound devices: wave buffers (play once or looping, stop, volume, pan, status, duplicates) and music
// segments (MIDI through the General MIDI bank, or wave files), over one of three drivers: SDL_mixer, silent
// (no audio device), or recording (tests read what was played).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

// The format record of a wave file's "fmt " chunk, as stored.
#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
constexpr WORD WAVE_FORMAT_PCM = 1;

namespace platform {

enum class SoundDriver { kSilent, kRecording, kSdl };

// Chooses the driver; kSdl falls back to silent when no audio device opens. Existing buffers keep theirs.
void UseSoundDriver(SoundDriver driver);
SoundDriver CurrentSoundDriver();

// What the recording driver saw, oldest first: "play", "loop", "stop", "volume", "pan", "music-play",
// "music-loop", "music-stop", with the sound's name and a value (volume or pan in 1/100 dB).
struct SoundEvent {
  std::string action;
  std::string name;
  LONG value = 0;
  DWORD position = 0;  // "play" and "loop": the byte offset into the samples where the sound starts
  bool operator==(const SoundEvent&) const = default;
};
std::vector<SoundEvent> TakeSoundEvents();

// A parsed RIFF WAVE file: PCM format and samples. Every chunk is checked against the file's size.
struct WaveData {
  WORD channels = 0;
  DWORD samplesPerSecond = 0;
  WORD bitsPerSample = 0;
  std::string samples;  // the "data" chunk
  std::string file;     // the whole file, for the mixer
};
bool ParseWave(std::string_view bytes, std::string_view name, WaveData* wave, std::string* error);
// PCM samples in a fresh RIFF WAVE image (fmt then data), as the mixer reads them.
WaveData MakeWaveData(WORD channels, DWORD samplesPerSecond, WORD bitsPerSample, std::string samples);

// Faults the sound classes meet on a machine without sound, made on purpose for tests: no sound library
// at all, or a library whose device cannot be created. Both are off unless a test sets them.
enum class SoundFault { kNone, kNoLibrary, kNoDevice };
void InjectSoundFault(SoundFault fault);
SoundFault CurrentSoundFault();

// Status bits of a buffer.
constexpr DWORD kSoundPlaying = 0x1;
constexpr DWORD kSoundLooping = 0x4;

class WaveBuffer {
 public:
  // Null with error for a file that is missing or damaged.
  static std::shared_ptr<WaveBuffer> Load(const char* path, std::string* error);
  static std::shared_ptr<WaveBuffer> FromData(WaveData data, std::string name);
  ~WaveBuffer();

  // Plays from the current position (a new buffer starts at 0); on a buffer that already plays it only
  // turns looping on or off, without a break. A sound that played to its end is back at position 0.
  void Play(bool loop);
  // Stops and keeps the position, so the next Play goes on from there.
  void Stop();
  // Byte offset into the samples; set on a playing buffer it jumps there.
  DWORD CurrentPosition() const;
  void SetCurrentPosition(DWORD position);
  // Volume and pan in 1/100 dB: 0 is full volume, -10000 silence; pan -10000 left to 10000 right.
  void SetVolume(LONG volume);
  void SetPan(LONG pan);
  LONG Volume() const { return volume_; }
  DWORD Status() const;
  // Another buffer over the same samples, playing on its own.
  std::shared_ptr<WaveBuffer> Duplicate() const;
  const std::string& Name() const { return name_; }
  double Seconds() const;

  struct Voice;

 private:
  WaveBuffer() = default;
  std::shared_ptr<const WaveData> data_;
  std::string name_;
  LONG volume_ = 0, pan_ = 0;
  SoundDriver driver_ = SoundDriver::kSilent;
  std::shared_ptr<Voice> voice_;

  void Start(bool loop, DWORD position);
};

// Music: one segment file (".mid" in any case is MIDI, anything else a wave file).
class MusicSegment {
 public:
  static std::unique_ptr<MusicSegment> Load(const char* path, std::string* error);
  ~MusicSegment();
  void Play(bool repeatForever);
  void Stop();
  bool IsPlaying() const;
  void SetVolume(LONG volume);

  struct Track;

 private:
  MusicSegment() = default;
  std::string name_;
  bool midi_ = false;
  SoundDriver driver_ = SoundDriver::kSilent;
  std::shared_ptr<Track> track_;
};

}  // namespace platform
