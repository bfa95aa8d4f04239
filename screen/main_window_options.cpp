// The options dialog run from the game menu: the sliders heard through the main window's sound, and on
// cancel the sound devices put back to the game's volumes.
#include "flow/environment_dialog.h"
#include "model/game_state.h"
#include "screen/main_window.h"

namespace {

// The main window's music and effects, as the dialog's sliders move.
class KWTCMainWindowSound : public KWTCEnvironmentSound {
 public:
  explicit KWTCMainWindowSound(NRXCMainWindow& main) : main_(main) {}
  void SetBgmVolume(int volume) override { main_.SetBgmVolume(volume); }
  void SetSeVolume(int volume) override { main_.SetSeVolume(volume); }
  void PlayChime() override { main_.PlayChime(); }

 private:
  NRXCMainWindow& main_;
};

}  // namespace

bool NRXCMainWindow::RunEnvironmentDialog(bool& rebuildUnits) {
  const std::uint8_t playBgm = State().options.playBgm;
  KWTCMainWindowSound sound(*this);
  KWTCEnvironmentDialog dialog(this, &sound);
  dialog.DoModal();
  rebuildUnits = dialog.ColorsChanged();
  if (dialog.result != 1) {
    // The game's volumes did not change; the devices may have followed the sliders.
    SetBgmVolume(State().options.waveVolume);
    SetSeVolume(State().options.seVolume);
    return false;
  }
  if (State().options.playBgm != playBgm) {
    if (State().options.playBgm == 1) {
      ResumeBgm();
    } else {
      StopBgm();
    }
  }
  return true;
}
