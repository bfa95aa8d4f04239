// Synchronisation objects: events, mutexes (named ones also across processes), critical sections and waits.
//
// Every waitable handle (thread, event, mutex) is closed with CloseHandle. An object lives until its last
// handle is closed and the last thread waiting on it has left, so closing a handle that another thread
// waits on is safe (that wait then ends only by its time-out); setting a closed handle fails with
// ERROR_INVALID_HANDLE and touches nothing, since handle numbers are never reused.
#pragma once

#include "platform/win_types.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;
constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;

constexpr DWORD ERROR_NOT_OWNER = 288;

// Events. The name is not shared: every call makes a new event (the program opens no event by name).
HANDLE CreateEventA(LPVOID security, BOOL manualReset, BOOL initialState, LPCSTR name);
// An auto-reset event stays set until one wait takes it; a manual-reset event releases every waiter.
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits on events, threads (signalled once ended) and mutexes (taken by the waiter). A time-out of 0
// tests without waiting; INFINITE waits for good. WaitForMultipleObjects answers the lowest index among
// the signalled handles; with waitAll it takes all of them at once or none (no handle may repeat).
DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs);

// Mutexes. Ownership is re-entrant: the owner may wait again without blocking and must release as often.
// A mutex whose owner ends without releasing it stays owned (there is no abandoned state).
// A named mutex is one object per name within the process: a second CreateMutexA answers a new handle to
// it with ERROR_ALREADY_EXISTS (its initial-owner argument then ignored) and OpenMutexA finds it.
//
// Across processes a name is also visible: the process that creates a named mutex first holds the name's
// single-instance lock (below) while the mutex lives, and another process's CreateMutexA (answering
// ERROR_ALREADY_EXISTS) or OpenMutexA (answering a handle) sees it. Ownership and waits stay within the
// process: the other process gets a mutex of its own under that name. This is what the program needs: a
// second instance and the weapon editor are recognised by the name alone.
HANDLE CreateMutexA(LPVOID security, BOOL initialOwner, LPCSTR name);
// Null with ERROR_FILE_NOT_FOUND when no mutex of that name exists here or in another process.
HANDLE OpenMutexA(DWORD access, BOOL inherit, LPCSTR name);
// FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE mutex);

// A re-entrant lock of the process. Initialise before use and delete after the last use; leaving a
// section the thread does not own does nothing.
namespace platform {
struct CriticalSectionState;
}
struct CRITICAL_SECTION {
  platform::CriticalSectionState* state;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

namespace platform {

// Critical sections the calling thread holds now, counting re-entries; the window layer can assert that
// none is held across a modal loop or a cross-thread send.
int HeldCriticalSections();

// Extension point for the window layer. While a thread is inside WaitForSingleObject or
// WaitForMultipleObjects, AlertThread for it makes that thread run the hook (outside every lock of this
// layer) and then go on waiting; an alert for a thread not waiting now is kept for its next such wait.
// The window layer installs a hook that runs the messages sent to the calling thread, and alerts a
// thread when it sends one to it. Without a hook alerts do nothing. Sleep and critical sections never
// run the hook.
using WaitHook = void (*)();
void SetWaitHook(WaitHook hook);
// FALSE when no thread of that number is alive.
BOOL AlertThread(DWORD threadId);

// The cross-process single-instance lock behind named mutexes: a lock on the file
// "halvoran-<user id>-<name>.lock" in $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp (bytes of the name other
// than letters, digits, '-' and '_' written as %XX). It is an open-file-description lock (fcntl
// F_OFD_SETLK), which the system drops when the holding process ends, however it ends; unlike flock, its
// presence can be tested without taking it. Two holders conflict even within one process.
//
// Answers a lock number (>= 0), or -1 when someone else holds it or the lock file cannot be made.
int AcquireSingleInstanceLock(const char* name);
void ReleaseSingleInstanceLock(int lock);
// Whether the name's lock is held (by another process, or by another holder in this one).
bool IsSingleInstanceLockHeld(const char* name);

}  // namespace platform
