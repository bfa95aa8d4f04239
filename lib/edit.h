// The edit control that can restrict the characters typed into it.
#pragma once

#include <string>

#include "lib/control.h"

class tqCEdit : public tqCControl {
 public:
  tqCEdit(tqCWindow* parent, int id, DWORD controlStyle);

  // Only characters of the text can be typed from now on (the program allows "0123456789").
  void SetAllowedChars(const char* text);
  // A typed character outside the allowed ones never reaches the edit; control codes always do.
  int OnMessage(tqCMessage& message) override;

  // Whether the character (one byte, or lead and trail byte as one number) is among the allowed ones,
  // comparing whole Shift-JIS characters so that a trail byte never matches a single-byte character.
  static bool IsAllowedChar(const std::string& allowed, unsigned code);

  bool restricted = false;
  std::string allowedChars;
};
