// The window base: class registration, subclassing through the window property, virtual message dispatch and
// self-deleting window objects; the frame window whose end ends the message loop.
#pragma once

#include <cstddef>
#include <string>

#include "platform/window_manager.h"

// One message as the dispatch hands it to the message operations.
struct tqCMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;  // the window procedure's answer when the message counts as handled
};

class tqCWindow {
 public:
  tqCWindow(const char* className, tqCWindow* parent, int id);
  virtual ~tqCWindow();
  tqCWindow(const tqCWindow&) = delete;
  tqCWindow& operator=(const tqCWindow&) = delete;

  virtual BOOL Destroy();
  // Registers the class when no class of that name exists yet, creates the window and subclasses it;
  // true when a window is attached afterwards.
  virtual bool Create();
  // Every message but WM_COMMAND and WM_NOTIFY; nonzero means handled, and the record's result is then
  // the procedure's answer.
  virtual int OnMessage(tqCMessage& message);
  virtual int OnCommand(tqCMessage& message, int commandId, int code);
  virtual int OnNotify(tqCMessage& message, WPARAM wParam, LPARAM lParam);

  // Objects made with a plain new-expression delete themselves after their window's WM_DESTROY.
  static void* operator new(std::size_t size);
  static void operator delete(void* block);

  // Binds the window to the object through the window property; unless keepProcedure is set the window's
  // procedure is replaced by tqWindowProc and the old one kept for what the object does not handle.
  void Attach(HWND handle, bool keepProcedure);
  void Detach(bool keepProcedure);
  // The object of a window, or null (no window, or a window without the property).
  static tqCWindow* FromHandle(HWND handle);

  int Dispatch(tqCMessage& message);
  // Dispatch, and what the object leaves goes on to the previous procedure.
  LRESULT HandleMessage(tqCMessage& message);

  // Moves and sizes the window, fitted to the work area by the mode (see work_area.h); 1 when the position
  // had to change.
  int MoveInWorkArea(int left, int top, int moveWidth, int moveHeight, BOOL repaint, int mode);

  // The placement under the window's name in the settings file: zoomed, iconic and the normal rectangle.
  void SavePlacement(const char* name);
  // Applies a stored placement when every key is there (without size the window keeps its own size);
  // otherwise only shows or hides the window.
  void RestorePlacement(const char* name, bool withSize, bool show);

  // The window text as a number with as many fraction digits as the scale (1000, 100 or 10) has zeros;
  // any other scale means a plain whole number.
  int GetTextAsFixed(int scale) const;
  void SetTextAsFixed(int value, int scale);

  // Public, as the program sets the class description and the creation parameters before Create.
  int autoDelete;
  WNDPROC previousProc;
  HWND window;
  std::string className;
  WNDCLASSA classDescription;
  const char* title;
  DWORD style;
  DWORD exStyle;
  int x;
  int y;
  int width;
  int height;
  tqCWindow* parent;
  int id;
  int createParam;  // its address is the creation parameter of the window

 protected:
  void Init(const char* name, tqCWindow* parentObject, int childId);
};

// The window procedure of every subclassed window object.
LRESULT tqWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

class tqCControl;
// The object of the owner-drawn control a WM_DRAWITEM names; null for a menu item or a control without one.
tqCControl* OwnerDrawnControl(HWND parentWindow, LPARAM drawItem);
// The application cursor, when one is set: window and dialog procedures make it current.
HCURSOR ForcedCursor();

// A top-level window: deleting its object ends the message loop.
class tqCFrameWindow : public tqCWindow {
 public:
  explicit tqCFrameWindow(const char* className);
  ~tqCFrameWindow() override;
  int OnMessage(tqCMessage& message) override;
};

// The named mutex that serialises FromHandle; the application object makes it and closes it.
void CreateWindowMapMutex();
void CloseWindowMapMutex();

// Text of a number with scale (see tqCWindow::SetTextAsFixed) and its reading back.
std::string FormatFixed(int value, int scale);
int ParseFixed(const char* text, int scale);
