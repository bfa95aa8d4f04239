// The weather table: readable weather.tsv (six climates, five rows each) to the Shift-JIS CSV weather.dat.
#include <string>
#include <vector>

#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"

namespace datac {
namespace {

constexpr int kClimates = 6;
const char* const kTodayNames[] = {"晴れ", "曇り", "雨", "嵐", "霧"};
constexpr int kRowsPerClimate = 5;
const char* const kNextColumns[] = {"clear", "cloudy", "rain", "storm", "fog"};

}  // namespace

void CompileWeather(const std::string& source, const std::string& output) {
  RecordSource table(source, {"climate", "name", "today", "clear", "cloudy", "rain", "storm", "fog"});
  const auto& rows = table.Rows();
  if (rows.size() != kClimates * kRowsPerClimate) {
    throw SourceError(source + ": the table needs exactly 30 rows (six climates of five), not " +
                      std::to_string(rows.size()));
  }
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TsvTable::Row& row = rows[i];
    // Climate c owns rows 5c to 5c + 4, one for each of today's weathers in the game's order.
    long climate = table.Table().Number(row, "climate");
    if (climate != static_cast<long>(i / kRowsPerClimate)) {
      table.Table().Fail(row, "climate " + std::to_string(climate) + " out of order (rows go 0-5, five each)");
    }
    std::string today = table.Name(row, "today", kTodayNames, kRowsPerClimate, false);
    if (today != kTodayNames[i % kRowsPerClimate]) {
      table.Table().Fail(row, "today's weather out of order (晴れ 曇り 雨 嵐 霧)");
    }
    std::vector<std::string> fields = {table.Text(row, "name", 40) + " " + today};
    long sum = 0;
    for (const char* column : kNextColumns) {
      fields.push_back(table.Number(row, column, 0, 100));
      sum += table.Table().Number(row, column);
    }
    // What the five leave over of 100 is fair weather as well.
    if (sum > 100) table.Table().Fail(row, "the percentages add up to " + std::to_string(sum) + ", above 100");
    out += CsvLine(fields);
  }
  WriteWholeFile(output, out);
}

}  // namespace datac
