// The registry of live kernel objects behind HANDLE values, and CloseHandle.
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/win_types.h"

namespace platform {
namespace {

// Handle numbers grow by 4 from 0x100; they are never reused, so a stale handle cannot reach a newer
// object, and none equals INVALID_HANDLE_VALUE, null or a system colour brush (colour index + 1).
struct HandleRegistry {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, KernelObject*> objects;
  std::uintptr_t nextNumber = 0x100;
};

HandleRegistry& Registry() {
  static HandleRegistry* registry = new HandleRegistry;  // outlives every static destructor
  return *registry;
}

std::uintptr_t NumberOf(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

HANDLE RegisterHandle(KernelObject* object) {
  if (object == nullptr) return nullptr;
  HandleRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  std::uintptr_t number = registry.nextNumber;
  registry.nextNumber += 4;
  registry.objects.emplace(number, object);
  return reinterpret_cast<HANDLE>(number);
}

KernelObject* LookupHandle(HANDLE handle) {
  HandleRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.objects.find(NumberOf(handle));
  return found == registry.objects.end() ? nullptr : found->second;
}

KernelObject* ReleaseHandle(HANDLE handle) {
  HandleRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.objects.find(NumberOf(handle));
  if (found == registry.objects.end()) return nullptr;
  KernelObject* object = found->second;
  registry.objects.erase(found);
  return object;
}

}  // namespace platform

BOOL CloseHandle(HANDLE handle) {
  platform::KernelObject* object = platform::ReleaseHandle(handle);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete object;  // outside the registry lock: a destructor may use handles itself
  return TRUE;
}
