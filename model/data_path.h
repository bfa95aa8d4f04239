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

// The subfolder of a kind ("bmp\"), or "" for the program folder and unknown kinds.
const char* DataPathSubfolder(int kind);
