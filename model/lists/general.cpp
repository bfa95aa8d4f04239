// The generals of general.dat: records that start on a line with columns 0-5 and may run over
// several lines, read into the game object.
#include "model/lists/general.h"

#include <string>
#include <vector>

#include "lib/file.h"
#include "model/data_path.h"
#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/text_file_reader.h"

namespace {

// Texts 1-3 sit in columns 3-5 of the line that starts a record; texts 4-6 follow them, on the
// same line or on the line that ends a continued rank.
constexpr std::size_t kNameColumn = 3;
constexpr std::size_t kFirstRecordColumns = 6;

// The line break that joins the lines of a continued text.
constexpr const char* kLineBreak = "\r\n";

void AppendLine(char* field, std::size_t size, const char* more) {
  std::string text = FixedFieldText(field, size);
  text += kLineBreak;
  text += more;
  SetFixedField(field, size, text);
}

class GeneralReader {
 public:
  GeneralReader(const KWTCTextFileReader& reader, std::vector<KWTCGeneral>& generals)
      : reader_(reader), generals_(generals) {}

  void Take(const std::vector<char*>& fields) {
    switch (state_) {
      case State::kRank:
        AppendLine(current_.rank, sizeof current_.rank, fields[0]);
        if (fields.size() >= 2) TakeFromPost(fields, 1);
        return;
      case State::kBattleRecord:
        AppendLine(current_.battleRecord, sizeof current_.battleRecord, fields[0]);
        if (fields.size() >= 2) {
          SetFixedField(current_.remarks, sizeof current_.remarks, fields[1]);
          Finish();
        }
        return;
      case State::kNone:
        break;
    }
    if (fields[0][0] != '\0' && fields.size() >= 2) {
      RequireFields(reader_, fields, kFirstRecordColumns);
      current_ = {};
      SetFixedField(current_.name, sizeof current_.name, fields[kNameColumn]);
      SetFixedField(current_.secondName, sizeof current_.secondName, fields[kNameColumn + 1]);
      SetFixedField(current_.rank, sizeof current_.rank, fields[kNameColumn + 2]);
      if (fields.size() == kFirstRecordColumns) {
        state_ = State::kRank;
      } else {
        TakeFromPost(fields, kFirstRecordColumns);
      }
      return;
    }
    // A line of its own continues the remarks of the last general.
    if (!generals_.empty()) {
      KWTCGeneral& last = generals_.back();
      AppendLine(last.remarks, sizeof last.remarks, fields[0]);
    }
  }

  // A continued text that the file leaves open still gives its general.
  void End() {
    if (state_ != State::kNone) Finish();
  }

 private:
  enum class State { kNone, kRank, kBattleRecord };

  // Post, era and battle record from field p on; the remarks follow, or the battle record runs on.
  void TakeFromPost(const std::vector<char*>& fields, std::size_t p) {
    RequireFields(reader_, fields, p + 3);
    SetFixedField(current_.post, sizeof current_.post, fields[p]);
    SetFixedField(current_.era, sizeof current_.era, fields[p + 1]);
    SetFixedField(current_.battleRecord, sizeof current_.battleRecord, fields[p + 2]);
    if (fields.size() == p + 3) {
      state_ = State::kBattleRecord;
      return;
    }
    SetFixedField(current_.remarks, sizeof current_.remarks, fields[p + 3]);
    Finish();
  }

  void Finish() {
    generals_.push_back(current_);
    state_ = State::kNone;
  }

  const KWTCTextFileReader& reader_;
  std::vector<KWTCGeneral>& generals_;
  KWTCGeneral current_{};
  State state_ = State::kNone;
};

}  // namespace

void KWTCGameState::LoadGenerals() {
  std::string path;
  MakeDataPath(path, "general.dat", kDataPathProgram);
  if (!FileExists(path.c_str())) ReportMissingDataFile("将官データ general.dat が見つかりません。");
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  std::vector<KWTCGeneral> read;
  GeneralReader records(reader, read);
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, sizeof line);
    std::vector<char*> fields;
    SplitCsvLine(line, fields);
    records.Take(fields);
  }
  records.End();
  generals = std::move(read);
}
