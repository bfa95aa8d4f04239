// Drawing objects in the handle registry: deleting them and reading their descriptions.
#include "platform/gdi_object.h"

#include "platform/gdi_types.h"

namespace platform {
namespace {

// Connects the GDI calls to the shared handle registry. Each public call looks its handle up here
// first, and the dynamic_cast turns a handle of some other kind into null, so the calls go on only
// with real drawing objects.
GdiObject* FindGdiObject(HGDIOBJ object) { return dynamic_cast<GdiObject*>(LookupHandle(object)); }

}  // namespace

HGDIOBJ RegisterGdiObject(GdiObject* object) { return RegisterHandle(object); }

}  // namespace platform

BOOL DeleteObject(HGDIOBJ object) {
  platform::GdiObject* found = platform::FindGdiObject(object);
  // All refusals come before the release, because the next step takes the object out by its handle
  // and destroys it. Device contexts are refused by kind, whatever Deletable answers.
  if (found == nullptr || !found->Deletable() || found->Kind() == OBJ_DC || found->Kind() == OBJ_MEMDC) return FALSE;
  delete platform::ReleaseHandle(object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  const platform::GdiObject* found = platform::FindGdiObject(object);
  return found != nullptr ? found->Kind() : 0;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  const platform::GdiObject* found = platform::FindGdiObject(object);
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return found->Describe(size, buffer);
}
