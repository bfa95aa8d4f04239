// The main window's side of the rules' pop-ups: event messages, action reports and game-end notices, run
// modally on the thread of the rule that asks for them (the game-progress thread included).
#include "screen/main_window.h"
#include "windows/action_report_popups.h"
#include "windows/event_message_dialog.h"
#include "windows/game_end_notice_dialog.h"

// Each method here builds one popup on the stack with this window as its parent and runs it
// through DoModal, so the calling rule waits until the popup closes. If IsMainWindowShown is
// false, the method returns at once and the report is dropped, not kept for later.
void NRXCMainWindow::ShowEventMessage(int kind, int first, int second) {
  if (!IsMainWindowShown()) return;
  KWTCEventMessageDialog popup(this, kind, first, second);
  popup.DoModal();
}

// The dialog's constructor takes the country before the kind, the reverse of this method's order;
// both are int, so the compiler would not notice a swap.
void NRXCMainWindow::ShowGameEndNotice(int kind, int country) {
  if (!IsMainWindowShown()) return;
  KWTCGameEndNoticeDialog notice(this, country, kind);
  notice.DoModal();
}

void NRXCMainWindow::ShowOccupationPopup(const KWTCBuilding& now, const KWTCBuilding& before) {
  if (!IsMainWindowShown()) return;
  KWTCOccupationPopup popup(this, now, before);
  popup.DoModal();
}

void NRXCMainWindow::ShowBuildingWorkPopup(const KWTCBuilding& now, const KWTCBuilding& before, bool repair,
                                           bool reinforce) {
  if (!IsMainWindowShown()) return;
  // Repair is tested first, so it wins if both flags are set; the plain work popup needs both to
  // be false.
  if (repair) {
    KWTCBuildingRepairPopup popup(this, now, before);
    popup.DoModal();
  } else if (reinforce) {
    KWTCBuildingReinforcePopup popup(this, now, before);
    popup.DoModal();
  } else {
    KWTCBuildingWorkPopup popup(this, now, before);
    popup.DoModal();
  }
}

void NRXCMainWindow::ShowBridgeWorkPopup(int category, int now, int before, bool repair, bool reinforce) {
  if (!IsMainWindowShown()) return;
  // The same precedence as for buildings, but with plain before and after numbers for the given
  // category.
  if (repair) {
    KWTCBridgeRepairPopup popup(this, category, now, before);
    popup.DoModal();
  } else if (reinforce) {
    KWTCBridgeReinforcePopup popup(this, category, now, before);
    popup.DoModal();
  } else {
    KWTCBridgeWorkPopup popup(this, category, now, before);
    popup.DoModal();
  }
}
