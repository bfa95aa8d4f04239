// The data compiler's commands: each turns one readable source into one file of the program folder.
#pragma once

#include <string>

namespace datac {

// UTF-8 text to Shift-JIS with CR LF line ends, comment lines ('#' first) dropped.
void CompileText(const std::string& source, const std::string& output);

// Copies the settings file template into place only when the program folder has none.
void CompileSettings(const std::string& source, const std::string& output);

// The weapon table weapon.tsv to weapon.dat; its arms slots are checked against warm.tsv in the
// same folder.
void CompileWeapons(const std::string& source, const std::string& output);

// The terrain table land.tsv to land.dat (49 terrains in id order, Shift-JIS CSV).
void CompileLand(const std::string& source, const std::string& output);

// The arms table warm.tsv to warm.dat (Shift-JIS CSV).
void CompileWarm(const std::string& source, const std::string& output);

// The production-type table producttype.tsv to the binary list file producttype.dat; its weapon ids
// are checked against weapon.tsv in the same folder.
void CompileProductTypes(const std::string& source, const std::string& output);

// The small lists: weather.tsv to weather.dat (30 rows in climate order), shipname.tsv to
// shipname.dat, general.tsv to general.dat, history.tsv to history.dat (dates in order), cstmcl.tsv
// to the 120-byte cstmcl.dat, maplist.tsv and mapclear.tsv to their binary list files, and
// unitdata.tsv to rf\unitdata.dat.
void CompileWeather(const std::string& source, const std::string& output);
void CompileShipNames(const std::string& source, const std::string& output);
void CompileGenerals(const std::string& source, const std::string& output);
void CompileHistory(const std::string& source, const std::string& output);
void CompileCustomColors(const std::string& source, const std::string& output);
void CompileMapList(const std::string& source, const std::string& output);
void CompileClearedMaps(const std::string& source, const std::string& output);
void CompileUnitData(const std::string& source, const std::string& output);

// A campaign source (title and stages with their maps and actions) to its campaign file, its map
// names checked against lists/maplist.tsv beside the campaigns folder; camplist.tsv (id, path) to
// the text list camplist.dat.
void CompileCampaign(const std::string& source, const std::string& output);
void CompileCampaignList(const std::string& source, const std::string& output);

}  // namespace datac
