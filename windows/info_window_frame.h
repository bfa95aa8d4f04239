// What the game screen's floating information windows share: their pop-up tool-window frame placed at the
// list width or where it was left, and the frame messages (close request, raising, dragging, placement).
#pragma once

#include "lib/window.h"

// The private messages the main window sends every floating information window.
constexpr UINT kInfoWindowRefresh = WM_USER + 105;  // 1129: the game's data changed
constexpr UINT kInfoWindowReset = WM_USER + 106;    // 1130: a new map game or a load

// Sets the pop-up tool-window style, light-grey background and caption before the window is created.
void PrepareInfoWindow(tqCWindow& window, const char* caption);

// Sizes the made window for the client area and places it at the main window's client point (list width, 0),
// or at the place stored under its class name in "WindowInfo", inside the work area.
void PlaceInfoWindow(tqCWindow& window, int clientWidth, int clientHeight);

// Shows the placed window on top of the others.
void ShowInfoWindow(tqCWindow& window);

// The frame's messages: the close box and a right-button press post the close message to the owner instead
// of closing; a left-button press raises the window; a drag stays within the work area; the placement is
// stored on WM_DESTROY. True when the message was handled (its result set).
bool HandleInfoWindowFrame(tqCWindow& window, tqCMessage& message, UINT closeMessage);

// Posts the close message to the window's owner (the main window).
void PostInfoWindowClose(tqCWindow& window, UINT closeMessage);
