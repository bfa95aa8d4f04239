// The surface service over the layer's surfaces, with the faults tests inject.
#include "platform/surface_device.h"

#include <mutex>

namespace platform {
namespace {

struct FaultState {
  std::mutex mutex;
  SurfaceDeviceFaults faults;
};

FaultState& Faults() {
  static FaultState* state = new FaultState;
  return *state;
}

// Counts one use of a fault counter down; true when this use fails.
bool TakeFailure(int SurfaceDeviceFaults::*counter) {
  std::lock_guard lock(Faults().mutex);
  int& left = Faults().faults.*counter;
  if (left <= 0) return false;
  --left;
  return true;
}

}  // namespace

void InjectSurfaceDeviceFaults(const SurfaceDeviceFaults& faults) {
  std::lock_guard lock(Faults().mutex);
  Faults().faults = faults;
}

SurfaceDeviceFaults CurrentSurfaceDeviceFaults() {
  std::lock_guard lock(Faults().mutex);
  return Faults().faults;
}

std::unique_ptr<SurfaceDevice> SurfaceDevice::Create(bool emulation) {
  SurfaceDeviceFaults faults = CurrentSurfaceDeviceFaults();
  if (faults.noDevice) return nullptr;
  std::unique_ptr<SurfaceDevice> device(new SurfaceDevice);
  device->format_ = faults.format;
  device->emulation_ = emulation;
  return device;
}

bool SurfaceDevice::SetCooperativeLevel(HWND) { return !CurrentSurfaceDeviceFaults().refuseCooperation; }

std::unique_ptr<Surface> SurfaceDevice::CreatePrimary() {
  if (TakeFailure(&SurfaceDeviceFaults::failPrimaries)) return nullptr;
  // The window's area of the display: presenting goes through the window, so it holds no pixels itself.
  return std::make_unique<Surface>(1, 1, format_);
}

std::unique_ptr<Surface> SurfaceDevice::CreateSurface(int width, int height, SurfaceMemory memory) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  if (TakeFailure(memory == SurfaceMemory::kVideo ? &SurfaceDeviceFaults::failVideoSurfaces
                                                  : &SurfaceDeviceFaults::failSystemSurfaces)) {
    return nullptr;
  }
  return std::make_unique<Surface>(width, height, format_);
}

bool SurfaceDevice::CreateClipper(HWND) { return !CurrentSurfaceDeviceFaults().failClippers; }

}  // namespace platform
