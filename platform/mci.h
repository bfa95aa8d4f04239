// The MCI subset the game uses: "sequencer" (MIDI), "waveaudio" and "mpegvideo" (films) devices opened on a
// file, played with a notification to a window, stopped, asked for their mode and closed; a film also
// answers its size and is shown in a window at a destination rectangle. Other device types are refused;
// without a type the file's extension chooses (.mid sequencer, .mpg and .mpeg mpegvideo, else waveaudio).
#pragma once

#include "platform/window_types.h"

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_STOP = 0x0808;
constexpr UINT MCI_SET = 0x080D;
constexpr UINT MCI_STATUS = 0x0814;
constexpr UINT MCI_WINDOW = 0x0841;
constexpr UINT MCI_PUT = 0x0842;
constexpr UINT MCI_WHERE = 0x0843;

constexpr MCIDEVICEID MCI_ALL_DEVICE_ID = 0xFFFF;

constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_ALIAS = 0x00000400;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
// Film devices: open with a parent window; where, put and window with their rectangles and window.
constexpr DWORD MCI_DGV_OPEN_WS = 0x00010000;
constexpr DWORD MCI_DGV_OPEN_PARENT = 0x00020000;
constexpr DWORD MCI_DGV_RECT = 0x00010000;
constexpr DWORD MCI_DGV_WHERE_SOURCE = 0x00020000;
constexpr DWORD MCI_DGV_WHERE_DESTINATION = 0x00040000;
constexpr DWORD MCI_DGV_PUT_SOURCE = 0x00020000;
constexpr DWORD MCI_DGV_PUT_DESTINATION = 0x00040000;
constexpr DWORD MCI_DGV_WINDOW_HWND = 0x00010000;
constexpr DWORD MCI_DGV_WINDOW_STATE = 0x00040000;
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;
constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;
constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;

constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

constexpr MCIERROR MCIERR_BASE = 256;
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;

struct MCI_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};

// The open block of film devices: the common block, then the window style and the parent window.
struct MCI_DGV_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
  DWORD dwStyle;
  HWND hWndParent;
};

// A rectangle as left, top, width and height (right holds the width, bottom the height).
struct MCI_DGV_RECT_PARMS {
  DWORD_PTR dwCallback;
  RECT rc;
};

struct MCI_DGV_WINDOW_PARMSA {
  DWORD_PTR dwCallback;
  HWND hWnd;
  UINT nCmdShow;
  LPCSTR lpstrText;
};

struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};

struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;
};

struct MCI_STATUS_PARMS {
  DWORD_PTR dwCallback;
  DWORD_PTR dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};

struct MCI_SET_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTimeFormat;
  DWORD dwAudio;
};

// A played device with MCI_NOTIFY posts MM_MCINOTIFY (MCI_NOTIFY_SUCCESSFUL at its end, ABORTED when
// stopped, SUPERSEDED by a new play) to the window in dwCallback, with the device id in lParam.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters);
MCIDEVICEID mciGetDeviceIDA(LPCSTR name);
BOOL mciGetErrorStringA(MCIERROR error, LPSTR buffer, UINT size);
