// A film played into a window: pictures drawn on time by a thread of their own, sound through the wave
// buffers (so it is silent on the silent and recording drivers).
#pragma once

#include <memory>
#include <string>

#include "platform/window_types.h"

namespace platform {

class MoviePlayer {
 public:
  // Null with an error naming the file when the film cannot be read.
  static std::unique_ptr<MoviePlayer> Open(const char* gamePath, std::string* error);
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  int Width() const;
  int Height() const;
  // The window the pictures go into and where in its client area (the film's size at (0, 0) until set).
  void SetWindow(HWND window);
  void SetDestination(const RECT& rect);
  // Plays from where it stood (from the start again after the end); Stop keeps the place.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Pictures drawn since the film was opened.
  int FramesShown() const;

  struct State;

 private:
  MoviePlayer() = default;
  std::shared_ptr<State> state_;
};

}  // namespace platform
