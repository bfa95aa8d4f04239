// Paths of the game's data files: the program folder, a subfolder by kind, and a file name.
#pragma once

#include <string>

// Data path kinds: 0 and 1 the program folder, 2 bmp\, 3 unit\, 4 wave\, 7 map\, 8 rf\, 10 munit\,
// 11 bgm\; any other kind gives no subfolder.
enum KWTCDataPathKind {
  kDataPathProgram = 0,
  kDataPathProgramToo = 1,
  kDataPathBitmap = 2,
  kDataPathUnit = 3,
  kDataPathWave = 4,
  kDataPathMap = 7,
  kDataPathBattle = 8,
  kDataPathMapUnit = 10,
  kDataPathMusic = 11,
};

// The program folder, a separator when it lacks one, the kind's subfolder and the file name.
void MakeDataPath(std::string& path, const char* fileName, int kind);

// The name a file is written under before it is renamed over path: in the same folder and unique
// to this copy of the game, so that two copies writing one file never take each other's. One left
// behind by a killed copy is never read, and a later copy with the same process id overwrites it.
std::string MakeTemporaryPath(const char* path);

// The subfolder of a kind ("bmp\"), or "" for the program folder and unknown kinds.
const char* DataPathSubfolder(int kind);
