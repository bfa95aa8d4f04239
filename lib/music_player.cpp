// The music player over the platform's music segments.
#include "lib/music_player.h"

#include <cstdio>
#include <string>

#include "lib/file.h"
#include "platform/host_path.h"
#include "platform/message_box.h"

// Stops every segment before its object is destroyed.
KWTCDirectMusicPlayer::~KWTCDirectMusicPlayer() {
  for (Segment& segment : segments_) segment.segment->Stop();
  segments_.clear();
  paths_.clear();
}

HRESULT KWTCDirectMusicPlayer::Init(HWND) { return S_OK; }

// A new path starts at volume 0, which is full. Ids are not checked for duplicates, and lookups
// find the first.
void KWTCDirectMusicPlayer::CreateAudioPath(DWORD id) { paths_.push_back(AudioPath{id, 0}); }

void KWTCDirectMusicPlayer::SetVolume(DWORD pathId, LONG volume) {
  int index = FindAudioPath(pathId);
  if (index < 0) return;
  // Kept on the path as well, so that a segment started later takes it too; the loop reaches those
  // that last played here.
  paths_[static_cast<std::size_t>(index)].volume = volume;
  for (Segment& segment : segments_) {
    if (segment.path == index) segment.segment->SetVolume(volume);
  }
}

bool KWTCDirectMusicPlayer::LoadSegment(DWORD id, const char* fileName) {
  // Checked first so that a missing file stays silent and only a failed load brings up the message
  // box.
  if (fileName == nullptr || !FileExists(fileName)) return false;
  std::string error;
  std::unique_ptr<platform::MusicSegment> segment = platform::MusicSegment::Load(fileName, &error);
  if (segment == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "DirectMusicのDownloadに失敗しました。\n%x", static_cast<unsigned>(E_FAIL));
    MessageBoxA(nullptr, text, platform::ShownPath(fileName).c_str(), MB_OK);
    return false;
  }
  // Unload an id before loading it again: a second entry is appended behind the first, and
  // FindSegment keeps returning the older one.
  segments_.push_back(Segment{std::move(segment), id});
  return true;
}

void KWTCDirectMusicPlayer::PlayOnPath(DWORD pathId, DWORD segmentId, bool looped) {
  int path = FindAudioPath(pathId);
  int index = FindSegment(segmentId);
  if (path < 0 || index < 0) return;
  // Stored as an index into paths_, which stays valid because paths are only ever appended until
  // the destructor. Playing on another path moves the segment there.
  segments_[static_cast<std::size_t>(index)].path = path;
  platform::MusicSegment& segment = *segments_[static_cast<std::size_t>(index)].segment;
  // Set before Play so that the first sound already has the path's volume.
  segment.SetVolume(paths_[static_cast<std::size_t>(path)].volume);
  segment.Play(looped);
}

void KWTCDirectMusicPlayer::PlayOnce(DWORD pathId, DWORD segmentId) { PlayOnPath(pathId, segmentId, false); }

void KWTCDirectMusicPlayer::PlayLooped(DWORD pathId, DWORD segmentId) { PlayOnPath(pathId, segmentId, true); }

void KWTCDirectMusicPlayer::Stop(DWORD segmentId) {
  int index = FindSegment(segmentId);
  if (index >= 0) segments_[static_cast<std::size_t>(index)].segment->Stop();
}

void KWTCDirectMusicPlayer::Unload(DWORD segmentId) {
  Stop(segmentId);
  int index = FindSegment(segmentId);
  // Later segments move down by one, so an index from FindSegment must not be kept across this
  // call.
  if (index >= 0) segments_.erase(segments_.begin() + index);
}

bool KWTCDirectMusicPlayer::IsPlaying(DWORD segmentId) {
  int index = FindSegment(segmentId);
  return index >= 0 && segments_[static_cast<std::size_t>(index)].segment->IsPlaying();
}

bool KWTCDirectMusicPlayer::IsMidiFileName(const char* fileName) {
  if (fileName == nullptr) return false;
  std::string name = fileName;
  // Demands a name before the extension: "a.mid" has 5 characters and passes, ".mid" has 4 and
  // fails.
  if (name.size() <= 4) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::size_t n = name.size();
  return name[n - 4] == '.' && lower(name[n - 3]) == 'm' && lower(name[n - 2]) == 'i' && lower(name[n - 1]) == 'd';
}

// Returns the position of the first match, or -1, which callers must test before indexing.
int KWTCDirectMusicPlayer::FindSegment(DWORD id) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (segments_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int KWTCDirectMusicPlayer::FindAudioPath(DWORD id) const {
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    if (paths_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}
