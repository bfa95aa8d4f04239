// The opening window and the film player: the sound set up first, the opening film centred in the work area
// when its file is there, then the game screen asked for; a click skips the film or the opening.
#include "flow/opening_window.h"

#include <cstdio>
#include <iterator>
#include <mutex>

#include "lib/app_core.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/ui/ui_messages.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

const DLGRESOURCE kEmptyPopup{{WS_POPUP, 0, 0, 0, 0, 0, 0}, "Halvoran", nullptr};
const DLGRESOURCE kMoviePlayer{{WS_POPUP, 0, 0, 0, 0, 0, 0}, "Movie", nullptr};

// These sizes serve only to centre the window; the size played is the one read from the film
// itself.
constexpr int kMovieWidth = 480;
constexpr int kMovieHeight = 320;
// CloseDevice finds the device again by this name, and MCI refuses a second open under an alias in
// use, so one film plays at a time.
constexpr const char* kMovieAlias = "visual";

}  // namespace

// Both dialog constructors call this; the once flag lets the templates be registered a single
// time.
void RegisterEmptyPopupTemplate() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    platform::RegisterDialogResource(kEmptyPopupTemplate, &kEmptyPopup);
    platform::RegisterDialogResource(kMoviePlayerTemplate, &kMoviePlayer);
  });
}

// Returns when the film has ended or was skipped. The answer is -1 only for a missing file name; a
// film that fails to open reports its error itself and still gives 0.
int PlayMovie(HWND parent, int x, int y, int width, int height, const char* file) {
  if (file == nullptr || file[0] == '\0') return -1;
  KWTCMoviePlayerDialog dialog(parent != nullptr ? tqCWindow::FromHandle(parent) : nullptr, x, y, width, height, file);
  dialog.DoModal();
  return 0;
}

KWTCMoviePlayerDialog::KWTCMoviePlayerDialog(tqCWindow* parent, int x, int y, int width, int height, const char* file)
    : tqCModalDialog(kMoviePlayerTemplate, parent, nullptr), x_(x), y_(y), width_(width), height_(height), file_(file) {
  RegisterEmptyPopupTemplate();
}

int KWTCMoviePlayerDialog::OnInitDialog() {
  // Out of sight until the film plays.
  MoveWindow(window, x_, y_, 0, 0, FALSE);
  // Posted rather than called, so that initialisation is over before the film starts or End
  // destroys the window.
  PostMessageA(window, KWTM_MovieStart, 0, 0);
  return 1;
}

void KWTCMoviePlayerDialog::ShowError(MCIERROR error) {
  // Kept for CloseDevice, which uses it to recognise a device that was opened but never played.
  lastError_ = error;
  mciGetErrorStringA(error, errorText_, sizeof errorText_);
  MessageBoxA(window, errorText_, "Error", MB_ICONERROR);
}

void KWTCMoviePlayerDialog::OpenAndPlay() {
  // deviceState_ is -1 while no film plays and 0 while one does, so a second start message does
  // nothing.
  if (deviceState_ != -1) return;
  open_ = MCI_DGV_OPEN_PARMSA{};
  open_.lpstrElementName = file_.c_str();
  open_.lpstrAlias = kMovieAlias;
  open_.hWndParent = window;
  MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS | MCI_DGV_OPEN_PARENT,
                                   reinterpret_cast<DWORD_PTR>(&open_));
  if (error != 0) {
    ShowError(error);
    mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_CLOSE, MCI_WAIT, 0);
    return;
  }
  // The film keeps its own size; the window follows it.
  MCI_DGV_RECT_PARMS where{};
  MCI_DGV_WINDOW_PARMSA display{};
  display.hWnd = window;
  MCI_DGV_RECT_PARMS put{};
  MCI_PLAY_PARMS play{};
  // MCI_NOTIFY sends MM_MCINOTIFY to this window when playing ends, which is how OnMessage learns
  // of the end.
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  // Each step runs only if the one before succeeded, so the first failure is the one shown.
  error = mciSendCommandA(open_.wDeviceID, MCI_WHERE, MCI_DGV_WHERE_SOURCE, reinterpret_cast<DWORD_PTR>(&where));
  if (error == 0) {
    // For MCI rectangles, right and bottom hold the width and height, not edges; the same holds
    // for the destination set below.
    width_ = where.rc.right;
    height_ = where.rc.bottom;
    error = mciSendCommandA(open_.wDeviceID, MCI_WINDOW, MCI_DGV_WINDOW_HWND, reinterpret_cast<DWORD_PTR>(&display));
  }
  if (error == 0) {
    put.rc = RECT{0, 0, width_, height_};
    error = mciSendCommandA(open_.wDeviceID, MCI_PUT, MCI_DGV_RECT | MCI_DGV_PUT_DESTINATION,
                            reinterpret_cast<DWORD_PTR>(&put));
  }
  if (error == 0) error = mciSendCommandA(open_.wDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
  if (error != 0) {
    // The device stays open; it is closed with the window.
    ShowError(error);
    return;
  }
  MoveWindow(window, x_, y_, width_, height_, FALSE);
  SetForegroundWindow(window);
  ShowWindow(window, SW_SHOW);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_CLIPCHILDREN);
  // Set last, after every step has succeeded: OnMessage ends the dialog if it is not 0 after the
  // start, and ignores notifications until it is.
  deviceState_ = 0;
}

// May run twice, after a playing error and again on WM_DESTROY. The state is then -1 and the alias
// is gone, so the second call closes nothing.
void KWTCMoviePlayerDialog::CloseDevice() {
  MoveWindow(window, x_, y_, 0, 0, FALSE);
  if (deviceState_ == 0) {
    const MCIDEVICEID device = mciGetDeviceIDA(kMovieAlias);
    if (device != 0) {
      // The stop is waited for, so the device is idle before it is closed.
      mciSendCommandA(device, MCI_STOP, MCI_WAIT, 0);
      mciSendCommandA(device, MCI_CLOSE, 0, 0);
    } else {
      mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_CLOSE, MCI_WAIT, 0);
    }
  } else if (lastError_ != 0 && mciGetDeviceIDA(kMovieAlias) != 0) {
    // A device opened but not played is closed all the same: the film device is always closed on return.
    mciSendCommandA(mciGetDeviceIDA(kMovieAlias), MCI_CLOSE, MCI_WAIT, 0);
  }
  deviceState_ = -1;
}

// A film played out, skipped or failed gives the same result 0. Destroy leads to WM_DESTROY, where
// the device is closed.
void KWTCMoviePlayerDialog::End() {
  result = 0;
  Destroy();
}

int KWTCMoviePlayerDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case KWTM_MovieStart:
      OpenAndPlay();
      if (deviceState_ != 0) End();
      return 1;
    case MM_MCINOTIFY:
      // lParam carries the device id, so notifications of other MCI devices are left alone.
      if (deviceState_ != 0 || static_cast<MCIDEVICEID>(message.lParam) != open_.wDeviceID) return 0;
      if (message.wParam == MCI_NOTIFY_SUCCESSFUL || message.wParam == MCI_NOTIFY_ABORTED) {
        End();
      } else if (message.wParam != MCI_NOTIFY_SUPERSEDED) {
        // A superseded notification means only that a newer request replaced it, so the film goes
        // on; what remains here is a failure.
        char text[64];
        std::snprintf(text, sizeof text, "MCI_ERROR  %i", static_cast<int>(message.wParam));
        MessageBoxA(window, text, "Error", MB_ICONERROR);
        CloseDevice();
        End();
      }
      return 1;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      End();
      return 1;
    case WM_DESTROY:
      CloseDevice();
      return 0;
    default:
      return 0;
  }
}

int KWTCMoviePlayerDialog::OnCommand(tqCMessage& message, int commandId, int code) {
  // The dialog manager turns the Enter key into IDOK, so Enter skips the film too.
  if (commandId == IDOK) {
    End();
    return 1;
  }
  return tqCModalDialog::OnCommand(message, commandId, code);
}

// The host is held as a bare pointer and used up to WM_DESTROY, so it must outlive this window.
KWTCOpeningWindow::KWTCOpeningWindow(tqCWindow* parent, KWTCOpeningHost* host)
    : tqCModelessDialog(kEmptyPopupTemplate, parent, nullptr), host_(host) {
  RegisterEmptyPopupTemplate();
}

// OnInitDialog holds its own share of this flag, so it can still read it after the object is gone.
KWTCOpeningWindow::~KWTCOpeningWindow() { *alive_ = false; }

int KWTCOpeningWindow::OnInitDialog() {
  // Comes before the film, and also when there is no film file.
  host_->InitSound();
  std::string path;
  MakeDataPath(path, "OPmove.mpg", kDataPathProgram);
  if (FileExists(path.c_str())) {
    // A 480 × 320 film centred in the work area (its origin not added); another size keeps that corner.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const std::shared_ptr<const bool> alive = alive_;
    // In a 1920 × 1040 work area the corner is (720, 360). The size is passed as 0 because
    // OpenAndPlay takes it from the film.
    PlayMovie(window, (work.right - work.left - kMovieWidth) / 2, (work.bottom - work.top - kMovieHeight) / 2, 0, 0,
              path.c_str());
    // Closed during the film, the program has destroyed this window and its object.
    if (!*alive) return 0;
    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
  // Posted, so the game screen is asked for only after this initialisation has returned.
  PostMessageA(window, KWTM_OpeningDone, 0, 0);
  return 1;
}

void KWTCOpeningWindow::PostBuildGameScreen() { PostMessageA(host_->GetHostWindow(), KWTM_BuildGameScreen, 0, 0); }

int KWTCOpeningWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case KWTM_OpeningDone:
      PostBuildGameScreen();
      return 1;
    case WM_LBUTTONDOWN:
      PostBuildGameScreen();
      return 1;
    case WM_PAINT:
      // Nothing is drawn, but the area must be marked valid or Windows would keep sending
      // WM_PAINT.
      ValidateRect(window, nullptr);
      message.result = 0;
      return 1;
    case WM_DESTROY:
      host_->RemoveBackgroundSound();
      return 0;
    default:
      return 0;
  }
}
