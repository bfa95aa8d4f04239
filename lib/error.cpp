// Error objects of the library and the message boxes they show.
#include "lib/error.h"

#include "lib/app_core.h"
#include "platform/host_path.h"
#include "platform/message_box.h"

// Turns an error's code and caption into a message box. Each Show override picks its text, mostly
// from the code, and hands it to the base Show or to ShowNamingFile, which first converts a
// caption holding a game path; both end in ShowBox. A null caption is stored as empty text, so
// GetCaption can be used without a check.
tqCError::tqCError(int code, const char* caption) : caption_(caption != nullptr ? caption : ""), code_(code) {}

namespace {

int ShowBox(HWND owner, const char* text, const std::string& caption) {
  if (owner == nullptr) owner = tqCApp::GetMainWindowHandle();
  return MessageBoxA(owner, text != nullptr ? text : "", caption.c_str(), MB_OK);
}

}  // namespace

int tqCError::Show(HWND owner, const char* text) { return ShowBox(owner, text, caption_); }

int tqCError::ShowNamingFile(HWND owner, const char* text) {
  return ShowBox(owner, text, platform::ShownPath(caption_));
}

int tqCBitmapError::Show(HWND owner, const char* /*text*/) {
  switch (GetCode()) {
    case 0:
      return tqCError::Show(owner, "ビットマップの作成に失敗しました");
    case 1:
      return tqCError::Show(owner, "ビットマップの保存に失敗しました");
    default:
      return tqCError::Show(owner, "");
  }
}

// Code 5, which tqCFile::GetSize throws, has no text of its own here and gets the general one.
const char* FileErrorText(int code) {
  switch (code) {
    case 0:
      return "ファイルのオープンに失敗しました";
    case 1:
      return "ファイルの読み込みに失敗しました";
    case 2:
      return "ファイルの書き込みに失敗しました";
    case 3:
      return "ファイルのシークに失敗しました";
    case 4:
      return "ファイルのクローズに失敗しました";
    default:
      return "ファイルエラーが発生しました";
  }
}

int tqCFileError::Show(HWND owner, const char* /*text*/) { return ShowNamingFile(owner, FileErrorText(GetCode())); }

int tqCDirectDrawError::Show(HWND owner, const char* text) { return tqCError::Show(owner, text); }

int tqCDirectSoundError::Show(HWND owner, const char* /*text*/) {
  if (GetCode() == 0) {
    return tqCError::Show(owner, "DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません");
  }
  return tqCError::Show(owner, "DirectSoundでエラーが発生しました");
}

int tqCMCIError::Show(HWND owner, const char* /*text*/) {
  if (GetCode() == 0) return ShowNamingFile(owner, "マルチメディアデバイスをオープンできませんでした");
  return ShowNamingFile(owner, "マルチメディアデバイスにエラーが発生しました");
}

// The code is 0 for these errors whatever happened; the message alone tells what went wrong.
tqCDataFileError::tqCDataFileError(const char* fileName, const std::string& message)
    : tqCError(0, fileName), message_(message) {}

int tqCDataFileError::Show(HWND owner, const char* /*text*/) {
  // The path stands in the text as well as in the caption. The joined string has to live until the
  // box is closed, which it does because MessageBoxA returns after the player's answer.
  std::string text = platform::ShownPath(GetCaption()) + "\n" + message_;
  return ShowNamingFile(owner, text.c_str());
}
