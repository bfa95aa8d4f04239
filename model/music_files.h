// The music file of a music id: the fixed pieces and each camp's anthem or listed music.
#pragma once

#include <string>

// Writes into path the music file of a music id (0 title, 9-14 the fixed pieces, 1-8 the music of
// country id - 1); an id without music leaves path unchanged.
void PlayBgm(int musicId, std::string& path);
