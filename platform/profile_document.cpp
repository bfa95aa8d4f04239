// Parsing and editing of settings-file lines: "[section]", "key=value" and lines kept as they are.
#include "platform/profile_document.h"

#include <algorithm>

#include "platform/sjis.h"

namespace platform {
namespace {

// Given to each line an edit adds, and to a last line without a line end once something follows
// it; other lines keep their own.
constexpr std::string_view kNewLineEnd = "\r\n";

// CR and LF need no test here, as the constructor has split the text at them before a line is
// trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks are single bytes that no trail byte equals, so trimming cannot cut a character.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Removes one pair only. Blanks inside the quotes survive, because Parse trims before it calls
// this.
std::string_view Unquote(std::string_view value) {
  // The length test keeps a value that is one lone quote character from matching itself at both
  // ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The first place of a single-byte character in a Shift-JIS text, skipping double-byte
// characters (whose trail byte may equal ']'), or npos.
std::size_t FindByte(std::string_view text, char wanted) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // In the bytes 83 5D 5D the first 5D is skipped as the trail byte of 83, so a search for ']'
    // answers 2. A lead byte at the very end moves i past the size, which ends the loop.
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
      ++i;
    } else if (text[i] == wanted) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b) { return SjisCompareNoCase(a, b) == 0; }

}  // namespace

ProfileDocument::ProfileDocument(std::string_view bytes) {
  // A text editor may put a UTF-8 byte-order mark before the first line: it is no part of the
  // line, and a rewrite keeps it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) {
    mark_ = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  std::size_t start = 0;
  // A line ends in CR LF, LF alone or CR alone, as Windows reads settings files (neither byte is ever
  // a trail byte of a double-byte character). Each line keeps its own ending for rewriting.
  while (start < bytes.size()) {
    std::size_t textEnd = bytes.find_first_of("\r\n", start);
    if (textEnd == std::string_view::npos) {
      // The rest has no line end. A file that does end in one leaves the loop with start at its
      // size, so no empty last line is added and Text gives back the same bytes.
      lines_.push_back(Parse(std::string(bytes.substr(start)), ""));
      break;
    }
    // CR LF counts as one ending: in "a=1", CR LF, "b=2" textEnd is 3, the length 2 and the next
    // start 5. Counted as two, it would put an empty line between the keys.
    std::size_t endingLength = bytes.substr(textEnd, 2) == "\r\n" ? 2 : 1;
    lines_.push_back(
        Parse(std::string(bytes.substr(start, textEnd - start)), std::string(bytes.substr(textEnd, endingLength))));
    start = textEnd + endingLength;
  }
}

// Each line of the document is made here, so kind, name and value stay in step with text. A line
// that is neither header nor key stays kOther: lookups pass over it and Text writes it back
// unchanged.
ProfileDocument::Line ProfileDocument::Parse(std::string text, std::string ending) {
  Line line;
  // A view into text, so name and value must be copied out of it before text is moved below.
  std::string_view content = Trim(text);
  if (!content.empty() && content.front() == '[') {
    // The search starts behind the bracket and close counts from there: for "[ab] x" it is 2 and
    // the name is "ab". What follows the closing bracket lives on in text only.
    std::size_t close = FindByte(content.substr(1), ']');
    // Without a closing bracket the line stays kOther, even if it holds an '=', and belongs to the
    // section above it.
    if (close != std::string_view::npos) {
      line.kind = Kind::kSection;
      line.name = Trim(content.substr(1, close));
    }
  } else if (!content.empty() && content.front() != ';') {
    std::size_t equals = FindByte(content, '=');
    if (equals != std::string_view::npos && !Trim(content.substr(0, equals)).empty()) {
      line.kind = Kind::kKey;
      line.name = Trim(content.substr(0, equals));
      // Only the first '=' divides the line: "a=b=c" has the name "a" and the value "b=c".
      line.value = Unquote(Trim(content.substr(equals + 1)));
    }
  }
  line.text = std::move(text);
  line.ending = std::move(ending);
  return line;
}

std::string ProfileDocument::Text() const {
  std::size_t size = mark_.size();
  for (const Line& line : lines_) size += line.text.size() + line.ending.size();
  std::string text = mark_;
  text.reserve(size);
  for (const Line& line : lines_) text.append(line.text).append(line.ending);
  return text;
}

std::size_t ProfileDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The first header wins, so a later section of the same name is not seen by Value or SetValue;
    // DeleteSection reaches it by repeating this search.
    if (lines_[i].kind == Kind::kSection && SameName(lines_[i].name, section)) return i;
  }
  return std::string::npos;
}

std::size_t ProfileDocument::SectionEnd(std::size_t header) const {
  // For a header on the last line the end equals lines_.size(), and the loops over the section's
  // lines do nothing.
  std::size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != Kind::kSection) ++end;
  return end;
}

std::optional<std::string> ProfileDocument::Value(std::string_view section, std::string_view key) const {
  std::size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    // Of duplicate keys the first one counts, and SetValue changes that same one.
    if (lines_[i].kind == Kind::kKey && SameName(lines_[i].name, key)) return lines_[i].value;
  }
  return std::nullopt;
}

std::vector<std::string> ProfileDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind == Kind::kSection) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string> ProfileDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  std::size_t header = FindSection(section);
  if (header == std::string::npos) return names;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (lines_[i].kind == Kind::kKey) names.push_back(lines_[i].name);
  }
  return names;
}

void ProfileDocument::EndLineBefore(std::size_t position) {
  // Without this, a line added after a last line "a=1" would run on in that line when the file is
  // written.
  if (position > 0 && lines_[position - 1].ending.empty()) lines_[position - 1].ending = kNewLineEnd;
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t header = FindSection(section);
  if (header == std::string::npos) {
    EndLineBefore(lines_.size());
    lines_.push_back(Parse("[" + std::string(section) + "]", std::string(kNewLineEnd)));
    lines_.push_back(Parse(std::string(key) + "=" + std::string(value), std::string(kNewLineEnd)));
    return;
  }
  // Moves below each key passed, so a new key lands after the last key but ahead of the blank
  // lines or remarks that stand before the next header.
  std::size_t insertAt = header + 1;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (lines_[i].kind != Kind::kKey) continue;
    if (SameName(lines_[i].name, key)) {
      // The key keeps its spelling in the file; the line keeps its line end.
      lines_[i] = Parse(lines_[i].name + "=" + std::string(value), lines_[i].ending);
      return;
    }
    insertAt = i + 1;
  }
  EndLineBefore(insertAt);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                Parse(std::string(key) + "=" + std::string(value), std::string(kNewLineEnd)));
}

std::vector<std::string> ProfileDocument::KeyLines(std::string_view section) const {
  std::vector<std::string> keyLines;
  std::size_t header = FindSection(section);
  if (header == std::string::npos) return keyLines;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (lines_[i].kind != Kind::kKey) continue;
    // Read from text, because value has lost its quotes and the caller is to get them back. The
    // '=' is sure to be found: Parse made the line a kKey by the same search.
    std::string_view content = Trim(lines_[i].text);
    keyLines.push_back(lines_[i].name + "=" + std::string(Trim(content.substr(FindByte(content, '=') + 1))));
  }
  return keyLines;
}

void ProfileDocument::ReplaceKeyLines(std::string_view section, const std::vector<std::string>& keyLines) {
  std::size_t header = FindSection(section);
  if (header == std::string::npos) {
    EndLineBefore(lines_.size());
    lines_.push_back(Parse("[" + std::string(section) + "]", std::string(kNewLineEnd)));
    for (const std::string& keyLine : keyLines) lines_.push_back(Parse(keyLine, std::string(kNewLineEnd)));
    return;
  }
  std::size_t end = SectionEnd(header);
  std::size_t firstKey = header + 1;
  while (firstKey < end && lines_[firstKey].kind != Kind::kKey) ++firstKey;
  // A section without keys takes the new lines directly below its header.
  if (firstKey == end) firstKey = header + 1;
  // Building a second list leaves lines_ at its size, so header, end and firstKey stay valid as
  // indexes throughout the loop.
  std::vector<Line> replaced;
  replaced.reserve(lines_.size() + keyLines.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i == firstKey) {
      if (!replaced.empty() && replaced.back().ending.empty()) replaced.back().ending = kNewLineEnd;
      for (const std::string& keyLine : keyLines) replaced.push_back(Parse(keyLine, std::string(kNewLineEnd)));
    }
    // Drops the old keys only after the new lines went in at firstKey; remarks between the old
    // keys follow the new lines in their old order.
    if (i > header && i < end && lines_[i].kind == Kind::kKey) continue;
    replaced.push_back(std::move(lines_[i]));
  }
  // Here firstKey is one past the last index, so the loop above never met it and the new lines are
  // still to be added.
  if (firstKey == lines_.size()) {
    // The section's header is the file's last line.
    if (replaced.back().ending.empty()) replaced.back().ending = kNewLineEnd;
    for (const std::string& keyLine : keyLines) replaced.push_back(Parse(keyLine, std::string(kNewLineEnd)));
  }
  lines_ = std::move(replaced);
}

void ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  std::size_t header = FindSection(section);
  if (header == std::string::npos) return;
  // The section's other lines close up in one pass.
  std::size_t end = SectionEnd(header);
  auto first = lines_.begin() + static_cast<std::ptrdiff_t>(header + 1);
  auto last = lines_.begin() + static_cast<std::ptrdiff_t>(end);
  // Duplicates of the key go too; if only the first were erased, Value would find the next one.
  lines_.erase(std::remove_if(first, last,
                              [&](const Line& line) { return line.kind == Kind::kKey && SameName(line.name, key); }),
               last);
}

void ProfileDocument::DeleteSection(std::string_view section) {
  // The search starts afresh after each erase because the indexes have shifted. Each pass removes
  // at least the header, so the loop ends.
  for (std::size_t header = FindSection(section); header != std::string::npos; header = FindSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  }
}

}  // namespace platform
