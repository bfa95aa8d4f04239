// Threads as kernel objects: starting, ending, their numbers and exit codes, and Sleep.
//
// A thread's handle is waitable and becomes signalled, for good, when the thread has ended. Closing the
// handle does not stop the thread. Stack sizes are not honoured: every thread gets the system's default
// stack, which is larger than the program ever asks for.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD STILL_ACTIVE = 259;

// Starts a thread at once; the flags must be 0 (no suspended start). Null with ERROR_NOT_ENOUGH_MEMORY
// when the system refuses a thread, ERROR_INVALID_PARAMETER for other flags.
HANDLE CreateThread(LPVOID security, std::size_t stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    DWORD* threadId);

// The C library's variant: answers the handle as a number, 0 on failure.
std::uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned (*start)(void* parameter), void* parameter,
                              unsigned flags, unsigned* threadId);
// Ends the calling thread with the exit code, unwinding its stack (destructors run; a catch (...) on the
// way must rethrow). Only for threads started by CreateThread or _beginthreadex; on any other thread it
// ends the thread with pthread_exit.
[[noreturn]] void _endthreadex(unsigned exitCode);
[[noreturn]] void ExitThread(DWORD exitCode);

// A number of the calling thread, never 0, unique among the process's threads for the process's life.
DWORD GetCurrentThreadId();
// The number of the running process, the same for all its threads.
DWORD GetCurrentProcessId();
// STILL_ACTIVE while the thread runs, then the code it ended with.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// On the test clock (platform/clock.h) the clock jumps to the waking time after a millisecond of real sleep.
void Sleep(DWORD milliseconds);

// Ends the process at once with the exit code: no destructor of statics and no exit handler runs.
[[noreturn]] void ExitProcess(UINT exitCode);

namespace platform {

// The threads started by CreateThread or _beginthreadex that have not ended yet.
int LiveThreads();

}  // namespace platform
