// The anthem list of anthem.lst and the list of extra music files of the bgm\ folder.
#pragma once

// The name is longer than 4 bytes and ends in ".mid", the letters in either case.
bool IsMidiFileName(const char* name);
