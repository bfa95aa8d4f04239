// The history: readable history.tsv (a date and a text per line) to the Shift-JIS CSV history.dat.
#include <cstdio>
#include <string>

#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"

namespace datac {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

void CompileHistory(const std::string& source, const std::string& output) {
  RecordSource table(source, {"date", "text"});
  std::string out;
  long lastKey = 0;
  for (const TsvTable::Row& row : table.Rows()) {
    // Dates are written YYYY-MM-DD.
    std::string date = table.Table().Cell(row, "date");
    int year = 0;
    int month = 0;
    int day = 0;
    char rest = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3 || month < 1 ||
        month > 12 || day < 1 || day > DaysInMonth(year, month) || year < 1 || year > 9999) {
      table.Table().Fail(row, "'" + date + "' is not a date YYYY-MM-DD");
    }
    long key = year * 10000L + month * 100L + day;
    // The game finds a date's texts by walking forward, so dates must never go back.
    if (key < lastKey) table.Table().Fail(row, "dates must be in order: " + date + " comes after a later date");
    lastKey = key;
    std::string text = table.Text(row, "text", 1000);
    if (text.empty()) table.Table().Fail(row, "the text is empty");
    out += CsvLine({std::to_string(year), std::to_string(month * 100 + day), text});
  }
  WriteWholeFile(output, out);
}

}  // namespace datac
