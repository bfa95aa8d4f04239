// The edit control that can restrict the characters typed into it.
#include "lib/edit.h"

#include "platform/sjis.h"

// Filters typed characters before the system's edit control sees them: SetAllowedChars stores the
// list, and OnMessage checks each WM_CHAR above the low control codes against it while the
// restriction is on.
tqCEdit::tqCEdit(tqCWindow* parentObject, int controlId, DWORD controlStyle)
    : tqCControl("Edit", parentObject, controlId, controlStyle) {}

void tqCEdit::SetAllowedChars(const char* text) {
  // Null lifts the restriction, while an empty text keeps it on with nothing allowed.
  restricted = text != nullptr;
  allowedChars = text != nullptr ? text : "";
}

bool tqCEdit::IsAllowedChar(const std::string& allowed, unsigned code) {
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    const auto lead = static_cast<unsigned char>(allowed[i]);
    if (IsDBCSLeadByte(lead) && i + 1 < allowed.size()) {
      const unsigned character = (lead << 8) | static_cast<unsigned char>(allowed[i + 1]);
      if (character == code) return true;
      // Skips the trail byte: with the bytes 82 4F (hex) allowed, code 824F matches, but a typed O
      // (4F) does not.
      ++i;
    } else if (lead == code) {
      return true;
    }
  }
  return false;
}

int tqCEdit::OnMessage(tqCMessage& message) {
  if (message.message == WM_CHAR && restricted && message.wParam > 19 &&
      !IsAllowedChar(allowedChars, static_cast<unsigned>(message.wParam))) {
    return 1;
  }
  return tqCControl::OnMessage(message);
}
