// The holder of one drawing-object handle, which it deletes when it is destroyed.
#include "lib/gdi_object.h"

tqCGdiObject::~tqCGdiObject() { SetHandle(nullptr); }

void tqCGdiObject::SetHandle(HGDIOBJ handle) {
  if (handle_ != nullptr && handle_ != handle) DeleteObject(handle_);
  handle_ = handle;
}
