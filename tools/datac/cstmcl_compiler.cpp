// The custom colours: readable cstmcl.tsv (hue and two values per entry) to the 120-byte cstmcl.dat.
#include <string>

#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"

namespace datac {
namespace {

// Fills a zeroed block of 20 entries, three 16-bit values each, and writes it once all rows have
// passed. A row's entry number decides its place, so rows may come in any order and may be
// missing.
constexpr int kEntries = 20;

// Stores the low byte first. A negative value keeps its two's complement bits: -2 becomes FE FF.
void PutInt16(std::string& bytes, std::size_t at, long value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

void CompileCustomColors(const std::string& source, const std::string& output) {
  RecordSource table(source, {"entry", "hue", "second", "third"});
  std::string bytes(kEntries * 6, '\0');
  bool seen[kEntries] = {};
  for (const TsvTable::Row& row : table.Rows()) {
    long entry = std::stol(table.Number(row, "entry", 0, kEntries - 1));
    if (seen[entry]) table.Table().Fail(row, "entry " + std::to_string(entry) + " is given twice");
    seen[entry] = true;
    // Entries not listed stay (0, 0, 0).
    std::size_t at = static_cast<std::size_t>(entry) * 6;
    // Entry 3, for example, fills bytes 18 to 23.
    PutInt16(bytes, at, std::stol(table.Number(row, "hue", 0, 359)));
    PutInt16(bytes, at + 2, std::stol(table.Number(row, "second", -32768, 32767)));
    PutInt16(bytes, at + 4, std::stol(table.Number(row, "third", -32768, 32767)));
  }
  WriteWholeFile(output, bytes);
}

}  // namespace datac
