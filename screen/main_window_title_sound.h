// The main window's sound as the opening window and the title screen ask for it.
#pragma once

#include "flow/opening_window.h"
#include "flow/title_dialog.h"
#include "screen/main_window.h"

// Hands the sound requests of two interfaces to the one main window, so the opening window and the
// title screen can use it without knowing its class. Each override reaches through main_, a
// reference this object does not own, so the main window must outlive it.
class KWTCMainWindowTitleSound : public KWTCTitleMusic, public KWTCOpeningHost {
 public:
  explicit KWTCMainWindowTitleSound(NRXCMainWindow& main) : main_(main) {}
  void SetBgmVolume(int volume) override { main_.SetBgmVolume(volume); }
  void SetSeVolume(int volume) override { main_.SetSeVolume(volume); }
  void PlayChime() override { main_.PlayChime(); }
  void PostPlayBgm(int musicId, bool loop) override { main_.PostPlayBgm(musicId, loop); }
  void ResumeBgm() override { main_.ResumeBgm(); }
  void StopBgm() override { main_.StopBgm(); }
  void InitSound() override { main_.InitSound(); }
  void RemoveBackgroundSound() override { main_.RemoveBackgroundSound(); }
  HWND GetHostWindow() const override { return main_.window; }

 private:
  NRXCMainWindow& main_;
};
