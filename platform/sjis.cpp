// Shift-JIS helpers over glibc iconv (code page 932), and character-safe cuts and case folding.
#include "platform/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

BOOL IsDBCSLeadByte(BYTE value) {
  return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC) ? TRUE : FALSE;
}

namespace platform {
namespace {

// "CP932" is the only iconv name with the Windows table: "SHIFT_JIS" turns '\' into a yen sign
// and has no ～, ① or 髙.
constexpr const char* kCodePage = "CP932";

// One conversion direction over a descriptor it does not own.
class Converter {
 public:
  explicit Converter(iconv_t descriptor) : descriptor_(descriptor) {}

  bool Usable() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the text; an unconvertible piece becomes the replacement (skipping skipLength(rest)
  // bytes), or makes the whole conversion fail when strict.
  template <typename SkipLength>
  std::optional<std::string> Convert(std::string_view text, bool strict, SkipLength skipLength,
                                     std::string_view replacement) {
    std::string out;
    if (!Usable()) return strict ? std::nullopt : std::optional<std::string>(std::string(text.size(), '?'));
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char chunk[256];
    while (inLeft > 0) {
      char* outPos = chunk;
      std::size_t outLeft = sizeof chunk;
      std::size_t result = iconv(descriptor_, &in, &inLeft, &outPos, &outLeft);
      out.append(chunk, outPos - chunk);
      if (result != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      if (strict) return std::nullopt;
      // EILSEQ or EINVAL (a character cut off at the end): one replacement for the bad piece.
      std::size_t skip = std::min(inLeft, skipLength(std::string_view(in, inLeft)));
      out.append(replacement);
      in += skip;
      inLeft -= skip;
      iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t descriptor_;
};

// An iconv descriptor is not thread-safe, so each thread keeps its own pair. They are plain
// values: code that runs while the thread ends (destructors of statics at process exit, which run
// after the thread's own objects are gone) finds them closed and opens one for the call.
constexpr std::size_t kToUtf8 = 0;
constexpr std::size_t kFromUtf8 = 1;
struct ThreadDescriptors {
  iconv_t open[2] = {reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1)};
  bool closed = false;
};
thread_local ThreadDescriptors threadDescriptors;

struct ThreadDescriptorsCloser {
  ~ThreadDescriptorsCloser() {
    for (iconv_t& descriptor : threadDescriptors.open) {
      if (descriptor != reinterpret_cast<iconv_t>(-1)) iconv_close(descriptor);
      descriptor = reinterpret_cast<iconv_t>(-1);
    }
    threadDescriptors.closed = true;
  }
};

iconv_t OpenDescriptor(std::size_t direction) {
  return direction == kToUtf8 ? iconv_open("UTF-8", kCodePage) : iconv_open(kCodePage, "UTF-8");
}

// Runs the conversion with this thread's descriptor of the direction.
template <typename SkipLength>
std::optional<std::string> ConvertText(std::size_t direction, std::string_view text, bool strict, SkipLength skipLength,
                                       std::string_view replacement = "?") {
  if (threadDescriptors.closed) {
    iconv_t once = OpenDescriptor(direction);
    std::optional<std::string> out = Converter(once).Convert(text, strict, skipLength, replacement);
    if (once != reinterpret_cast<iconv_t>(-1)) iconv_close(once);
    return out;
  }
  thread_local ThreadDescriptorsCloser closer;
  iconv_t& descriptor = threadDescriptors.open[direction];
  if (descriptor == reinterpret_cast<iconv_t>(-1)) descriptor = OpenDescriptor(direction);
  return Converter(descriptor).Convert(text, strict, skipLength, replacement);
}

// Bytes of one bad Shift-JIS character: a lead byte takes its trail byte with it when there is one.
std::size_t SjisSkip(std::string_view rest) {
  if (rest.size() >= 2 && IsDBCSLeadByte(static_cast<BYTE>(rest[0]))) {
    BYTE trail = static_cast<BYTE>(rest[1]);
    if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) return 2;
  }
  return 1;
}

// Bytes of one UTF-8 character (a stray byte counts alone).
std::size_t Utf8Skip(std::string_view rest) {
  BYTE first = static_cast<BYTE>(rest[0]);
  std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  if (length > rest.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<BYTE>(rest[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string SjisToUtf8(std::string_view sjis) { return *ConvertText(kToUtf8, sjis, false, SjisSkip); }

std::string Utf8ToSjis(std::string_view utf8) { return *ConvertText(kFromUtf8, utf8, false, Utf8Skip); }

std::string Utf8ToSjis(std::string_view utf8, std::string_view replacement) {
  return *ConvertText(kFromUtf8, utf8, false, Utf8Skip, replacement);
}

bool IsValidSjis(std::string_view sjis) {
  std::optional<std::string> utf8 = ConvertText(kToUtf8, sjis, true, SjisSkip);
  if (!utf8) return false;
  std::optional<std::string> back = ConvertText(kFromUtf8, *utf8, true, Utf8Skip);
  return back && *back == sjis;
}

std::size_t SjisCutLength(std::string_view sjis, std::size_t maxBytes) {
  std::size_t limit = std::min(maxBytes, sjis.size());
  std::size_t length = 0;
  while (length < limit) {
    if (IsDBCSLeadByte(static_cast<BYTE>(sjis[length]))) {
      // A lead byte without its trail byte (cut by the limit or by the end of the text) is left out.
      if (length + 2 > limit) break;
      length += 2;
    } else {
      length += 1;
    }
  }
  return length;
}

void CopySjisField(char* field, std::size_t size, std::string_view text) {
  if (field == nullptr || size == 0) return;
  std::size_t length = SjisCutLength(text, size - 1);
  if (length > 0) std::memcpy(field, text.data(), length);
  std::memset(field + length, 0, size - length);
}

std::string SjisToLowerAscii(std::string_view sjis) {
  std::string out(sjis);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(out[i]))) {
      ++i;  // the trail byte may look like an ASCII letter
    } else {
      out[i] = FoldAscii(out[i]);
    }
  }
  return out;
}

int SjisCompareNoCase(std::string_view a, std::string_view b) {
  bool trailA = false;
  bool trailB = false;
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    BYTE byteA = static_cast<BYTE>(trailA ? a[i] : FoldAscii(a[i]));
    BYTE byteB = static_cast<BYTE>(trailB ? b[i] : FoldAscii(b[i]));
    if (byteA != byteB) return byteA < byteB ? -1 : 1;
    trailA = !trailA && IsDBCSLeadByte(static_cast<BYTE>(a[i]));
    trailB = !trailB && IsDBCSLeadByte(static_cast<BYTE>(b[i]));
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace platform
