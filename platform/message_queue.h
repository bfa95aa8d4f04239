// Per-thread message queues: posting, sending, retrieval in the Windows order, timers and the paint stage.
//
// Each thread that owns windows or asks for messages has a queue. GetMessageA and PeekMessageA first run
// every message sent to the thread by other threads, then answer posted messages (FIFO), WM_QUIT once no
// posted message is left, input messages, WM_PAINT for a window with an invalid area, and last WM_TIMER.
#pragma once

#include "platform/window_types.h"

// Posting: to a window (its owner thread's queue), or with a null window to the calling thread.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Sets the calling thread's quit request; WM_QUIT comes once the posted messages are gone.
void PostQuitMessage(int exitCode);

// Sending: on the window's own thread a direct call; to another thread's window the sender blocks until
// the answer and meanwhile runs messages sent to itself. A message to a missing window, to a window
// destroyed before its turn, or whose thread ends, answers 0. A thread that never pumps keeps its
// senders waiting, as on Windows; SendMessageTimeoutA bounds the wait.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Answers 0 with ERROR_TIMEOUT when the wait ran out (a message not yet started is taken back);
// SMTO_BLOCK keeps the sender from running sent messages while it waits.
LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                            DWORD_PTR* result);
// True while the calling thread runs a message sent by another thread.
BOOL InSendMessage();

// Retrieval. A window filter takes that window's messages only, (HWND)-1 only thread messages; a range
// 0..0 takes every message. Sent messages are run whatever the filters; WM_QUIT passes every filter.
// GetMessageA answers 0 for WM_QUIT, else 1.
BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Calls the window's procedure (or the timer callback of a WM_TIMER); thread messages answer 0.
LRESULT DispatchMessageA(const MSG* message);
// Keyboard translation: WM_KEYDOWN of Backspace, Tab, Enter and Escape posts their WM_CHAR; typed text
// arrives as WM_CHAR already (see InjectText).
BOOL TranslateMessage(const MSG* message);
// Blocks until something arrives that the thread has not looked at yet; runs sent messages meanwhile.
BOOL WaitMessage();
// Time of the last message retrieved by the calling thread, on the tick clock.
LONG GetMessageTime();
// Both words: the QS_ kinds now waiting in the calling thread's queue, masked by flags.
DWORD GetQueueStatus(UINT flags);

// Timers: WM_TIMER when due and nothing else waits; a late timer gives one message, not several. The
// period restarts when the message is removed. A window's timer belongs to the window's thread; with a
// null window the id is chosen and answered. KillTimer stops the timer at once.
UINT_PTR SetTimer(HWND window, UINT_PTR timerId, UINT elapseMs, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT_PTR timerId);

// Paint state. The invalid area is a region in client coordinates; WM_PAINT comes for a visible window
// with a non-empty area when no other stage has anything.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
struct HRGN__;
BOOL InvalidateRgn(HWND window, HRGN__* region, BOOL erase);
int GetUpdateRgn(HWND window, HRGN__* region, BOOL erase);
// Sends WM_PAINT at once when the window has an invalid area.
BOOL UpdateWindow(HWND window);

namespace platform {

// Queues an input message (mouse, keyboard) for a window in the input stage of its thread's queue; a
// mouse move directly after another for the same window replaces it. For tests and the display backend.
BOOL PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The calling thread's number as the queues know it: GetCurrentThreadId.
DWORD QueueThreadId();

}  // namespace platform
