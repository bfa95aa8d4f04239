// The multimedia device over the platform's MCI commands.
#include "lib/mci_device.h"

#include "lib/error.h"

namespace {

// Picks the flag that matches the window in the parameter block: MCI_NOTIFY makes MCI use the
// callback handle, and MCI_WAIT holds the call until the command is done.
DWORD_PTR NotifyOrWait(HWND window) { return window != nullptr ? MCI_NOTIFY : MCI_WAIT; }

}  // namespace

// Overwrites id_, so close a device that is already open first, or its number is lost.
void tqCMCIDevice::Open(const char* deviceType, const char* elementName) {
  MCI_OPEN_PARMSA open{0, 0, deviceType, elementName, nullptr};
  // The device number is 0 because none exists yet. MCI_WAIT ensures that wDeviceID is filled in
  // when the call returns.
  MCIERROR result =
      mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open));
  if (result != 0) {
    id_ = 0;
    // Thrown as a pointer, so handlers must catch a pointer.
    throw new tqCMCIError(0, elementName);
  }
  id_ = open.wDeviceID;
}

MCIERROR tqCMCIDevice::Close() { return mciSendCommandA(id_, MCI_CLOSE, MCI_WAIT, 0); }

MCIERROR tqCMCIDevice::SendCommand(UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
  return mciSendCommandA(id_, message, flags, parameters);
}

MCIERROR tqCMCIDevice::Play(HWND notifyWindow) {
  // The zero start and end are ignored without MCI_FROM and MCI_TO: play runs from the current
  // position to the end.
  MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(notifyWindow), 0, 0};
  return mciSendCommandA(id_, MCI_PLAY, NotifyOrWait(notifyWindow), reinterpret_cast<DWORD_PTR>(&play));
}

MCIERROR tqCMCIDevice::Set(DWORD timeFormat, HWND notifyWindow) {
  MCI_SET_PARMS set{reinterpret_cast<DWORD_PTR>(notifyWindow), timeFormat, 0};
  return mciSendCommandA(id_, MCI_SET, MCI_SET_TIME_FORMAT | NotifyOrWait(notifyWindow),
                         reinterpret_cast<DWORD_PTR>(&set));
}

DWORD_PTR tqCMCIDevice::GetStatus(DWORD item) {
  MCI_STATUS_PARMS status{0, 0, item, 0};
  // Waits in every case, since the answer is read from the local block straight afterwards.
  if (mciSendCommandA(id_, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)) != 0) {
    return 0;
  }
  return status.dwReturn;
}

MCIERROR tqCMCIDevice::Command(UINT message, HWND notifyWindow) {
  MCI_GENERIC_PARMS generic{reinterpret_cast<DWORD_PTR>(notifyWindow)};
  return mciSendCommandA(id_, message, NotifyOrWait(notifyWindow), reinterpret_cast<DWORD_PTR>(&generic));
}
