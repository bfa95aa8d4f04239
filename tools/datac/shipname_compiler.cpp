// The ship names: readable shipname.tsv (the names of each ship weapon) to the Shift-JIS CSV shipname.dat.
#include <sstream>
#include <string>

#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"

namespace datac {

void CompileShipNames(const std::string& source, const std::string& output) {
  RecordSource table(source, {"weapon", "names"});
  std::string out;
  for (const TsvTable::Row& row : table.Rows()) {
    std::string weapon = table.Number(row, "weapon", 1, 9999);
    // Names are separated by blanks; a troop takes them in this order.
    std::istringstream names(table.Table().Cell(row, "names"));
    std::string name;
    int count = 0;
    while (names >> name) {
      std::string sjis = ToSjis(name, source + ":" + std::to_string(row.line));
      if (sjis.size() > 33) table.Table().Fail(row, "ship name '" + name + "' has more than 33 bytes in Shift-JIS");
      if (sjis.find(',') != std::string::npos) table.Table().Fail(row, "ship name '" + name + "' holds a comma");
      out += CsvLine({weapon, sjis});
      ++count;
    }
    if (count == 0) table.Table().Fail(row, "no ship names");
  }
  WriteWholeFile(output, out);
}

}  // namespace datac
