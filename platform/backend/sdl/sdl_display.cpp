// SDL display: events to injected input, the compositor's desktop to a streaming texture, and the window
// close turned into the program's own WM_CLOSE.
#include "platform/backend/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/message_box.h"
#include "platform/message_box_window.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace platform::sdl {
namespace {

// Shows the emulated desktop in one real window and feeds that window's input back to it.
// RunDisplay starts the program on a second thread and keeps SDL's event loop on the calling one,
// where events become injected input, close requests become WM_CLOSE, and a changed desktop is
// composed and drawn. Other threads reach the loop through SDL user events, pushed while
// displayRunning is set; icon pixels cross under iconLock, and signals through an atomic flag. The
// small helpers translate keys, buttons, cursors and positions between the two sides.
int VirtualKeyOf(SDL_Keycode key) {
  // SDL letter keycodes are lower-case ASCII while virtual keys use the capitals, so SDLK_c, 2
  // past SDLK_a, becomes 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<int>(key - SDLK_F1);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_END:
      return VK_END;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    default:
      // Zero means no virtual key; the event loop then injects no key, though text the key
      // produces can still arrive as SDL_TEXTINPUT.
      return 0;
  }
}

int ButtonOf(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return VK_RBUTTON;
  if (button == SDL_BUTTON_MIDDLE) return VK_MBUTTON;
  return VK_LBUTTON;
}

// Where the desktop sits in the real window: a whole-number scale, centred, black bars around.
struct Placement {
  int scale = 1;
  SDL_Rect target{0, 0, 0, 0};
};

Placement PlaceDesktop(int windowWidth, int windowHeight, int desktopWidth, int desktopHeight) {
  Placement placement;
  // The tighter direction decides. A 640x480 desktop in a 1920x1080 window could be 3 times as
  // wide but only 2 times as high, so the scale is 2 and the target is 1280x960 at (320, 60).
  placement.scale = std::max(1, std::min(windowWidth / desktopWidth, windowHeight / desktopHeight));
  int width = desktopWidth * placement.scale, height = desktopHeight * placement.scale;
  // When the window is smaller than the desktop the scale stays 1 and the offsets go negative, so
  // the edges are cut off evenly: 500x400 around 640x480 gives (-70, -40).
  placement.target = SDL_Rect{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
  return placement;
}

// The program's main window: the first visible top-level window without an owner, oldest first.
HWND MainWindow() {
  HWND found = nullptr;
  for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    // The walk runs from the top of the z-order down and later matches replace earlier ones, so
    // the bottom-most match is returned, or null if there is none.
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) found = window;
  }
  return found;
}

// The SDL shape that stands for a system cursor; the arrow for anything else.
SDL_SystemCursor ShapeOf(HCURSOR cursor) {
  // The IDC_ names are small integers cast to pointers, not text, so they are compared by value
  // and must not be read as strings.
  auto name = reinterpret_cast<LPCSTR>(cursor);
  if (name == IDC_IBEAM) return SDL_SYSTEM_CURSOR_IBEAM;
  if (name == IDC_WAIT) return SDL_SYSTEM_CURSOR_WAIT;
  if (name == IDC_CROSS) return SDL_SYSTEM_CURSOR_CROSSHAIR;
  if (name == IDC_SIZENWSE) return SDL_SYSTEM_CURSOR_SIZENWSE;
  if (name == IDC_SIZENESW) return SDL_SYSTEM_CURSOR_SIZENESW;
  if (name == IDC_SIZEWE) return SDL_SYSTEM_CURSOR_SIZEWE;
  if (name == IDC_SIZENS) return SDL_SYSTEM_CURSOR_SIZENS;
  if (name == IDC_SIZEALL) return SDL_SYSTEM_CURSOR_SIZEALL;
  if (name == IDC_NO) return SDL_SYSTEM_CURSOR_NO;
  if (name == IDC_HAND) return SDL_SYSTEM_CURSOR_HAND;
  if (name == IDC_APPSTARTING) return SDL_SYSTEM_CURSOR_WAITARROW;
  return SDL_SYSTEM_CURSOR_ARROW;
}

// Shows the cursor the program set last (SetCursor): a system shape, or none for a null cursor.
class CursorShapes {
 public:
  ~CursorShapes() {
    for (SDL_Cursor* made : made_) {
      if (made != nullptr) SDL_FreeCursor(made);
    }
  }
  void Show(HCURSOR cursor) {
    // Called on every pass of the loop, so an unchanged cursor costs nothing. started_ is needed
    // because shown_ begins as null: without it a first null cursor would look unchanged and the
    // pointer would stay visible.
    if (cursor == shown_ && started_) return;
    started_ = true;
    shown_ = cursor;
    if (cursor == nullptr) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_SystemCursor shape = ShapeOf(cursor);
    // A shape is created on first use and kept in its slot. If creation fails the slot stays null,
    // the previous shape remains on screen, and a later change to that shape tries again.
    SDL_Cursor*& made = made_[static_cast<std::size_t>(shape)];
    if (made == nullptr) made = SDL_CreateSystemCursor(shape);
    if (made != nullptr) SDL_SetCursor(made);
    SDL_ShowCursor(SDL_ENABLE);
  }

 private:
  std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> made_{};
  HCURSOR shown_ = nullptr;
  bool started_ = false;
};

// The user events of the display: the program has ended, or the window is to come forward.
constexpr Sint32 kProgramEnded = 0;
constexpr Sint32 kRaiseWindow = 1;
constexpr Sint32 kSetIcon = 2;

// True from the moment the window is ready until the program's thread has been joined; outside
// that span icon and raise requests push no events.
std::atomic<bool> displayRunning{false};

// The window's icon as the program gave it, taken by the display thread on its event.
std::mutex iconLock;
// Pixels of a square picture, row by row; the side is not stored but worked out from the count.
std::vector<std::uint32_t> iconPixels;
std::uint32_t iconKey = 0;

void ShowIcon(SDL_Window* window) {
  std::vector<std::uint32_t> argb;
  {
    std::lock_guard lock(iconLock);
    // Works on a copy, so the lock is not held during the SDL calls and SetDisplayIcon is not kept
    // waiting for them.
    argb = iconPixels;
    // Pixels in the key colour become fully transparent and the rest opaque: with the key
    // 0xFF00FF, 0x00FF00FF turns into 0 and 0x00336699 into 0xFF336699.
    for (std::uint32_t& pixel : argb) pixel = (pixel & 0xFFFFFF) == iconKey ? 0 : 0xFF000000u | (pixel & 0xFFFFFF);
  }
  int side = 0;
  while (static_cast<std::size_t>(side) * static_cast<std::size_t>(side) < argb.size()) ++side;
  // Counts that are not a square are refused, since the surface would read past the end: 1024
  // pixels give side 32, but 1000 also stop at 32, and 32 * 32 is not 1000.
  if (argb.empty() || static_cast<std::size_t>(side) * static_cast<std::size_t>(side) != argb.size()) return;
  // The surface borrows argb's memory, so the vector must live until SDL_FreeSurface.
  // SDL_SetWindowIcon keeps its own copy of the picture.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// SIGTERM (a log-out), SIGHUP (the terminal that started the game closed) and SIGINT close the program as its
// window's close box does. The handler only notes the signal; the display's loop, which wakes at least once a
// frame, turns it into the close. A signal ignored at the start (nohup, a job in the background) stays ignored.
constexpr int kCloseSignals[] = {SIGTERM, SIGHUP, SIGINT};
std::atomic<bool> closeSignalled{false};
// A signal handler may touch an atomic only if it is lock-free; a hidden lock could deadlock with
// the very thread the signal interrupted.
static_assert(std::atomic<bool>::is_always_lock_free);

// May run between any two instructions of any thread, so it does nothing but the store; calls that
// allocate, lock or post messages do not belong here.
extern "C" void NoteCloseSignal(int) { closeSignalled.store(true); }

// Holds the close handlers for as long as the object lives and puts the earlier ones back when it
// ends.
class CloseSignals {
 public:
  CloseSignals() {
    for (std::size_t i = 0; i < std::size(kCloseSignals); ++i) {
      struct sigaction current {};
      if (sigaction(kCloseSignals[i], nullptr, &current) != 0) continue;
      // With SA_SIGINFO set the action is stored in sa_sigaction instead, so sa_handler may be
      // compared only when that flag is clear.
      if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
      struct sigaction note {};
      note.sa_handler = NoteCloseSignal;
      sigemptyset(&note.sa_mask);
      // System calls that the signal interrupts are resumed where the system allows it, so the
      // program's own reads and writes mostly do not fail with EINTR.
      note.sa_flags = SA_RESTART;
      // Remembers which signals were really taken over, so the destructor leaves ignored and
      // failed ones alone.
      installed_[i] = sigaction(kCloseSignals[i], &note, &previous_[i]) == 0;
    }
  }
  ~CloseSignals() {
    for (std::size_t i = 0; i < std::size(kCloseSignals); ++i) {
      if (installed_[i]) sigaction(kCloseSignals[i], &previous_[i], nullptr);
    }
  }
  // A copy would restore the same handlers a second time, perhaps over newer ones.
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

 private:
  struct sigaction previous_[std::size(kCloseSignals)] = {};
  bool installed_[std::size(kCloseSignals)] = {};
};

}  // namespace

void SetDisplayIcon(const std::vector<std::uint32_t>& pixels, std::uint32_t key) {
  {
    // The pixels are stored before displayRunning is looked at. An icon set before the display
    // starts therefore waits here, and RunDisplay shows it once the window exists.
    std::lock_guard lock(iconLock);
    iconPixels = pixels;
    // Reduced to 24 bits because ShowIcon compares it with pixels masked the same way; a key with
    // high bits set would match nothing.
    iconKey = key & 0xFFFFFF;
  }
  if (!displayRunning) return;
  SDL_Event icon{};
  icon.type = SDL_USEREVENT;
  icon.user.code = kSetIcon;
  SDL_PushEvent(&icon);
}

void RaiseDisplayWindow() {
  // A request made while no display runs is dropped, not remembered. Otherwise only an event is
  // pushed, so the window itself is touched by the display thread alone.
  if (!displayRunning) return;
  SDL_Event raise{};
  raise.type = SDL_USEREVENT;
  raise.user.code = kRaiseWindow;
  SDL_PushEvent(&raise);
}

bool DisplayAvailable() {
  // Video that is already running answers the question and must not be shut down by the probe
  // below.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  // Without a display server named, SDL would fall back to drivers that show nothing (or take over the
  // console); a driver chosen in SDL_VIDEODRIVER is taken as asked.
  bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!chosen && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  // A driver that shows nothing counts only when it was asked for: SDL_VIDEODRIVER=dummy can pass,
  // while a dummy that SDL fell back to cannot.
  bool available = SDL_GetNumVideoDisplays() > 0 && (chosen || !invisible);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return available;
}

// Blocks until the program returns and gives back its exit code. If SDL, the window, the renderer
// or the texture cannot be made, the result is 1 and the program is never started.
int RunDisplay(const DisplayOptions& options, const std::function<int()>& program) {
  // SDL would take SIGINT and SIGTERM only; the display takes its close signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Declared before everything else, so the handlers are in place during start-up and are restored
  // last, on each way out.
  const CloseSignals signals;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "halvoran: the display could not start: %s\n", SDL_GetError());
    return 1;
  }
  const int desktopWidth = GetSystemMetrics(SM_CXSCREEN), desktopHeight = GetSystemMetrics(SM_CYSCREEN);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktopWidth,
                                        desktopHeight, flags);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  // Each step is skipped when the one before it failed, so a null texture stands for any of the
  // three failures and one check is enough.
  SDL_Texture* texture = renderer != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                 desktopWidth, desktopHeight)
                             : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "halvoran: the display window could not open: %s\n", SDL_GetError());
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_StartTextInput();
  InstallAudio();
  SetMessageBoxHandler(ShowMessageBoxWindow);  // boxes become windows on the desktop
  // Set before ShowIcon and before the program starts. An icon stored earlier is picked up by the
  // next line, and one stored later sends its own event, so neither is missed.
  displayRunning = true;
  ShowIcon(window);
  std::atomic<bool> finished{false};
  int exitCode = 0;
  // The lambda uses finished, exitCode and program by reference, so this function must not return
  // before the join.
  std::thread programThread([&] {
    exitCode = program();
    // Set after the exit code is stored; the event that follows ends the loop's wait at once
    // instead of at its timeout.
    finished = true;
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    wake.user.code = kProgramEnded;
    SDL_PushEvent(&wake);
  });

  Bitmap desktop(desktopWidth, desktopHeight, 32, false);
  // A start value the change count is not expected to have; together with resized it makes the
  // first pass draw.
  std::uint64_t shown = ~std::uint64_t{0};
  bool fullscreen = options.fullscreen;
  bool resized = true;
  Uint32 lastFrame = 0;
  CursorShapes cursors;
  // A close (the window's, a close signal, a log-out) that came before the program's main window showed waits for it.
  bool closePending = false;
  while (!finished) {
    SDL_Event event;
    // Sleeps for what is left of a 16 ms frame: 10 ms after the last one it waits 6. A late frame
    // gives a negative number, which is raised to 1 so the loop does not spin.
    int wait = 16 - static_cast<int>(SDL_GetTicks() - lastFrame);
    bool got = SDL_WaitEventTimeout(&event, std::max(1, wait)) != 0;
    // Empties the whole queue before drawing, so a burst of mouse moves costs one frame and not
    // one each.
    while (got) {
      int windowWidth, windowHeight;
      SDL_GetRendererOutputSize(renderer, &windowWidth, &windowHeight);
      Placement placement = PlaceDesktop(windowWidth, windowHeight, desktopWidth, desktopHeight);
      // Goes from window units to renderer pixels, then takes off the bar and the scale. With a
      // window 1000 units and 2000 pixels wide, a 640 wide desktop at scale 3 starts at pixel 40,
      // so x = 500 becomes (1000 - 40) / 3 = 320. Points in the bars are clamped to the nearest
      // desktop edge.
      auto toDesktop = [&](int x, int y, int* dx, int* dy) {
        // Window coordinates may differ from renderer pixels on high-density screens.
        int logicalWidth, logicalHeight;
        SDL_GetWindowSize(window, &logicalWidth, &logicalHeight);
        double sx = logicalWidth > 0 ? static_cast<double>(windowWidth) / logicalWidth : 1.0;
        double sy = logicalHeight > 0 ? static_cast<double>(windowHeight) / logicalHeight : 1.0;
        *dx = std::clamp(static_cast<int>((x * sx - placement.target.x) / placement.scale), 0, desktopWidth - 1);
        *dy = std::clamp(static_cast<int>((y * sy - placement.target.y) / placement.scale), 0, desktopHeight - 1);
      };
      switch (event.type) {
        case SDL_MOUSEMOTION: {
          int x, y;
          toDesktop(event.motion.x, event.motion.y, &x, &y);
          InjectMouseMove(x, y);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          int x, y;
          toDesktop(event.button.x, event.button.y, &x, &y);
          // The position goes first so that the click lands where the pointer is, even if no
          // motion event came before it.
          InjectMouseMove(x, y);
          InjectMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
          break;
        }
        case SDL_MOUSEWHEEL:
          // Windows counts one wheel notch as 120, so two notches give 240 and the other direction
          // is negative.
          InjectMouseWheel(event.wheel.y * 120);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // Alt+Enter is the display's own switch between window and full screen; this press is
          // not passed on to the program.
          if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)) {
            fullscreen = !fullscreen;
            SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            break;
          }
          int key = VirtualKeyOf(event.key.keysym.sym);
          if (key != 0) InjectKey(key, event.type == SDL_KEYDOWN);
          break;
        }
        case SDL_TEXTINPUT:
          // Text comes as UTF-8 after the keyboard layout and input method have been applied,
          // which key codes alone cannot tell.
          InjectText(event.text.text);
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            closePending = true;
          } else {
            // Other window events, such as resizing, exposing or restoring, may have spoiled what
            // is on screen, so they force a redraw even if the desktop has not changed.
            resized = true;
          }
          break;
        case SDL_QUIT:
          // SDL follows the close of its last window with SDL_QUIT. Both only set the flag, so the
          // pair handled in one drain posts a single WM_CLOSE.
          closePending = true;
          break;
        case SDL_USEREVENT:
          if (event.user.code == kRaiseWindow) {
            if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
            SDL_RaiseWindow(window);
          }
          if (event.user.code == kSetIcon) ShowIcon(window);
          break;
        default:
          break;
      }
      got = SDL_PollEvent(&event) != 0;
    }
    // Reads and clears in one step, so a signal that arrives in between is not wiped out unseen.
    if (closeSignalled.exchange(false)) closePending = true;
    if (closePending) {
      if (HWND main = MainWindow()) {
        // Posted as a message, so the program handles it on its own thread and may ask the user or
        // refuse; the loop goes on until the program really returns.
        PostMessageA(main, WM_CLOSE, 0, 0);
        closePending = false;
      }
    }
    cursors.Show(GetCursor());
    // Read before composing. A change made while the desktop is being drawn raises the count past
    // the value kept in shown, so the next pass draws again.
    std::uint64_t changes = PictureChanges();
    if (changes == shown && !resized) continue;
    // Limits drawing to about one frame per 16 ms. shown is left untouched, so the skipped change
    // is still seen as new on a later pass.
    if (SDL_GetTicks() - lastFrame < 16 && !resized) continue;
    shown = changes;
    resized = false;
    lastFrame = SDL_GetTicks();
    ComposeDesktop(desktop);
    SDL_UpdateTexture(texture, nullptr, desktop.Bits(), desktop.Stride());
    int windowWidth, windowHeight;
    // Asked again because the events just handled may have changed the window's size.
    SDL_GetRendererOutputSize(renderer, &windowWidth, &windowHeight);
    Placement placement = PlaceDesktop(windowWidth, windowHeight, desktopWidth, desktopHeight);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // The clear paints the black bars; without it, areas outside the target could keep old frames.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &placement.target);
    SDL_RenderPresent(renderer);
  }
  // The join makes exitCode final and readable here, and ends the program's use of the display
  // before the texture, renderer and window go, in the reverse order of their creation.
  programThread.join();
  displayRunning = false;
  SDL_StopTextInput();
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}

}  // namespace platform::sdl
