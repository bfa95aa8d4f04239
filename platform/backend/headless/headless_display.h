// The headless display: the desktop composited in memory, PNG pictures of it or of one window, and the
// wait until every window thread has nothing left to do.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi_bitmap.h"
#include "platform/window_types.h"

namespace platform::headless {

// The desktop as the compositor draws it now (the desktop's size, 32-bit, top-down).
std::unique_ptr<Bitmap> Screenshot();
// One top-level window's picture (the window's whole rectangle, frame included).
std::unique_ptr<Bitmap> WindowScreenshot(HWND window);

// PNG files (host paths): written as 8-bit RGB; read into a 32-bit top-down bitmap. Errors name the file.
bool SavePng(const Bitmap& picture, const std::string& hostPath, std::string* error);
std::unique_ptr<Bitmap> LoadPng(const std::string& hostPath, std::string* error);

// Pumps the calling thread's messages and waits until every other thread that owns windows is waiting
// for messages with nothing queued, no paint due and no timer due; false after timeoutMs.
bool WaitIdle(int timeoutMs = 5000);

// The test clock (platform/clock.h): turned on for the rest of the process, moved forward by a number of
// milliseconds, or to the moment the next timer of any thread falls due (false when no timer runs).
void UseTestClock();
void AdvanceClock(unsigned milliseconds);
// Holds the test clock still (it moves only by AdvanceClock and AdvanceToNextTimer) until ReleaseClock.
void HoldClock();
void ReleaseClock();
bool AdvanceToNextTimer();

}  // namespace platform::headless
