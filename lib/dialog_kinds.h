// The three kinds of dialog: modal, modeless (served by the application's loop) and either by a flag.
#pragma once

#include "lib/dialog.h"

class tqCModalDialog : public tqCDialog {
 public:
  tqCModalDialog(int templateId, tqCWindow* parent, const tqCControlEntry* table)
      : tqCDialog(templateId, parent, table) {}
  ~tqCModalDialog() override = default;
  // Runs the dialog until it ends; false when it could not be made.
  bool Create() override { return DoModal(); }
  // Ends the modal run with the stored result.
  BOOL Destroy() override;
};

class tqCModelessDialog : public tqCDialog {
 public:
  // Joins the application's modeless list before its window exists.
  tqCModelessDialog(int templateId, tqCWindow* parent, const tqCControlEntry* table);
  ~tqCModelessDialog() override;
  bool Create() override { return CreateModeless(); }
};

class KWTCInfoDialog : public tqCDialog {
 public:
  KWTCInfoDialog(int templateId, tqCWindow* parent, int modelessFlag, const tqCControlEntry* table);
  ~KWTCInfoDialog() override;
  bool Create() override;
  BOOL Destroy() override;

  int modeless;
};
