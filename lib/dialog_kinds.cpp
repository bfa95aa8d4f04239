// The three kinds of dialog: modal, modeless (served by the application's loop) and either by a flag.
#include "lib/dialog_kinds.h"

#include "lib/app_core.h"
#include "platform/dialog.h"

namespace {

void JoinModelessList(tqCDialog* dialog) {
  // Without an application object the dialog is simply not listed.
  if (tqCApp* app = tqCApp::GetApp()) app->AddModelessDialog(dialog);
}

void LeaveModelessList(tqCDialog* dialog) {
  if (tqCApp* app = tqCApp::GetApp()) app->RemoveModelessDialog(dialog);
}

}  // namespace

// EndDialog only marks the dialog to end; the window goes after the procedure returns. The result
// must therefore be set before this call.
BOOL tqCModalDialog::Destroy() { return EndDialog(window, result); }

tqCModelessDialog::tqCModelessDialog(int dialogTemplate, tqCWindow* parentObject, const tqCControlEntry* table)
    : tqCDialog(dialogTemplate, parentObject, table) {
  JoinModelessList(this);
}

tqCModelessDialog::~tqCModelessDialog() { LeaveModelessList(this); }

KWTCInfoDialog::KWTCInfoDialog(int dialogTemplate, tqCWindow* parentObject, int modelessFlag,
                               const tqCControlEntry* table)
    : tqCDialog(dialogTemplate, parentObject, table), modeless(modelessFlag) {
  // Only a flag of exactly 1 means modeless. Joining, leaving, Create and Destroy all test it, so
  // it must not change during the object's life.
  if (modeless == 1) JoinModelessList(this);
}

KWTCInfoDialog::~KWTCInfoDialog() {
  if (modeless == 1) LeaveModelessList(this);
}

// Modeless returns with the window open, modal only after the dialog has ended.
bool KWTCInfoDialog::Create() { return modeless == 1 ? CreateModeless() : DoModal(); }

BOOL KWTCInfoDialog::Destroy() { return modeless == 1 ? DestroyWindow(window) : EndDialog(window, result); }
