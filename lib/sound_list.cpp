// The sound list in its three modes, fixed when it is made.
#include "lib/sound_list.h"

#include "lib/error.h"
#include "platform/sound_player.h"

// Keeps numbered sounds and sends each call down one of three paths picked in the constructor.
// With sound_ set, the sound buffers do the work; with sound_ null and disabled_ false, PlaySoundA
// plays the stored file names; with disabled_ set, calls return early. Add fills the list that
// Find searches, and the destructor releases what remains.
tqCSoundList::tqCSoundList(HWND window) {
  try {
    sound_ = std::make_unique<tqCDirectSound>();
    sound_->Create(window);
  } catch (tqCError* error) {
    // A missing library leaves the wave player; any other failure leaves the list silent.
    if (error->GetCode() != 5) disabled_ = true;
    sound_.reset();
    error->Show(window, nullptr);
    delete error;
  }
}

tqCSoundList::~tqCSoundList() { RemoveAll(); }

void tqCSoundList::Add(const char* fileName, DWORD id) {
  if (disabled_) return;
  if (sound_ != nullptr) sound_->LoadWave(id, fileName);
  sounds_.push_back(Entry{fileName != nullptr ? fileName : "", id});
}

void tqCSoundList::Remove(DWORD id) {
  if (disabled_) return;
  if (sound_ != nullptr) {
    sound_->RemoveBuffer(id);
  } else {
    // The wave player has no buffer per sound: this stops whatever wave is playing, whichever id
    // started it.
    PlaySoundA(nullptr, nullptr, SND_PURGE);
  }
  int index = Find(id);
  if (index >= 0) sounds_.erase(sounds_.begin() + index);
}

void tqCSoundList::RemoveAll() {
  if (disabled_) return;
  for (const Entry& entry : sounds_) {
    if (sound_ != nullptr) {
      sound_->RemoveBuffer(entry.id);
    } else {
      PlaySoundA(nullptr, nullptr, SND_PURGE);
    }
  }
  sounds_.clear();
}

void tqCSoundList::Play(DWORD id, int mode) {
  if (disabled_) return;
  if (sound_ != nullptr) {
    sound_->Play(id, mode, 0);
    return;
  }
  int index = Find(id);
  if (index < 0) return;
  const char* file = sounds_[static_cast<std::size_t>(index)].fileName.c_str();
  if (mode == 0) {
    PlaySoundA(nullptr, nullptr, SND_PURGE);
  } else if (mode == 2) {
    PlaySoundA(file, nullptr, SND_FILENAME | SND_LOOP | SND_ASYNC);
  } else {
    // Modes 1 and 3 both land here, since PlaySoundA starts a file from its beginning anyway.
    PlaySoundA(file, nullptr, SND_FILENAME | SND_ASYNC);
  }
}

bool tqCSoundList::IsPlaying(DWORD id) {
  if (disabled_ || sound_ == nullptr) return false;
  return (sound_->GetStatus(id) & platform::kSoundPlaying) != 0;
}

void tqCSoundList::SetVolume(DWORD id, LONG volume) {
  if (disabled_ || sound_ == nullptr) return;
  sound_->SetVolume(id, volume);
}

int tqCSoundList::Find(DWORD id) const {
  if (disabled_) return -1;
  // The scan runs from the front, so of two entries with the same id the one added first is found.
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    if (sounds_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}
