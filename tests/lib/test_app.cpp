// The one application object of the library tests and helpers for the window tests.
#include "tests/lib/test_app.h"

#include <atomic>

namespace lib_testing {

namespace {
tqCApp testApp;
}

tqCApp& App() { return testApp; }

std::string UniqueClassName(const char* stem) {
  static std::atomic<int> counter{0};
  return std::string(stem) + std::to_string(counter++);
}

}  // namespace lib_testing
