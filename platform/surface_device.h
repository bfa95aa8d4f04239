// The display's surface service, what the graphics classes ask to make their surfaces: a window's screen
// (a primary surface standing for the window's area on the display), off-screen surfaces in video or
// system memory, all in the display's pixel format. Tests make it refuse on purpose.
#pragma once

#include <memory>

#include "platform/surface.h"
#include "platform/window_types.h"

namespace platform {

enum class SurfaceMemory { kVideo, kSystem };

class SurfaceDevice {
 public:
  // Null when no device can be made (see InjectSurfaceDeviceFaults).
  static std::unique_ptr<SurfaceDevice> Create(bool emulation);

  // The normal cooperative level with the window; false when refused.
  bool SetCooperativeLevel(HWND window);
  // Null when the surface cannot be made.
  std::unique_ptr<Surface> CreatePrimary();
  std::unique_ptr<Surface> CreateSurface(int width, int height, SurfaceMemory memory);
  // Binds the clipper of a primary surface to a window; false when it cannot be made.
  bool CreateClipper(HWND window);
  PixelFormat Format() const { return format_; }
  bool Emulated() const { return emulation_; }

 private:
  SurfaceDevice() = default;
  PixelFormat format_ = PixelFormat::kXrgb8888;
  bool emulation_ = false;
};

// Faults of the surface service, for tests; every field counts down or stays until changed.
struct SurfaceDeviceFaults {
  bool noDevice = false;                        // Create answers null
  bool refuseCooperation = false;               // SetCooperativeLevel answers false
  int failVideoSurfaces = 0;                    // the next n video-memory surfaces are refused
  int failSystemSurfaces = 0;                   // the next n system-memory surfaces are refused
  int failPrimaries = 0;                        // the next n primary surfaces are refused
  bool failClippers = false;                    // CreateClipper answers false
  PixelFormat format = PixelFormat::kXrgb8888;  // the display's pixel format for devices made from now on
};
void InjectSurfaceDeviceFaults(const SurfaceDeviceFaults& faults);
SurfaceDeviceFaults CurrentSurfaceDeviceFaults();

}  // namespace platform
