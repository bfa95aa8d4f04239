// The SDL audio output of the sound devices: SDL_mixer voices and music with the General MIDI bank.
#pragma once

namespace platform::sdl {

// Installs the SDL output and chooses it; without an audio device the game stays silent.
void InstallAudio();

}  // namespace platform::sdl
