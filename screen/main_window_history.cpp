// The main window's history request: the history navigation dialog for the game date.
#include <vector>

#include "model/game_state.h"
#include "model/turns/game_progress.h"
#include "screen/main_window.h"
#include "windows/history_dialog.h"

void NRXCMainWindow::ShowHistoryDialog() {
  // The request comes for a date with texts; one that has none any more opens nothing.
  std::vector<const char*> texts;
  if (State().progress != nullptr) {
    const KWTCGameDate& date = State().progress->date;
    State().history.TextsForDate(date.year * 10000 + date.month * 100 + date.day, texts);
  }
  if (texts.empty()) return;
  KWTCHistoryDialog dialog(this, 0, 0);
  dialog.DoModal();
}
