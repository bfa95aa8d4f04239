// Tooltips for the controls of one window: each control named by its window shows its own text.
#pragma once

#include "lib/window.h"
#include "platform/tooltip.h"

class tqCToolTip : public tqCWindow {
 public:
  // A tooltip window with the owner as parent; call Create to make it.
  explicit tqCToolTip(tqCWindow* owner);

  // Gives a child control of the owner a tip; the tooltip watches the control's mouse messages itself.
  LRESULT AddTool(HWND control, const char* text);

  tqCWindow* owner;
};
