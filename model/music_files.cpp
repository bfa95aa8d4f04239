// The music file of a music id: the fixed pieces by name, a camp's music by its anthem or the music list.
#include "model/music_files.h"

#include "model/country.h"
#include "model/data_path.h"
#include "model/game_state.h"

namespace {

// Music bytes from this value on name an entry of the music list of the bgm\ folder.
constexpr int kFirstListedMusic = 50;

// The music of country 0-7 by its music byte: an anthem of the anthem list, or an entry of the
// music list. A byte naming an entry that the list no longer has (the bgm\ folder lost the file)
// leaves the path as it was, like an id without music.
void PlayCountryMusic(int country, std::string& path) {
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  const KWTCCountry* record = game->FindCountry(country);
  if (record == nullptr) return;
  const int music = record->anthem;
  std::string file;
  if (music < kFirstListedMusic) {
    game->GetAnthemFile(music, file);
  } else {
    const auto entry = static_cast<std::size_t>(music - kFirstListedMusic);
    if (entry >= game->musicPaths.size()) return;
    file = game->musicPaths[entry];
  }
  // Both forms already hold their folder below the program folder.
  MakeDataPath(path, file.c_str(), kDataPathProgram);
}

}  // namespace

void PlayBgm(int musicId, std::string& path) {
  const char* file = nullptr;
  int kind = kDataPathWave;
  switch (musicId) {
    case 0:
      file = "title.wav";
      break;
    case 9:
      file = "jw.wav";
      break;
    case 10:
      file = "ending.wav";
      break;
    case 11:
      file = "usa.wav";
      kind = kDataPathMusic;
      break;
    case 12:
      file = "START.wav";
      break;
    case 13:
      file = "Operation.wav";
      break;
    case 14:
      file = "End.wav";
      break;
    default:
      if (musicId >= 1 && musicId <= kCountryCount) PlayCountryMusic(musicId - 1, path);
      return;
  }
  MakeDataPath(path, file, kind);
}
