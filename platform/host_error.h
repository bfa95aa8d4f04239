// Translation of host (errno) failures into the Windows error codes of GetLastError.
#pragma once

#include "platform/win_types.h"

namespace platform {

// The Windows error code closest to a host errno value.
DWORD ErrorFromErrno(int hostError);

// SetLastError with the translation of a host errno value.
void SetLastErrorFromErrno(int hostError);

}  // namespace platform
