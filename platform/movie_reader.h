// Films read through FFmpeg: the pictures one by one as XRGB pixels, and the whole sound track as PCM.
// A damaged or foreign file gives an error naming it, never a crash: sizes are checked and pictures of
// the wrong size are scaled to the film's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MovieReader {
 public:
  // The film at a host path; null with an error ("name: reason") when it cannot be read.
  static std::unique_ptr<MovieReader> Open(const std::string& hostPath, const std::string& name, std::string* error);
  ~MovieReader();
  MovieReader(const MovieReader&) = delete;
  MovieReader& operator=(const MovieReader&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  double FramesPerSecond() const { return framesPerSecond_; }

  // The next picture as Width × Height pixels 0x00RRGGBB, top row first, with its time from the start in
  // seconds. False at the end of the film or when nothing more can be decoded.
  bool NextFrame(std::vector<std::uint32_t>* pixels, double* seconds);
  // The whole sound track from the current place on as 16-bit stereo samples at kSoundRate (empty when the
  // film has none). Reads the file to its end, so a reader gives either pictures or sound.
  std::string ReadSound();
  static constexpr int kSoundRate = 22050;

  struct Streams;

 private:
  MovieReader() = default;
  std::unique_ptr<Streams> streams_;
  int width_ = 0, height_ = 0;
  double framesPerSecond_ = 25;
  int frameCount_ = 0;
};

}  // namespace platform
