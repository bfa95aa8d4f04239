// Drawing objects (fonts, pens, brushes, bitmaps, regions, device contexts) behind GDI handles.
#pragma once

#include "platform/win_types.h"

// Any drawing object; every specific handle type converts to it.
using HGDIOBJ = void*;

namespace platform {

// Base of every object behind a GDI handle. GDI handles share the numbers of the handle registry, so a
// GDI handle is never mistaken for a newer object once deleted.
class GdiObject : public KernelObject {
 public:
  // Copies the object's description (LOGFONTA for a font) into the buffer of the given size; answers the
  // bytes written, or with a null buffer the size of the description.
  virtual int Describe(int size, void* buffer) const = 0;
  // The GetObjectType kind.
  virtual DWORD Kind() const = 0;
  // Stock objects and bitmaps selected into a device context are not deleted.
  virtual bool Deletable() const { return !stock; }

  bool stock = false;
};

// Registers the object and answers its handle.
HGDIOBJ RegisterGdiObject(GdiObject* object);

}  // namespace platform

// Deletes the drawing object; FALSE for a null handle, one that is not a drawing object, a stock object
// or a bitmap still selected into a device context.
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// The description of a drawing object, as Describe; 0 for an unknown handle.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
