// The generals: readable general.tsv to the Shift-JIS CSV general.dat, long texts over several lines.
#include <string>
#include <vector>

#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"

namespace datac {
namespace {

// In the source, "\n" inside the battle record or the remarks starts a new line of the text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find("\\n", start);
    lines.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return lines;
    start = at + 2;
  }
}

// The game joins the lines of a text with CR LF: each line break costs two bytes of the field.
std::size_t JoinedSize(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size();
  return size + 2 * (lines.size() - 1);
}

}  // namespace

void CompileGenerals(const std::string& source, const std::string& output) {
  RecordSource table(source, {"army", "service", "name", "reading", "rank", "post", "era", "record", "remarks"});
  std::string out;
  int number = 0;
  for (const TsvTable::Row& row : table.Rows()) {
    ++number;
    std::vector<std::string> record = Lines(table.Text(row, "record", 1000));
    std::vector<std::string> remarks = Lines(table.Text(row, "remarks", 1000));
    if (JoinedSize(record) > 255) table.Table().Fail(row, "the battle record has more than 255 bytes in Shift-JIS");
    if (JoinedSize(remarks) > 255) table.Table().Fail(row, "the remarks have more than 255 bytes in Shift-JIS");
    std::string army = table.Text(row, "army", 40);
    if (army.empty()) table.Table().Fail(row, "the army is empty");
    // Columns 0-2 (number, army, service) start the record; texts 1-7 follow from column 3.
    std::vector<std::string> fields = {std::to_string(number),
                                       army,
                                       table.Text(row, "service", 40),
                                       table.Text(row, "name", 63),
                                       table.Text(row, "reading", 63),
                                       table.Text(row, "rank", 23),
                                       table.Text(row, "post", 63),
                                       table.Text(row, "era", 23),
                                       record[0]};
    if (fields[3].empty()) table.Table().Fail(row, "the name is empty");
    std::size_t lineSize = 0;
    for (const std::string& field : fields) lineSize += field.size() + 1;
    if (lineSize + remarks[0].size() > 1000) table.Table().Fail(row, "the first line is longer than the game reads");
    if (record.size() == 1) {
      fields.push_back(remarks[0]);
      out += CsvLine(fields);
    } else {
      // A battle record that ends its line runs on; the line that ends it also gives the remarks.
      out += CsvLine(fields);
      for (std::size_t i = 1; i + 1 < record.size(); ++i) out += CsvLine({record[i]});
      out += CsvLine({record.back(), remarks[0]});
    }
    // A line of a single field adds a line to the remarks.
    for (std::size_t i = 1; i < remarks.size(); ++i) out += CsvLine({remarks[i]});
  }
  WriteWholeFile(output, out);
}

}  // namespace datac
