// The think's pacing: the pauses that keep a main window responsive while the computer plays, and the mouse button
// that lengthens them. Headless runs and tests take no time.
#pragma once

#include <atomic>
#include <cstdint>

class KWTCThinkPacing {
 public:
  virtual ~KWTCThinkPacing() = default;
  // Pauses the think for the milliseconds.
  virtual void Pause(int milliseconds) = 0;
  // The left mouse button is held (the user asks for a slower think).
  virtual bool IsButtonHeld() = 0;
};

// With a main window: real sleeps and the screen's mouse state. Without one (headless, autoplay): no
// pauses and no button.
KWTCThinkPacing& GetDefaultThinkPacing();
// No pauses and no button, whatever windows exist: for runs played at full speed (autoplay).
KWTCThinkPacing& GetInstantThinkPacing();
// The pacing the think uses; null restores the default (tests count the pauses instead of sleeping).
KWTCThinkPacing& GetThinkPacing();
void SetThinkPacing(KWTCThinkPacing* pacing);

// Set when the pacing saw a left-button press that the think-progress window's stop button has not
// looked at yet (both read the one pressed-since-last-call state, which a look clears).
std::atomic<std::uint8_t>& ThinkLeftButtonSeen();
