// The main window's sound: background music and anthems, the map's and windows' effects, their volumes.
#include <cstdio>

#include "lib/error.h"
#include "lib/file.h"
#include "lib/mci_device.h"
#include "lib/music_player.h"
#include "lib/sound_list.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/game_options.h"
#include "model/music_files.h"
#include "model/ui/ui_messages.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "screen/main_window.h"

namespace {

// Slot 0 is the music; the effects lie in the wave folder.
constexpr DWORD kMusicSlot = 0;
constexpr DWORD kMusicPath = 0;
// Paths are numbered apart from slots: the music player keeps one volume per path, so the two
// volumes can differ without touching single sounds.
constexpr DWORD kEffectPath = 1;
constexpr int kFirstEffectSlot = 2;
// With kFirstEffectSlot this bounds the slots that get the effect volume. The range also spans
// numbers that are not loaded here, such as 16 to 19.
constexpr int kLastEffectSlot = 25;
constexpr int kChimeSlot = 24;
constexpr int kFadeFloor = -4000;
constexpr int kFadeStep = 100;
constexpr DWORD kFadeStepMs = 50;

struct EffectFile {
  int slot;
  const char* name;
};
constexpr EffectFile kNamedEffects[] = {{20, "exp0.wav"},   {21, "exp1.wav"},    {22, "exp2.wav"},
                                        {23, "button.wav"}, {24, "chime00.wav"}, {25, "alert00.wav"}};

std::string WavePath(const char* name) {
  std::string path;
  MakeDataPath(path, name, kDataPathWave);
  return path;
}

// "DDT01.wav" to "DDT13.wav" in slots 3 to 15.
std::string NumberedEffect(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "DDT%02d.wav", number);
  return WavePath(name);
}

// Does nothing on a null device and leaves the pointer null afterwards, so callers need no check
// and may call it twice.
void StopAndClose(std::unique_ptr<tqCMCIDevice>& device) {
  if (device == nullptr) return;
  device->Command(MCI_STOP, nullptr);
  device->Close();
  device.reset();
}

}  // namespace

void NRXCMainWindow::InitSound() { CreateSoundPlayers(); }

void NRXCMainWindow::CreateSoundPlayers() {
  // The mutex must be recursive: CreateDirectSoundPlayer, called below, locks it again on the same
  // thread.
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) return;
  // The setting's name reads backwards: 1 means the wave player instead of the music player.
  if (tqCProfile(kEnvironmentSection, "CreateDirectMusic").ReadInt(0) == 1) {
    CreateDirectSoundPlayer();
    return;
  }
  musicPlayer_ = std::make_unique<KWTCDirectMusicPlayer>();
  musicPlayer_->Init(window);
  musicPlayer_->CreateAudioPath(kMusicPath);
  musicPlayer_->CreateAudioPath(kEffectPath);
  musicPlayer_->SetVolume(kMusicPath, game_->options.waveVolume);
  musicPlayer_->SetVolume(kEffectPath, game_->options.seVolume);
  // The first effect doubles as a test of the music player. If it fails to load, the player is
  // dropped and the wave player takes over; later load results are not checked.
  if (!musicPlayer_->LoadSegment(20, WavePath("exp0.wav").c_str())) {
    musicPlayer_.reset();
    CreateDirectSoundPlayer();
    return;
  }
  for (int number = 1; number <= 13; ++number) musicPlayer_->LoadSegment(number + 2, NumberedEffect(number).c_str());
  for (const EffectFile& effect : kNamedEffects) {
    if (effect.slot != 20) musicPlayer_->LoadSegment(effect.slot, WavePath(effect.name).c_str());
  }
}

void NRXCMainWindow::CreateDirectSoundPlayer() {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (soundList_ != nullptr) return;
  soundList_ = std::make_unique<tqCSoundList>(window);
  auto add = [this](const std::string& path, int slot) {
    // A missing or damaged effect leaves its slot silent; the others still play.
    try {
      soundList_->Add(path.c_str(), static_cast<DWORD>(slot));
    } catch (tqCError* error) {
      // Errors are thrown as pointers, so the handler that ends one must also delete it.
      delete error;
    }
  };
  for (int number = 1; number <= 13; ++number) add(NumberedEffect(number), number + 2);
  for (const EffectFile& effect : kNamedEffects) add(WavePath(effect.name), effect.slot);
  // The wave player has no paths, so the effect volume is set slot by slot.
  for (int slot = kFirstEffectSlot; slot <= kLastEffectSlot; ++slot) {
    soundList_->SetVolume(static_cast<DWORD>(slot), game_->options.seVolume);
  }
}

// Once both players are null, the playing and volume methods find nothing to act on and return
// quietly.
void NRXCMainWindow::DeleteSoundPlayers() {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  StopAndClose(midiDevice_);
  soundList_.reset();
  musicPlayer_.reset();
}

void NRXCMainWindow::PostPlayBgm(int musicId, bool loop) {
  {
    std::lock_guard<std::recursive_mutex> hold(soundLock_);
    if (musicPlayer_ == nullptr && soundList_ == nullptr) return;
  }
  // Set before posting, because the window's thread may handle the message and clear the flag
  // before PostMessageA returns here. Until then IsBgmPlaying answers true, so a waiting caller
  // does not take the gap for the end of the music.
  musicChangePending_ = true;
  if (window == nullptr || !PostMessageA(window, KWTM_PlayBgm, static_cast<WPARAM>(musicId), loop ? 1 : 0)) {
    musicChangePending_ = false;  // nobody will carry the request out
  }
}

void NRXCMainWindow::OnPlayBgm(int musicId, bool loop) {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ == nullptr && soundList_ == nullptr) return;
  // The old music may be in either player or on the MIDI device, so all three are released before
  // a new piece is chosen.
  if (musicPlayer_ != nullptr) musicPlayer_->Unload(kMusicSlot);
  if (soundList_ != nullptr) soundList_->Remove(kMusicSlot);
  StopAndClose(midiDevice_);
  // Emptied first, so that if PlayBgm leaves the name untouched, the checks below take it as no
  // music.
  currentMusicFile_.clear();
  PlayBgm(musicId, currentMusicFile_);
  // Kept along with the file name even when music is switched off, so ResumeBgm can later start
  // this piece in the right mode.
  musicLoops_ = loop;
  if (musicPlayer_ != nullptr) {
    if (game_->options.playBgm == 1 && !currentMusicFile_.empty() && FileExists(currentMusicFile_.c_str()) &&
        musicPlayer_->LoadSegment(kMusicSlot, currentMusicFile_.c_str())) {
      musicPlayer_->SetVolume(kMusicPath, game_->options.waveVolume);
      if (loop) {
        musicPlayer_->PlayLooped(kMusicPath, kMusicSlot);
      } else {
        musicPlayer_->PlayOnce(kMusicPath, kMusicSlot);
      }
    }
  } else {
    PlayMusicFile();
  }
  musicChangePending_ = false;
}

// The wave player's music: a MIDI file on the sequencer (played once: its end is not handled), any
// other file in slot 0.
void NRXCMainWindow::PlayMusicFile() {
  // Takes no lock itself; OnPlayBgm and ResumeBgm already hold soundLock_ when they call it.
  if (game_->options.playBgm != 1 || currentMusicFile_.empty() || !FileExists(currentMusicFile_.c_str())) return;
  if (KWTCDirectMusicPlayer::IsMidiFileName(currentMusicFile_.c_str())) {
    // The device stays local until it has been opened and started. After a failed open midiDevice_
    // is still null, and IsBgmPlaying asks slot 0 instead.
    auto device = std::make_unique<tqCMCIDevice>();
    try {
      device->Open("sequencer", currentMusicFile_.c_str());
    } catch (tqCError* error) {
      error->Show(window, nullptr);
      delete error;
      return;
    }
    device->Set(MCI_FORMAT_MILLISECONDS, nullptr);
    device->Play(window);
    midiDevice_ = std::move(device);
    return;
  }
  try {
    soundList_->Add(currentMusicFile_.c_str(), kMusicSlot);
  } catch (tqCError* error) {
    error->Show(window, nullptr);
    delete error;
    return;
  }
  soundList_->SetVolume(kMusicSlot, game_->options.waveVolume);
  // The second argument is the play mode: 2 loops and 1 plays once, while StopBgm passes 0 to
  // stop.
  soundList_->Play(kMusicSlot, musicLoops_ ? 2 : 1);
}

// The file name and loop mode survive, which is what lets ResumeBgm start the same piece again.
void NRXCMainWindow::StopBgm() {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) musicPlayer_->Stop(kMusicSlot);
  if (soundList_ != nullptr) soundList_->Play(kMusicSlot, 0);
  StopAndClose(midiDevice_);
}

void NRXCMainWindow::ResumeBgm() {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  const bool playable =
      game_->options.playBgm == 1 && !currentMusicFile_.empty() && FileExists(currentMusicFile_.c_str());
  if (musicPlayer_ != nullptr) {
    // The piece is loaded anew rather than continued. The old segment goes even when music is off
    // or the file is gone.
    musicPlayer_->Unload(kMusicSlot);
    if (playable && musicPlayer_->LoadSegment(kMusicSlot, currentMusicFile_.c_str())) {
      if (musicLoops_) {
        musicPlayer_->PlayLooped(kMusicPath, kMusicSlot);
      } else {
        musicPlayer_->PlayOnce(kMusicPath, kMusicSlot);
      }
    }
  } else if (soundList_ != nullptr) {
    soundList_->Remove(kMusicSlot);
    StopAndClose(midiDevice_);
    PlayMusicFile();
  }
}

bool NRXCMainWindow::IsBgmPlaying() {
  // Checked before the lock, so a pending change is answered without waiting for a thread that
  // holds the sound.
  if (musicChangePending_) return true;
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) return musicPlayer_->IsPlaying(kMusicSlot);
  if (soundList_ == nullptr) return false;
  // PlayMusicFile uses either the sequencer or slot 0 for a piece, so an open MIDI device decides
  // the answer alone.
  if (midiDevice_ != nullptr) return midiDevice_->GetStatus(MCI_STATUS_MODE) == MCI_MODE_PLAY;
  return soundList_->IsPlaying(kMusicSlot);
}

void NRXCMainWindow::FadeStepPause() { Sleep(kFadeStepMs); }

// Blocks the calling thread for the whole fade. The lock is taken only inside SetBgmVolume, so
// other threads can use the sound between steps. The music is not stopped and the stored volume is
// unchanged.
void NRXCMainWindow::FadeOutBgm() {
  // Both ends are included: from a volume of 0 the loop sets 0, -100 and so on to -4000, which is
  // 41 steps of 50 ms or about 2 seconds. A start below -4000 gives no step.
  for (int volume = game_->options.waveVolume; volume >= kFadeFloor; volume -= kFadeStep) {
    SetBgmVolume(volume);
    FadeStepPause();
  }
}

void NRXCMainWindow::PlaySound(int slot) {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) {
    musicPlayer_->PlayOnce(kEffectPath, static_cast<DWORD>(slot));
  } else if (soundList_ != nullptr) {
    soundList_->Play(static_cast<DWORD>(slot), 1);
  }
}

void NRXCMainWindow::PlayChime() { PlaySound(kChimeSlot); }

// Acts on the wave player only; with the music player in use soundList_ is null and nothing
// happens.
void NRXCMainWindow::RemoveBackgroundSound() {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (soundList_ == nullptr) return;
  soundList_->Play(kMusicSlot, 0);
  soundList_->Remove(kMusicSlot);
}

// Unloads the sound instead of just halting it, so the slot must be loaded again before it can
// play. PlayAnthemPreview does so on each call.
void NRXCMainWindow::StopSound(int slot) {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) {
    musicPlayer_->Unload(static_cast<DWORD>(slot));
  } else if (soundList_ != nullptr) {
    soundList_->Remove(static_cast<DWORD>(slot));
  }
  if (slot == static_cast<int>(kMusicSlot)) StopAndClose(midiDevice_);
}

void NRXCMainWindow::PlayAnthemPreview(const char* path) {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  const auto slot = static_cast<DWORD>(kSoundAnthemPreview);
  if (musicPlayer_ != nullptr) {
    // The preview runs on the music path and so follows the music volume, not the effect volume.
    if (musicPlayer_->LoadSegment(slot, path)) musicPlayer_->PlayLooped(kMusicPath, slot);
    return;
  }
  if (soundList_ == nullptr) return;
  // A file that cannot be read leaves the preview silent.
  try {
    soundList_->Add(path, slot);
  } catch (tqCError* error) {
    delete error;
    return;
  }
  soundList_->SetVolume(slot, game_->options.waveVolume);
  soundList_->Play(slot, 2);
}

bool NRXCMainWindow::IsSoundPlaying(int slot) {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) return musicPlayer_->IsPlaying(static_cast<DWORD>(slot));
  if (soundList_ != nullptr) return soundList_->IsPlaying(static_cast<DWORD>(slot));
  return false;
}

// Changes the device only, never the options. The options dialog relies on this to go back to the
// stored volumes on cancel.
void NRXCMainWindow::SetBgmVolume(int volume) {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) {
    musicPlayer_->SetVolume(kMusicPath, volume);
  } else if (soundList_ != nullptr) {
    soundList_->SetVolume(kMusicSlot, volume);
  }
}

void NRXCMainWindow::SetSeVolume(int volume) {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  if (musicPlayer_ != nullptr) {
    musicPlayer_->SetVolume(kEffectPath, volume);
  } else if (soundList_ != nullptr) {
    // Slot 0 is outside this range, so the music keeps its own volume.
    for (int slot = kFirstEffectSlot; slot <= kLastEffectSlot; ++slot) {
      soundList_->SetVolume(static_cast<DWORD>(slot), volume);
    }
  }
}

// The WM_DESTROY handler calls this with soundLock_ already held, which again needs the recursive
// mutex.
void NRXCMainWindow::CloseMciDevice() {
  std::lock_guard<std::recursive_mutex> hold(soundLock_);
  StopAndClose(midiDevice_);
}
