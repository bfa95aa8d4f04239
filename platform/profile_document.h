// The lines of a settings file held in memory: lookups of sections and keys, and edits that keep
// every other line as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileDocument {
 public:
  explicit ProfileDocument(std::string_view bytes);

  // The file's bytes after the edits.
  std::string Text() const;

  // The value of a key (blanks and matching quotes removed), or nothing when the section or key
  // is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  // The keys of a section in file order; empty when the section is missing.
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Replaces the key's value in its line, or adds the key after the section's last key, or adds
  // the section at the end of the file.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // The key lines of a section as "key=value", the value as stored (blanks around it dropped).
  std::vector<std::string> KeyLines(std::string_view section) const;
  // Puts the given "key=value" lines in place of every key line of the section, where its first
  // key stood (other lines stay), or adds the section at the end of the file.
  void ReplaceKeyLines(std::string_view section, const std::vector<std::string>& keyLines);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n", or empty for a last line without one
    Kind kind = Kind::kOther;
    std::string name;  // of the section or key
    std::string value;
  };

  static Line Parse(std::string text, std::string ending);
  // The first section of that name (its header line), or npos.
  std::size_t FindSection(std::string_view section) const;
  // The line after the last line of the section whose header is at index header.
  std::size_t SectionEnd(std::size_t header) const;
  // Gives the line before index position a line end, so a line can be inserted there.
  void EndLineBefore(std::size_t position);

  std::string mark_;  // a byte-order mark before the first line, kept as it was
  std::vector<Line> lines_;
};

}  // namespace platform
