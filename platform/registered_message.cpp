// The table of registered message names.
#include "platform/registered_message.h"

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kFirst = 0xC000;
constexpr UINT kLast = 0xFFFF;

struct Table {
  std::mutex lock;
  std::map<std::string, UINT> numbers;
  // Wider than the numbers it gives out, so it can stop at 0x10000 to show that none is left.
  UINT next = kFirst;
};

Table& TheTable() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static auto* table = new Table;
  return *table;
}

}  // namespace

UINT RegisterWindowMessageA(LPCSTR name) {
  if (name == nullptr || *name == '\0') return 0;
  std::string key = name;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  Table& table = TheTable();
  std::lock_guard lock(table.lock);
  auto found = table.numbers.find(key);
  if (found != table.numbers.end()) return found->second;
  // Tested after the lookup, so names already registered still get their number.
  if (table.next > kLast) return 0;
  UINT number = table.next++;
  table.numbers.emplace(key, number);
  return number;
}
