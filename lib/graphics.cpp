// The graphics manager: its screen and image lists and the operations on them.
#include "lib/graphics.h"

#include "lib/window.h"

// Owns the drawing device, the screens and the images, and passes drawing requests on to them.
// Pictures are added under an id and copied to a screen or to one another with the Blt methods; a
// screen is then shown through Present. The screen number that many methods take is ignored, as
// they work on FirstScreen. Drawing calls that find no such image or screen do nothing, and answer
// -1, null or zero sizes where they have a result.
tqCGraphics::tqCGraphics(tqCWindow* window, bool /*exclusive*/, bool emulation)
    : window_(window), emulation_(emulation) {
  device_ = platform::SurfaceDevice::Create(emulation);
  // Having no device is accepted here and leaves a null pointer, which is passed on to screens and
  // images; a device that refuses the window is an error.
  if (device_ != nullptr && !device_->SetCooperativeLevel(window != nullptr ? window->window : nullptr)) {
    throw new tqCDirectDrawError(0, nullptr);
  }
}

tqCGraphics::~tqCGraphics() { ReleaseAll(); }

tqCScreen* tqCGraphics::GetScreens(int) { return FirstScreen(); }

void tqCGraphics::ReleaseAll() {
  // Screens and images go before the device they were created with.
  screens_.clear();
  for (auto& image : images_) image->Release();
  images_.clear();
  device_.reset();
}

void tqCGraphics::CreateScreen(tqCWindow* window, DWORD id, int width, int height, int backWidth, int backHeight) {
  auto screen = std::make_unique<tqCScreen>();
  try {
    screen->Create(device_.get(), window, id, width, height, backWidth, backHeight);
  } catch (tqCError* error) {
    delete error;
    // The second attempt works without a device. ReleaseAll also drops the screens and images
    // added so far and resets device_, so images added later are created with a null device too.
    // An error from the second attempt reaches the caller.
    ReleaseAll();
    screen = std::make_unique<tqCScreen>();
    screen->Create(nullptr, window, id, width, height, backWidth, backHeight);
  }
  screens_.push_back(std::move(screen));
}

void tqCGraphics::AddBlankImage(DWORD id, int width, int height) {
  auto image = std::make_unique<tqCImage>();
  image->CreateBlank(device_.get(), id, width, height);
  // Added once creation has succeeded, so an error thrown by CreateBlank leaves the list as it
  // was.
  images_.push_back(std::move(image));
}

void tqCGraphics::AddBlankImageWithKey(DWORD id, int width, int height, COLORREF key) {
  auto image = std::make_unique<tqCImage>();
  image->CreateBlank(device_.get(), id, width, height);
  image->SetColorKey(key);
  images_.push_back(std::move(image));
}

void tqCGraphics::AddImage(const char* fileName, DWORD id) {
  auto image = std::make_unique<tqCImage>();
  image->LoadFile(device_.get(), fileName, id);
  images_.push_back(std::move(image));
}

void tqCGraphics::AddImageWithKey(const char* fileName, DWORD id, COLORREF key) {
  auto image = std::make_unique<tqCImage>();
  image->LoadFileWithKey(device_.get(), fileName, id, key);
  images_.push_back(std::move(image));
}

int tqCGraphics::RemoveImage(DWORD id) {
  int index = FindImage(id);
  if (index < 0) return -1;
  images_[static_cast<std::size_t>(index)]->Release();
  images_.erase(images_.begin() + index);
  return 0;
}

// With a repeated id the image added first is found; removing it uncovers the next one.
int tqCGraphics::FindImage(DWORD id) const {
  for (std::size_t i = 0; i < images_.size(); ++i) {
    if (images_[i]->GetId() == id) return static_cast<int>(i);
  }
  return -1;
}

// The list keeps ownership. The pointer stays good while other images are added, but not after
// RemoveImage for this id or ReleaseAll.
tqCImage* tqCGraphics::GetImage(DWORD id) const {
  int index = FindImage(id);
  return index < 0 ? nullptr : images_[static_cast<std::size_t>(index)].get();
}

int tqCGraphics::BltImage(int, POINT at, DWORD id, const RECT& sourceRect, DWORD flags) {
  tqCImage* image = GetImage(id);
  tqCScreen* screen = FirstScreen();
  if (image == nullptr || screen == nullptr) return -1;
  return screen->BltImage(at, *image, sourceRect, flags);
}

void tqCGraphics::BltImageToImage(DWORD destinationId, POINT at, DWORD sourceId, const RECT& sourceRect, DWORD flags) {
  tqCImage* destination = GetImage(destinationId);
  tqCImage* source = GetImage(sourceId);
  if (destination == nullptr || source == nullptr) return;
  destination->BltFrom(at, *source, sourceRect, flags);
}

int tqCGraphics::BltScreenToImage(int, POINT at, DWORD id, const RECT& sourceRect, DWORD flags) {
  tqCImage* image = GetImage(id);
  tqCScreen* screen = FirstScreen();
  if (image == nullptr || screen == nullptr) return -1;
  return screen->BltToImage(at, *image, sourceRect, flags);
}

void tqCGraphics::Present(int) {
  if (tqCScreen* screen = FirstScreen()) {
    screen->Present(screen->ScreenRect(), RECT{0, 0, screen->GetWidth(), screen->GetHeight()});
  }
}

void tqCGraphics::PresentRect(int, const RECT& sourceRect) {
  if (tqCScreen* screen = FirstScreen()) screen->Present(screen->ScreenRect(), sourceRect);
}

void tqCGraphics::GetScreenSize(int, int& width, int& height) const {
  tqCScreen* screen = FirstScreen();
  width = screen != nullptr ? screen->GetWidth() : 0;
  height = screen != nullptr ? screen->GetHeight() : 0;
}

HDC tqCGraphics::GetDC(int) {
  tqCScreen* screen = FirstScreen();
  return screen != nullptr ? screen->GetDC() : nullptr;
}

void tqCGraphics::ReleaseDC(int, HDC dc) {
  if (tqCScreen* screen = FirstScreen()) screen->ReleaseDC(dc);
}

HDC tqCGraphics::GetImageDC(DWORD id) {
  tqCImage* image = GetImage(id);
  return image != nullptr ? image->GetDC() : nullptr;
}

int tqCGraphics::ReleaseImageDC(DWORD id, HDC dc) {
  tqCImage* image = GetImage(id);
  if (image == nullptr) return -1;
  image->ReleaseDC(dc);
  return 0;
}

void tqCGraphics::SetScreenPosition(int x, int y) {
  tqCScreen* screen = FirstScreen();
  if (screen == nullptr) return;
  // A reference to the screen's own rectangle, so the next Present uses the new place. The size is
  // kept: 10, 10, 650, 490 moved to 0, 0 becomes 0, 0, 640, 480.
  RECT& rect = screen->ScreenRect();
  rect = RECT{x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
}

void tqCGraphics::SetScreenSize(int width, int height) {
  tqCScreen* screen = FirstScreen();
  if (screen == nullptr) return;
  RECT& rect = screen->ScreenRect();
  // The left top corner stays and the far edges are set from it: with left at 10, a width of 640
  // gives a right edge of 650.
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
}
