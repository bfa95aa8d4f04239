// Plain text sources: Shift-JIS text files and the settings file template.
#include <filesystem>
#include <sstream>

#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

namespace datac {

void CompileText(const std::string& source, const std::string& output) {
  // Blank lines are kept and a last line without a newline still gets CR LF. Only a '#' in the
  // first position drops a line; an indented one is text.
  std::istringstream in(ReadWholeFile(source));
  std::string line;
  std::string out;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    out += ToSjis(line, source) + "\r\n";
  }
  WriteWholeFile(output, out);
}

void CompileSettings(const std::string& source, const std::string& output) {
  // An existing settings file is left as it is, so the template never overwrites changed settings.
  if (std::filesystem::exists(output)) return;
  CompileText(source, output);
}

}  // namespace datac
