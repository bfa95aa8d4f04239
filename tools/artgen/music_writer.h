// Turns arranged scores into sound (a wave file through the synthesiser) and into standard MIDI files.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/score.h"

namespace artgen {

std::vector<float> RenderScore(const Song& song, const Score& score);

// A format-1 MIDI file: a tempo track and one track per part, General MIDI instruments, drums on channel 10.
void WriteMidi(const std::string& path, const Song& song, const Score& score);

}  // namespace artgen
