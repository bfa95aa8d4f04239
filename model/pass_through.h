// The identity service of the game model: a caller that takes a transform of an object may hand this one.
#pragma once

#include <utility>

// Answers the object itself, unchanged (the same object for an lvalue, the moved value for an rvalue).
template <typename T>
constexpr T&& PassThrough(T&& object) noexcept {
  return std::forward<T>(object);
}
