// The campaign compilers: a readable campaign source to its campaign file, and camplist.tsv to the text list
// camplist.dat.
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/campaign/campaign_file.h"
#include "tools/datac/commands.h"
#include "tools/datac/record_fields.h"
#include "tools/datac/tsv_table.h"

namespace datac {
namespace {

// Turns a line-based campaign source into a campaign record and writes it encoded; a second,
// smaller compiler turns a table of ids and paths into CSV lines. Campaign text is first cut into
// numbered word lists, then read top to bottom into one record, with the set of defined stages
// kept alongside. Checks that need the whole source, such as goto targets, come after that pass.
// The encoded bytes are parsed again before anything is written, so a rejected source leaves the
// output file as it was.
constexpr const char* kCampaignSourceMagic = "halvoran-campaign";
// The position of a key here is its outcome index: it selects the slot in stage.actions and in
// given, so the order must match the kStageOutcome values.
constexpr const char* kOutcomeKeys[kStageOutcomeCount] = {"great-victory", "victory", "draw", "defeat"};

struct SourceLine {
  int number = 0;
  std::vector<std::string> words;  // a word "key=value" keeps its quotes removed
};

// Being noreturn, it lets callers such as ParseAction end on a call to it without returning a
// value.
[[noreturn]] void Fail(const std::string& source, int line, const std::string& message) {
  throw SourceError(source + ":" + std::to_string(line) + ": " + message);
}

// Splits a line at blanks outside double quotes; the quotes themselves are dropped.
std::vector<std::string> SplitWords(const std::string& text, const std::string& source, int line) {
  // inWord is kept apart from word so that an empty pair of quotes still yields a word. For
  // example, title "" gives two words, the second empty, and map="Old Fort" gives the single word
  // map=Old Fort. A carriage return counts as a blank, so CR LF sources read the same as LF ones.
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) Fail(source, line, "unterminated quote");
  if (inWord) words.push_back(word);
  return words;
}

std::vector<SourceLine> ReadSourceLines(const std::string& source) {
  const std::string text = ReadWholeFile(source);
  std::vector<SourceLine> lines;
  std::size_t at = 0;
  int number = 0;
  // The <= lets a last line without a line feed be read; after it, at is size + 1 and the loop
  // ends. A text that ends in a line feed yields one more empty line, which is skipped.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // Counted before the skips below, so messages give the line's real place in the source.
    ++number;
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // Only a '#' in the first column starts a comment; after a blank it is read as an ordinary
    // word.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> words = SplitWords(line, source, number);
    if (!words.empty()) lines.push_back({number, std::move(words)});
  }
  return lines;
}

// "none", "end", "replay" or "goto:N".
KWTCStageAction ParseAction(const std::string& value, const std::string& source, int line) {
  if (value == "none") return {kStageActionNone, 0};
  if (value == "end") return {kStageActionEnd, 0};
  if (value == "replay") return {kStageActionReplay, 0};
  if (value.rfind("goto:", 0) == 0) {
    const std::string number = value.substr(5);
    char* end = nullptr;
    const long stage = std::strtol(number.c_str(), &end, 10);
    // An empty number has to be refused by itself, because strtol gives 0 for it and leaves end at
    // the NUL. The test of *end refuses trailing text such as "goto:3x", and the range makes the
    // cast to one byte below lossless.
    if (number.empty() || *end != 0 || stage < 0 || stage >= kCampaignStageCount) {
      Fail(source, line, "goto needs a stage 0-254: '" + value + "'");
    }
    return {kStageActionGoTo, static_cast<std::uint8_t>(stage)};
  }
  Fail(source, line, "unknown action '" + value + "' (none, end, replay or goto:N)");
}

// The map names of maplist.tsv beside the campaigns folder (data/lists/), in Shift-JIS; empty
// when there is none to check against.
std::set<std::string> ListedMapNames(const std::string& source) {
  std::set<std::string> names;
  const std::filesystem::path list = std::filesystem::path(source).parent_path() / ".." / "lists" / "maplist.tsv";
  if (!std::filesystem::exists(list)) return names;
  TsvTable table = TsvTable::Load(list.string());
  // Names are stored converted, because CompileCampaign looks them up after converting its own map
  // names the same way.
  for (const TsvTable::Row& row : table.Rows()) names.insert(ToSjis(table.Cell(row, "name"), list.string()));
  return names;
}

}  // namespace

void CompileCampaign(const std::string& source, const std::string& output) {
  const std::vector<SourceLine> lines = ReadSourceLines(source);
  // Blank and comment lines are already dropped, so they may stand above the magic line.
  if (lines.empty() || lines[0].words.size() != 2 || lines[0].words[0] != kCampaignSourceMagic ||
      lines[0].words[1] != "1") {
    throw SourceError(source + ": the first line must be '" + kCampaignSourceMagic + " 1'");
  }
  KWTCCampaignFile file;
  int version = 2;
  bool titled = false;
  std::set<int> stages;
  std::map<int, int> stageLines;
  const std::set<std::string> listed = ListedMapNames(source);

  // Lines take effect in order: file-version governs the checks of the stage lines below it, so it
  // belongs above them. Without one, version 2 applies.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    const std::string& key = line.words[0];
    if (key == "title") {
      if (line.words.size() != 2) Fail(source, line.number, "title needs one text");
      const std::string title = ToSjis(line.words[1], source);
      // The limit leaves at least one byte of the field unused by the text. The copy below adds no
      // NUL, so the end of the title relies on the field starting out zeroed.
      if (title.empty() || title.size() >= sizeof file.record.title)
        Fail(source, line.number, "the title needs 1-33 bytes");
      std::memcpy(file.record.title, title.data(), title.size());
      titled = true;
    } else if (key == "file-version") {
      if (line.words.size() != 2 || (line.words[1] != "1" && line.words[1] != "2")) {
        Fail(source, line.number, "file-version is 1 or 2");
      }
      version = line.words[1][0] - '0';
    } else if (key == "stage") {
      if (line.words.size() < 2) Fail(source, line.number, "stage needs its number");
      char* end = nullptr;
      const long number = std::strtol(line.words[1].c_str(), &end, 10);
      if (line.words[1].empty() || *end != 0 || number < 0 || number >= kCampaignStageCount) {
        Fail(source, line.number, "the stage number must be 0-254");
      }
      if (!stages.insert(static_cast<int>(number)).second) Fail(source, line.number, "stage defined twice");
      // Kept for the goto check after the loop, which must still name the line of the stage at
      // fault.
      stageLines[static_cast<int>(number)] = line.number;
      KWTCCampaignStage& stage = file.record.stages[number];
      bool given[kStageOutcomeCount] = {};
      for (std::size_t w = 2; w < line.words.size(); ++w) {
        const std::string& word = line.words[w];
        // The first '=' divides key from value, so a value may itself contain one.
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) Fail(source, line.number, "expected key=value: '" + word + "'");
        const std::string name = word.substr(0, equals), value = word.substr(equals + 1);
        if (name == "map") {
          const std::string map = ToSjis(value, source);
          if (map.empty() || map.size() >= sizeof stage.mapName)
            Fail(source, line.number, "the map name needs 1-31 bytes");
          // An empty set means there are no names to check against, and then any map name of valid
          // length passes.
          if (!listed.empty() && listed.count(map) == 0)
            Fail(source, line.number, "map '" + value + "' is not in maplist.tsv");
          std::memcpy(stage.mapName, map.data(), map.size());
          continue;
        }
        int outcome = 0;
        while (outcome < kStageOutcomeCount && name != kOutcomeKeys[outcome]) ++outcome;
        // The search above ran past the last key, so the word is neither map nor an outcome;
        // "draw", for instance, would have stopped at 2.
        if (outcome == kStageOutcomeCount) Fail(source, line.number, "unknown key '" + name + "'");
        if (version == 1 && outcome == kStageOutcomeGreatVictory) {
          Fail(source, line.number, "a version-1 file has no great-victory action");
        }
        stage.actions[outcome] = ParseAction(value, source, line.number);
        given[outcome] = true;
      }
      // Tested once the whole line is read, so map may stand anywhere among the outcome keys.
      if (!stage.IsUsed()) Fail(source, line.number, "a stage needs its map");
      // Index 0 is great-victory, which a version-1 stage cannot give, so the search for missing
      // keys starts at 1 there.
      for (int outcome = version == 1 ? 1 : 0; outcome < kStageOutcomeCount; ++outcome) {
        if (!given[outcome]) Fail(source, line.number, std::string("missing ") + kOutcomeKeys[outcome]);
      }
    } else {
      Fail(source, line.number, "unknown line '" + key + "'");
    }
  }
  if (!titled) throw SourceError(source + ": the campaign needs a title");
  if (stages.count(0) == 0) throw SourceError(source + ": the campaign needs stage 0");
  // Runs after the last line so that a stage may go to one defined further down. With stages 0 and
  // 2 only, goto:2 passes and goto:1 fails.
  for (int number : stages) {
    for (const KWTCStageAction& action : file.record.stages[number].actions) {
      if (action.action == kStageActionGoTo && stages.count(action.nextStage) == 0) {
        Fail(source, stageLines[number], "goto:" + std::to_string(action.nextStage) + " names no stage");
      }
    }
  }

  // The game's own reader accepts what is written.
  const std::string bytes = file.Encode(version);
  // The reader throws its error as a pointer, so the handler has to delete it, and takes a copy of
  // the message first. The SourceError thrown inside the try is an object and passes this handler
  // by.
  try {
    KWTCCampaignFile check;
    if (!check.Parse(bytes, output.c_str())) throw SourceError(source + ": the written file is not read back");
  } catch (tqCDataFileError* error) {
    const std::string message = error->GetMessage();
    delete error;
    throw SourceError(source + ": " + message);
  }
  WriteWholeFile(output, bytes);
}

void CompileCampaignList(const std::string& source, const std::string& output) {
  RecordSource table(source, {"id", "path"});
  std::set<std::string> ids;
  std::string text;
  for (const TsvTable::Row& row : table.Rows()) {
    const std::string id = table.Number(row, "id", 1, 32767);
    // Compared as the text that Number returns, across all rows of the list.
    if (!ids.insert(id).second) table.Table().Fail(row, "campaign id " + id + " is listed twice");
    const std::string path = table.Text(row, "path", kCampaignPathLimit);
    // A comma would split the path into two fields of the CSV line.
    if (path.empty() || path.find(',') != std::string::npos)
      table.Table().Fail(row, "the path must be given, without commas");
    text += CsvLine({id, path});
  }
  WriteWholeFile(output, text);
}

}  // namespace datac
