// Dialog objects: initialisation, the control table, OK and Cancel, and the dialog procedure.
#include "lib/dialog.h"

#include "lib/app_core.h"
#include "lib/control.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_input.h"

// Makes no window. DoModal or CreateModeless passes this object through the creation parameter,
// and tqDialogProc attaches it on WM_INITDIALOG.
tqCDialog::tqCDialog(int dialogTemplate, tqCWindow* parentObject, const tqCControlEntry* table)
    : tqCWindow(nullptr, parentObject, 0),
      saved(0),
      controlTable(table),
      templateId(dialogTemplate),
      result(0),
      firstControl(0),
      modelessLink(nullptr) {}

bool tqCDialog::DoModal() {
  HWND owner = parent != nullptr ? parent->window : nullptr;
  // A self-deleting dialog is gone once its window is, so only a dialog that never got a window, or one
  // that outlives it, keeps the value.
  const bool selfDeleting = autoDelete != 0;
  const INT_PTR value = DialogBoxParamA(tqCApp::GetInstance(), MAKEINTRESOURCEA(static_cast<WORD>(templateId)), owner,
                                        tqDialogProc, reinterpret_cast<LPARAM>(this));
  // The local flag is tested because the object may be gone by now. After a successful run, a
  // caller must not touch a self-deleting dialog.
  if (!selfDeleting || value == -1) result = static_cast<int>(value);
  return value != -1;
}

bool tqCDialog::CreateModeless() {
  HWND owner = parent != nullptr ? parent->window : nullptr;
  // WM_INITDIALOG is sent during this call, so InitDialog has already run when it returns.
  return CreateDialogParamA(tqCApp::GetInstance(), MAKEINTRESOURCEA(static_cast<WORD>(templateId)), owner, tqDialogProc,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

// The order matters: control objects come first so that OnInitDialog can use them, and the data is
// loaded last so that the controls show what OnInitDialog prepared.
int tqCDialog::InitDialog() {
  saved = 0;
  firstControl = 0;
  CreateControls(false);
  // Kept in a local because the object itself may no longer exist after OnInitDialog.
  HWND handle = window;
  int answer = OnInitDialog();
  // A dialog destroyed during its own initialisation (the program closed meanwhile) is left alone: a
  // self-deleting one is gone with its window.
  if (!IsWindow(handle)) return answer;
  if (firstControl != 0) {
    HWND item = GetDlgItem(window, firstControl);
    if (item != nullptr && tqCWindow::FromHandle(item) != nullptr) {
      SetFocus(item);
      answer = 1;
    }
  }
  UpdateData(0);
  return answer;
}

void tqCDialog::CreateControls(bool update) {
  if (controlTable == nullptr) return;
  firstControl = 0;
  for (const tqCControlEntry* entry = controlTable; entry->creator != nullptr; ++entry) {
    HWND item = GetDlgItem(window, entry->itemId);
    if (item == nullptr) continue;
    // The first table entry whose item exists in the window, even if that item already has an
    // object.
    if (firstControl == 0) firstControl = entry->itemId;
    // Items that have an object are passed over, so a repeated call makes no second one.
    if (tqCWindow::FromHandle(item) == nullptr) entry->creator(this, entry->itemId);
  }
  if (update) UpdateData(0);
}

int tqCDialog::OnCommand(tqCMessage&, int commandId, int) {
  switch (commandId) {
    case IDOK:
      // The data is saved while the controls still exist, and the result is set before Destroy
      // because the modal kinds hand it to EndDialog.
      UpdateData(1);
      result = 1;
      Destroy();
      return 1;
    case IDCANCEL:
      result = 0;
      Destroy();
      return 1;
    default:
      return 0;
  }
}

int tqCDialog::OnInitDialog() { return 0; }

int tqCDialog::UpdateData(int save) {
  // Only a save value of exactly 1 sets the mark; InitDialog clears it for each run.
  if (save == 1) saved = 1;
  return 1;
}

namespace {

// Messages whose handled answer is the procedure's own result rather than the dialog's message result.
bool AnswersDirectly(UINT message) {
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
         message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_QUERYDRAGICON;
}

}  // namespace

INT_PTR tqDialogProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<tqCDialog*>(lParam);
    if (dialog == nullptr) return 0;
    dialog->Attach(handle, true);
    return dialog->InitDialog();
  }
  tqCWindow* object = tqCWindow::FromHandle(handle);
  // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object yet and are left
  // to the default handling.
  if (object == nullptr) return 0;
  tqCMessage record{message, wParam, lParam, 0};
  if (message == WM_DESTROY) {
    // The handlers run while the object is still attached. The answer is kept in a local because
    // the object may be deleted before the return.
    const int answer = object->Dispatch(record);
    if (object->autoDelete != 0) {
      delete object;
    } else {
      object->Detach(true);
    }
    return answer;
  }
  // Owner drawing goes straight to the control's object and does not reach the dialog's Dispatch.
  if (message == WM_DRAWITEM) {
    tqCControl* control = OwnerDrawnControl(handle, lParam);
    if (control == nullptr) return 0;
    control->DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return 1;
  }
  // A forced cursor ends WM_SETCURSOR here, whereas a mouse move sets it and still goes on to
  // Dispatch.
  if (message == WM_SETCURSOR) {
    if (HCURSOR cursor = ForcedCursor()) {
      SetCursor(cursor);
      return 1;
    }
  } else if (message == WM_MOUSEMOVE) {
    if (HCURSOR cursor = ForcedCursor()) SetCursor(cursor);
  } else if ((message == WM_QUERYNEWPALETTE || message == WM_PALETTECHANGED) && tqCApp::GetPaletteMode() != 0) {
    RealizePaletteAndRepaint(handle);
  }
  if (object->Dispatch(record) != 1) return 0;
  if (AnswersDirectly(message)) return record.result;
  // Stored just before returning, since a nested message to the same dialog could overwrite the
  // value.
  SetWindowLongA(handle, DWL_MSGRESULT, record.result);
  return 1;
}
