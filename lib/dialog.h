// Dialog objects: a dialog-template window under the window dispatch, with initialisation and data exchange.
#pragma once

#include "lib/window.h"

class tqCDialog;

// One entry of a dialog's control table: a creator that makes the control object for an item; the table
// ends with an entry whose creator is null.
struct tqCControlEntry {
  void (*creator)(tqCDialog* dialog, int itemId);
  int itemId;
};

class tqCDialog : public tqCWindow {
 public:
  tqCDialog(int templateId, tqCWindow* parent, const tqCControlEntry* table);

  // Runs the dialog from its template until it ends and keeps the value it ended with as the result; false
  // when it could not be made.
  bool DoModal();
  // Makes the dialog's window and returns at once; true when there is a window.
  bool CreateModeless();

  // Control creation, the initialisation operation and the focus rule of WM_INITDIALOG; its result is the
  // procedure's answer.
  int InitDialog();
  // Makes the objects of the table's items that have none yet; with update, loads the data afterwards.
  void CreateControls(bool update);

  // OK saves the data and ends the dialog with 1, Cancel ends it with 0.
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  virtual int OnInitDialog();
  // With save set the data goes from the controls to the object; the base marks it saved.
  virtual int UpdateData(int save);

  int saved;
  const tqCControlEntry* controlTable;
  int templateId;
  int result;
  int firstControl;
  tqCDialog* modelessLink;
};

// The dialog procedure of every dialog object. A handler counts as handled only when it answers exactly 1.
INT_PTR tqDialogProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
