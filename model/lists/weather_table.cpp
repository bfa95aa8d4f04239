// The weather table of weather.dat: reading its 30 rows of percentages into the game object.
#include "model/lists/weather_table.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/text_file_reader.h"

int KWTCWeatherTable::GetPercent(int climate, int row, int column) const {
  if (climate < 0 || climate >= kClimateCount || row < 0 || row >= kWeatherRowsPerClimate || column < 0 ||
      column >= kWeatherColumns) {
    return 0;
  }
  // The climates lie one after another in the table: climate 2 with row 3 is row 2 * 5 + 3 = 13.
  return rows[climate * kWeatherRowsPerClimate + row][column];
}

void KWTCWeatherTable::Clear() { std::memset(rows, 0, sizeof rows); }

void KWTCGameState::LoadWeather() {
  std::string path;
  MakeDataPath(path, "weather.dat", kDataPathProgram);
  if (!FileExists(path.c_str())) ReportMissingDataFile("天候データ weather.dat が見つかりません。");

  // Read aside, so that a refused file leaves the table as it was.
  KWTCWeatherTable table;
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  int count = 0;
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, sizeof line);
    std::vector<char*> fields;
    SplitCsvLine(line, fields);
    if (fields[0][0] == '\0') continue;
    // Tested before the row is stored, since a count of 30 would write behind the last row. Lines
    // with an empty first field were skipped above and do not count.
    if (count == kWeatherTableRows) ThrowDataLineError(reader, "天候の行が30行を超えています");
    // The first field only marks the line as filled; the percentages are fields 1 to 5, so six
    // fields are needed.
    RequireFields(reader, fields, 1 + kWeatherColumns);
    for (int column = 0; column < kWeatherColumns; ++column) {
      int percent = std::atoi(fields[1 + column]);
      if (percent < 0 || percent > 100) {
        ThrowDataLineError(reader, "確率 " + std::to_string(percent) + " が範囲外です（0～100）");
      }
      table.rows[count][column] = static_cast<std::uint8_t>(percent);
    }
    // A row's climate and weather follow from its place among the filled lines alone: the eighth
    // one, count 7, is climate 1, row 2. Rows the file does not give stay 0.
    ++count;
  }
  weatherTable = table;
}
