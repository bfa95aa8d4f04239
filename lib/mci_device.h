// One multimedia device opened on a file by device type: background music and the opening movie.
#pragma once

#include "platform/mci.h"

class tqCMCIDevice {
 public:
  // Opens the element with the device type; a failure throws tqCMCIError code 0 captioned with the
  // element and leaves the device closed.
  void Open(const char* deviceType, const char* elementName);
  MCIERROR Close();
  MCIERROR SendCommand(UINT message, DWORD_PTR flags, DWORD_PTR parameters);
  // With a window the call returns at once and the window gets MM_MCINOTIFY; without one it returns
  // when the device has done.
  MCIERROR Play(HWND notifyWindow);
  MCIERROR Set(DWORD timeFormat, HWND notifyWindow);
  // The status item's value, 0 when the command fails.
  DWORD_PTR GetStatus(DWORD item);
  MCIERROR Command(UINT message, HWND notifyWindow);
  MCIDEVICEID GetId() const { return id_; }

 private:
  MCIDEVICEID id_ = 0;
};
