// An owned character buffer: a heap block of length + 1 bytes ending with a zero byte, or none at length 0.
#include "lib/buffer.h"

#include <cstring>

tqCBuffer::tqCBuffer(int length) { Resize(length); }

tqCBuffer::~tqCBuffer() { delete[] text_; }

void tqCBuffer::InitFromString(const char* text) {
  int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  Resize(length);
  if (length > 0) std::memcpy(text_, text, static_cast<std::size_t>(length));
}

void tqCBuffer::Resize(int length) {
  delete[] text_;
  text_ = nullptr;
  length_ = length > 0 ? length : 0;
  if (length_ == 0) return;
  text_ = new char[static_cast<std::size_t>(length_) + 1];
  text_[length_] = '\0';
}
