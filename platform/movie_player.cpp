// The film player: one decoding thread per play, waiting for each picture's time before drawing it.
#include "platform/movie_player.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gdi_bitmap.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/host_path.h"
#include "platform/movie_reader.h"
#include "platform/sound.h"
#include "platform/window_paint.h"

namespace platform {

// Plays a film on a thread of its own that decodes a picture, waits until it is due and stretches
// it into the window, while the sound comes from a wave buffer filled when the film is opened.
// Play joins the previous thread before it touches the reader or the place, then starts Run. Stop
// and the destructor join as well, so the state outlives the thread that refers to it. The window
// and rectangle may change during a play, because Draw copies both under the mutex for each
// picture.
struct MoviePlayer::State {
  std::string gamePath, hostPath;
  std::mutex mutex;
  std::condition_variable wake;
  std::unique_ptr<MovieReader> reader;
  std::shared_ptr<WaveBuffer> sound;
  HWND window = nullptr;
  RECT destination{};
  bool stopping = false;
  bool atEnd = false;
  double place = 0;  // seconds into the film where the next play goes on
  std::atomic<bool> playing{false};
  std::atomic<int> framesShown{0};
  std::thread thread;

  void Draw(const std::vector<std::uint32_t>& pixels, int width, int height) {
    HWND target;
    RECT to;
    {
      // Held only for the copy, so SetWindow, SetDestination and Join do not wait for a picture
      // being drawn.
      std::lock_guard lock(mutex);
      target = window;
      to = destination;
    }
    if (target == nullptr) return;
    HDC windowDc = GetDC(target);
    if (windowDc == nullptr) return;
    auto* picture = new Bitmap(width, height, 32, false);
    for (int y = 0; y < height; ++y) {
      std::memcpy(picture->Row(y), pixels.data() + static_cast<std::size_t>(y) * width,
                  static_cast<std::size_t>(width) * 4);
    }
    HBITMAP handle = RegisterBitmap(picture);
    HDC memory = CreateCompatibleDC(windowDc);
    HGDIOBJ previous = SelectObject(memory, handle);
    StretchBlt(windowDc, to.left, to.top, to.right - to.left, to.bottom - to.top, memory, 0, 0, width, height, SRCCOPY);
    // The first bitmap goes back before the clean-up, since GDI does not delete a bitmap that is
    // still selected into a DC.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(handle);
    ReleaseDC(target, windowDc);
    ++framesShown;
  }

  void Run(double from) {
    // The moment at which second 0 would have been shown. Resuming from 12.5 puts it 12.5 s in the
    // past, so a picture stamped 12.54 is due 40 ms from now.
    auto start = std::chrono::steady_clock::now() - std::chrono::duration<double>(from);
    std::vector<std::uint32_t> pixels;
    double seconds = 0;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
      }
      if (!reader->NextFrame(&pixels, &seconds)) {
        std::lock_guard lock(mutex);
        atEnd = true;
        break;
      }
      {
        std::unique_lock lock(mutex);
        // Returns at the due time or as soon as stopping is set. A picture already late passes at
        // once and is still drawn, so a slow decoder delays pictures but skips none.
        wake.wait_until(lock, start + std::chrono::duration<double>(seconds), [&] { return stopping; });
        if (stopping) break;
        place = seconds;
      }
      Draw(pixels, reader->Width(), reader->Height());
    }
    if (sound != nullptr && atEnd) sound->Stop();
    playing = false;
  }

  // Ends the current thread, if there is one, and clears stopping for the next play. It returns
  // only after a drawing in progress is done, and must not be called on the film thread, which
  // cannot join itself.
  void Join() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    stopping = false;
  }
};

std::unique_ptr<MoviePlayer> MoviePlayer::Open(const char* gamePath, std::string* error) {
  if (gamePath == nullptr) return nullptr;
  std::unique_ptr<MoviePlayer> player(new MoviePlayer);
  player->state_ = std::make_shared<State>();
  State& state = *player->state_;
  state.gamePath = gamePath;
  state.hostPath = HostPath(gamePath);
  state.reader = MovieReader::Open(state.hostPath, gamePath, error);
  if (state.reader == nullptr) return nullptr;
  state.destination = RECT{0, 0, state.reader->Width(), state.reader->Height()};
  // A second reader, because ReadSound runs through the whole file and would leave no pictures for
  // the first. A film without usable sound still opens and plays silently.
  if (auto soundReader = MovieReader::Open(state.hostPath, gamePath, nullptr)) {
    std::string samples = soundReader->ReadSound();
    if (!samples.empty()) {
      state.sound = WaveBuffer::FromData(MakeWaveData(2, MovieReader::kSoundRate, 16, std::move(samples)), gamePath);
    }
  }
  return player;
}

MoviePlayer::~MoviePlayer() { Stop(); }

int MoviePlayer::Width() const { return state_->reader->Width(); }
int MoviePlayer::Height() const { return state_->reader->Height(); }

void MoviePlayer::SetWindow(HWND window) {
  std::lock_guard lock(state_->mutex);
  state_->window = window;
}

void MoviePlayer::SetDestination(const RECT& rect) {
  std::lock_guard lock(state_->mutex);
  state_->destination = rect;
}

void MoviePlayer::Play() {
  State& state = *state_;
  if (state.playing) return;
  state.Join();
  if (state.atEnd) {
    // After the end the film starts again from its first picture.
    std::unique_ptr<MovieReader> fresh = MovieReader::Open(state.hostPath, state.gamePath, nullptr);
    if (fresh == nullptr) return;
    state.reader = std::move(fresh);
    state.atEnd = false;
    state.place = 0;
    if (state.sound != nullptr) state.sound->SetCurrentPosition(0);
  }
  // Set before the thread starts; set afterwards, it could overwrite the false that Run stores
  // when a very short film ends.
  state.playing = true;
  if (state.sound != nullptr) state.sound->Play(false);
  double from = state.place;
  state.thread = std::thread([&state, from] { state.Run(from); });
}

void MoviePlayer::Stop() {
  state_->Join();
  if (state_->sound != nullptr) state_->sound->Stop();
}

bool MoviePlayer::IsPlaying() const { return state_->playing; }

int MoviePlayer::FramesShown() const { return state_->framesShown; }

}  // namespace platform
