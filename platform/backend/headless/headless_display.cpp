// Headless display: compositing into memory, PNG files through libpng, and idle detection over the queues.
#include "platform/backend/headless/headless_display.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/message_queue.h"
#include "platform/window_paint.h"
#include "platform/window_state.h"

namespace platform::headless {

// Produces pictures of the in-memory desktop or of one window, moves pictures to and from PNG
// files, and lets a caller step time and wait for the program to settle. Window and queue state is
// read from windows::System() under its lock, which is let go before slower work such as composing
// or sleeping. AdvanceToNextTimer only moves the clock: a timer that has come due then counts as
// work in OthersIdle, and WaitIdle gives the threads time to handle it.
std::unique_ptr<Bitmap> Screenshot() {
  int width, height;
  {
    std::lock_guard lock(windows::System().lock);
    width = windows::System().desktopWidth;
    height = windows::System().desktopHeight;
  }
  auto desktop = std::make_unique<Bitmap>(width, height, 32, false);
  ComposeDesktop(*desktop);
  return desktop;
}

// Wraps the raw pointer, so the caller owns the copy; a null picture comes back as an empty
// pointer.
std::unique_ptr<Bitmap> WindowScreenshot(HWND window) { return std::unique_ptr<Bitmap>(CopyWindowPicture(window)); }

bool SavePng(const Bitmap& picture, const std::string& hostPath, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = PNG_FORMAT_RGB;
  // The cast comes before the products, so the buffer size is computed in size_t and not in int.
  std::vector<png_byte> rows(static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
  std::size_t at = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      std::uint32_t pixel = picture.Get(x, y);
      // Pixels are 0x00RRGGBB and the file wants R, G, B: 0x00336699 is stored as the bytes 33,
      // 66, 99.
      rows[at++] = static_cast<png_byte>(pixel >> 16);
      rows[at++] = static_cast<png_byte>(pixel >> 8);
      rows[at++] = static_cast<png_byte>(pixel);
    }
  }
  // A row stride of 0 tells libpng that the rows are packed without padding, as the loop above
  // filled them.
  if (png_image_write_to_file(&image, hostPath.c_str(), 0, rows.data(), 0, nullptr) == 0) {
    if (error != nullptr) *error = hostPath + ": " + image.message;
    return false;
  }
  return true;
}

std::unique_ptr<Bitmap> LoadPng(const std::string& hostPath, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, hostPath.c_str()) == 0) {
    if (error != nullptr) *error = hostPath + ": " + image.message;
    return nullptr;
  }
  // Checked before the bitmap is allocated. At the limit, 16384 x 16384 x 4 is 1,073,741,824
  // bytes, which still fits a signed 32-bit int.
  if (image.width > 16384 || image.height > 16384) {
    // The begun read holds libpng state that must be freed when leaving early;
    // png_image_finish_read frees it itself, whether it succeeds or fails.
    png_image_free(&image);
    if (error != nullptr) *error = hostPath + ": picture too large";
    return nullptr;
  }
  image.format = PNG_FORMAT_BGRA;  // the byte order of a 32-bit DIB
  auto picture = std::make_unique<Bitmap>(static_cast<int>(image.width), static_cast<int>(image.height), 32, false);
  if (png_image_finish_read(&image, nullptr, picture->Bits(), picture->Stride(), nullptr) == 0) {
    if (error != nullptr) *error = hostPath + ": " + image.message;
    return nullptr;
  }
  for (int y = 0; y < picture->Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(picture->Row(y));
    // Alpha is dropped, not blended: a half-transparent 0x80336699 becomes 0x00336699 with its
    // colour unchanged.
    for (int x = 0; x < picture->Width(); ++x) row[x] &= 0xFFFFFF;
  }
  return picture;
}

namespace {

// True when no thread but the caller has anything to do.
bool OthersIdle(DWORD self) {
  using namespace windows;
  std::lock_guard lock(System().lock);
  Clock::time_point now = platform::clock::Now();
  for (auto& [threadId, queue] : System().queues) {
    // The caller's own queue is skipped because WaitIdle has just pumped it, and a dead queue will
    // run nothing more.
    if (threadId == self || !queue->alive) continue;
    bool pending = !queue->sent.empty() || !queue->posted.empty() || !queue->input.empty() ||
                   !queue->rawMouse.empty() || queue->quitRequested;
    MSG paint;
    if (pending || FindPaintMessageLocked(*queue, nullptr, 0, 0, &paint)) return false;
    // A timer set for later does not count as work, so a program that is merely waiting on one is
    // idle until the clock gets there.
    if (NextTimerDueLocked(*queue, nullptr, 0, 0) <= now) return false;
    bool ownsWindows = false;
    for (auto& [number, window] : System().windows) {
      if (window->threadId == threadId) {
        ownsWindows = true;
        break;
      }
    }
    // An empty queue is not enough: a thread with windows may still be busy in a handler, so it
    // must also be inside a wait. Threads without windows are not held to this.
    if (ownsWindows && queue->waiting == 0) return false;
  }
  return true;
}

}  // namespace

void UseTestClock() { clock::UseTestClock(); }

void AdvanceClock(unsigned milliseconds) { clock::Advance(milliseconds); }

void HoldClock() { clock::Hold(); }

void ReleaseClock() { clock::Release(); }

bool AdvanceToNextTimer() {
  using namespace windows;
  // The maximum time stands for "no timer", so the smallest due time over the live queues wins and
  // an untouched value means there is nothing to advance to.
  Clock::time_point next = Clock::time_point::max();
  {
    std::lock_guard lock(System().lock);
    for (auto& [threadId, queue] : System().queues) {
      if (queue->alive) next = std::min(next, NextTimerDueLocked(*queue, nullptr, 0, 0));
    }
  }
  if (next == Clock::time_point::max()) return false;
  clock::AdvanceTo(next);
  return true;
}

bool WaitIdle(int timeoutMs) {
  DWORD self = QueueThreadId();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int quietRounds = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    MSG message;
    bool ranOwn = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // The quit was taken off the queue by the peek, so it is posted again with its exit code
        // for the caller's own message loop to find.
        PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
      ranOwn = true;
    }
    // Two quiet looks in a row, so a thread between taking a message and waiting again is not missed.
    if (!ranOwn && OthersIdle(self)) {
      if (++quietRounds >= 2) return true;
    } else {
      quietRounds = 0;
    }
    // With nothing of its own to run this thread waits as a message loop does, so that another thread waiting
    // for idleness meanwhile counts it as idle.
    std::shared_ptr<windows::ThreadQueue> queue;
    if (!ranOwn) {
      std::lock_guard lock(windows::System().lock);
      queue = windows::CurrentQueueLocked();
      queue->waiting++;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (queue != nullptr) {
      std::lock_guard lock(windows::System().lock);
      // Undoes the increment on the same queue object, which the shared pointer kept alive during
      // the sleep. Both changes are made under the lock that OthersIdle holds while it reads the
      // count.
      queue->waiting--;
    }
  }
  return false;
}

}  // namespace platform::headless
