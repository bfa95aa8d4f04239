// The holder of one drawing-object handle, which it deletes when it is destroyed.
#pragma once

#include "platform/gdi_object.h"

class tqCGdiObject {
 public:
  tqCGdiObject() = default;
  // Deletes the held object when one is set.
  ~tqCGdiObject();
  tqCGdiObject(const tqCGdiObject&) = delete;
  tqCGdiObject& operator=(const tqCGdiObject&) = delete;

  HGDIOBJ GetHandle() const { return handle_; }

 protected:
  // Takes over the handle, deleting the one held before.
  void SetHandle(HGDIOBJ handle);

 private:
  HGDIOBJ handle_ = nullptr;  // null when empty
};
