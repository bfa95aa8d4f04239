// Error objects of the library, thrown by pointer: a code, an optional caption, and a Japanese message box.
#pragma once

#include <string>

#include "platform/win_types.h"

// Base error. The catcher shows it (or not) and always deletes it.
class tqCError {
 public:
  tqCError(int code, const char* caption);
  virtual ~tqCError() = default;

  // Shows a message box with the text and the caption and an OK button, modal to the owner or,
  // when none is given, to the application's main window; answers the box's result.
  virtual int Show(HWND owner, const char* text);

  int GetCode() const { return code_; }
  const std::string& GetCaption() const { return caption_; }

 protected:
  // Show's box for an error whose caption is a file's game path: the caption names the file as the player is
  // shown a path (platform::ShownPath).
  int ShowNamingFile(HWND owner, const char* text);

 private:
  std::string caption_;
  int code_;
};

// Bitmaps: 0 cannot create, 1 cannot save.
class tqCBitmapError : public tqCError {
 public:
  using tqCError::tqCError;
  int Show(HWND owner, const char* text) override;
};

// Files: 0 open (caption: the file name), 1 read, 2 write, 3 seek, 4 close, 5 and others size.
class tqCFileError : public tqCError {
 public:
  using tqCError::tqCError;
  int Show(HWND owner, const char* text) override;
};

// The graphics manager and image surfaces: the text is the caller's.
class tqCDirectDrawError : public tqCError {
 public:
  using tqCError::tqCError;
  int Show(HWND owner, const char* text) override;
};

// Sound effects: 0 no sound device, 4 no sound buffer, 5 no sound library.
class tqCDirectSoundError : public tqCError {
 public:
  using tqCError::tqCError;
  int Show(HWND owner, const char* text) override;
};

// The multimedia device: 0 cannot open (caption: the file name).
class tqCMCIError : public tqCError {
 public:
  using tqCError::tqCError;
  int Show(HWND owner, const char* text) override;
};

// A data, map, save or campaign file whose content is damaged: the caption names the file, the
// message says what is wrong and where. Thrown by every reader that checks sizes, counts and
// indexes, so that a damaged file is refused with a clear message instead of being misread.
class tqCDataFileError : public tqCError {
 public:
  tqCDataFileError(const char* fileName, const std::string& message);
  int Show(HWND owner, const char* text) override;
  const std::string& GetMessage() const { return message_; }

 private:
  std::string message_;
};

// The text a file error shows for its code (also used when a failure is logged).
const char* FileErrorText(int code);
