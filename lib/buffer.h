// An owned character buffer: a heap block of length + 1 bytes ending with a zero byte, or none at length 0.
#pragma once

class tqCBuffer {
 public:
  // A buffer of that length (Resize); a negative length counts as 0.
  explicit tqCBuffer(int length = 0);
  ~tqCBuffer();
  tqCBuffer(const tqCBuffer&) = delete;
  tqCBuffer& operator=(const tqCBuffer&) = delete;

  // A buffer of the text's length holding a copy of it; a null text gives length 0.
  void InitFromString(const char* text);
  // Frees the old block, then for a length above 0 allocates length + 1 bytes with a zero byte at the
  // end; the other bytes are not cleared.
  void Resize(int length);

  // The text, or an empty text when there is no block.
  const char* GetText() const { return text_ != nullptr ? text_ : ""; }
  // The block to fill in, null when the length is 0.
  char* GetBuffer() { return text_; }
  int GetLength() const { return length_; }

 private:
  int length_ = 0;
  char* text_ = nullptr;
};
