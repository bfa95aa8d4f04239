// The opening at start-up: the window that sets the sound up, plays the opening film when it is there and
// then asks the main window to build the game screen; and the film player that plays one film file.
#pragma once

#include <memory>
#include <string>

#include "lib/dialog_kinds.h"
#include "platform/mci.h"

// The empty pop-up template of the opening window and the title screen.
constexpr int kEmptyPopupTemplate = 101;
// The film player's template.
constexpr int kMoviePlayerTemplate = 148;
void RegisterEmptyPopupTemplate();

// The opening window to itself when the opening is over; the film player to itself once it shows.
constexpr UINT KWTM_OpeningDone = WM_USER + 105;  // 1129
constexpr UINT KWTM_MovieStart = WM_USER + 2105;  // 3129

// What the opening window asks of the main window: the sound set up before anything plays, the background
// music slot stopped and removed when the opening goes, and the game screen built.
class KWTCOpeningHost {
 public:
  virtual ~KWTCOpeningHost() = default;
  virtual void InitSound() = 0;
  virtual void RemoveBackgroundSound() = 0;
  virtual HWND GetHostWindow() const = 0;
};

// Plays the film modally in a window of its own size at (x, y) over the parent; a click, a right click or
// Enter ends it. −1 without a file name, else 0 when it has ended.
int PlayMovie(HWND parent, int x, int y, int width, int height, const char* file);

class KWTCMoviePlayerDialog : public tqCModalDialog {
 public:
  KWTCMoviePlayerDialog(tqCWindow* parent, int x, int y, int width, int height, const char* file);
  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  // −1 while no film device is open, 0 while it plays.
  int DeviceState() const { return deviceState_; }

 private:
  void OpenAndPlay();
  void ShowError(MCIERROR error);
  void CloseDevice();
  void End();

  int x_;
  int y_;
  int width_;
  int height_;
  std::string file_;
  MCI_DGV_OPEN_PARMSA open_{};
  int deviceState_ = -1;
  MCIERROR lastError_ = 0;
  char errorText_[1024] = {};
};

class KWTCOpeningWindow : public tqCModelessDialog {
 public:
  KWTCOpeningWindow(tqCWindow* parent, KWTCOpeningHost* host);
  ~KWTCOpeningWindow() override;
  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  // False once the object has gone: the program closed during the film destroys the window, and with it this
  // self-deleting object, while the film's modal loop still runs inside the window's creation.
  std::shared_ptr<const bool> Alive() const { return alive_; }

 private:
  void PostBuildGameScreen();
  KWTCOpeningHost* host_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
