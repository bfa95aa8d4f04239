// SDL_mixer as the audio output: wave buffers on mixer channels, music tracks, and the General MIDI bank,
// which must be named through Mix_SetSoundFonts (the environment variable alone is not read).
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/sound_backend.h"

namespace platform::sdl {
namespace {

// Plays waves and music through SDL_mixer behind the AudioBackend interface. PlayWave starts a
// sound on a free channel and returns a voice number made of that channel and a fresh token; the
// later voice calls go through Owned, which turns away a voice whose channel has since been given
// to another sound. Music has a single current track, remembered in currentMusic_. The mutex
// guards these tables, and Open must succeed first because it sizes them.
constexpr char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// A channel number has to fit the low 8 bits of a voice, so this may not exceed 256.
constexpr int kChannels = 64;

class SdlAudio : public AudioBackend {
 public:
  bool Open() override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      // Undoes the subsystem start, so a failed Open leaves no audio subsystem reference behind.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_SetSoundFonts(kSoundFont);
    Mix_AllocateChannels(kChannels);
    // Real tokens start at 1, so 0 marks a channel that has not played yet.
    tokens_.assign(kChannels, 0);
    chunks_.assign(kChannels, nullptr);
    return true;
  }

  std::int64_t PlayWave(const WaveData& wave, bool loop, LONG volume, LONG pan) override {
    SDL_RWops* source = SDL_RWFromConstMem(wave.file.data(), static_cast<int>(wave.file.size()));
    // The 1 makes SDL_mixer close the source, even on failure. The samples are decoded into the
    // chunk's own memory, so the wave need not outlive this call.
    Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (chunk == nullptr) return -1;
    // Channel -1 asks for any free one, and a loop count of -1 repeats forever. With all channels
    // busy the call fails and the chunk is released.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      Mix_FreeChunk(chunk);
      return -1;
    }
    std::lock_guard lock(mutex_);
    // A finished sound's chunk stays allocated until its channel is used again, which is now.
    FreeChunkLocked(channel);
    chunks_[static_cast<std::size_t>(channel)] = chunk;
    std::int64_t token = ++nextToken_;
    tokens_[static_cast<std::size_t>(channel)] = token;
    Mix_Volume(channel, MixVolume(volume));
    ApplyPan(channel, pan);
    // Token 5 on channel 3 gives 5 * 256 + 3 = 1283; Owned splits it back into 3 and 5.
    return (token << 8) | channel;
  }

  void StopVoice(std::int64_t voice) override {
    int channel = Owned(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
  }

  bool VoicePlaying(std::int64_t voice) override {
    int channel = Owned(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
  }

  void SetVoiceVolume(std::int64_t voice, LONG volume) override {
    int channel = Owned(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  }

  void SetVoicePan(std::int64_t voice, LONG pan) override {
    int channel = Owned(voice);
    if (channel >= 0) ApplyPan(channel, pan);
  }

  void* LoadMusic(const std::string& hostPath, bool) override { return Mix_LoadMUS(hostPath.c_str()); }
  void FreeMusic(void* track) override { Mix_FreeMusic(static_cast<Mix_Music*>(track)); }
  void PlayMusic(void* track, bool repeatForever) override {
    Mix_PlayMusic(static_cast<Mix_Music*>(track), repeatForever ? -1 : 1);
    std::lock_guard lock(mutex_);
    currentMusic_ = track;
  }
  void StopMusic(void* track) override {
    std::lock_guard lock(mutex_);
    // There is one music stream, so stopping a track that is not current must not silence the one
    // that is.
    if (currentMusic_ == track) Mix_HaltMusic();
  }
  bool MusicPlaying(void* track) override {
    std::lock_guard lock(mutex_);
    return currentMusic_ == track && Mix_PlayingMusic() != 0;
  }
  void SetMusicVolume(LONG volume) override { Mix_VolumeMusic(MixVolume(volume)); }

 private:
  static int MixVolume(LONG volume) { return static_cast<int>(std::lround(LinearVolume(volume) * MIX_MAX_VOLUME)); }

  static void ApplyPan(int channel, LONG pan) {
    // Panning only weakens the far side: a positive pan keeps the right at 255 and lowers the
    // left, so a left factor of 0.5 becomes 128.
    double right = pan >= 0 ? 1.0 : LinearVolume(pan), left = pan <= 0 ? 1.0 : LinearVolume(-pan);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
  }

  // The channel of a voice while that voice still owns it.
  int Owned(std::int64_t voice) {
    if (voice < 0) return -1;
    int channel = static_cast<int>(voice & 0xFF);
    std::lock_guard lock(mutex_);
    if (channel >= kChannels || tokens_[static_cast<std::size_t>(channel)] != (voice >> 8)) return -1;
    return channel;
  }

  // The caller must hold mutex_. The slot is cleared through the reference, so a chunk cannot be
  // freed twice.
  void FreeChunkLocked(int channel) {
    Mix_Chunk*& chunk = chunks_[static_cast<std::size_t>(channel)];
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }

  std::mutex mutex_;
  std::vector<std::int64_t> tokens_;
  std::vector<Mix_Chunk*> chunks_;
  std::int64_t nextToken_ = 0;
  void* currentMusic_ = nullptr;
};

}  // namespace

void InstallAudio() {
  // Created once and never deleted, so the installed pointer stays valid until the process ends,
  // also after repeated calls.
  static SdlAudio* audio = new SdlAudio;
  SetAudioBackend(audio);
  UseSoundDriver(SoundDriver::kSdl);
}

}  // namespace platform::sdl
