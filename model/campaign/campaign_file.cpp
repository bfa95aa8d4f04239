// Reading, checking and writing camplist.dat lines and campaign files (versions 1 and 2), and the game object's
// campaign-file operations.
#include "model/campaign/campaign_file.h"

#include <cstdlib>
#include <cstring>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/text_file_reader.h"

namespace {

// Moves campaign files between bytes on disk and one in-memory record. Read hands the file's bytes
// to Parse, which picks the layout by the magic, checks the header numbers, copies the data block,
// lifts version 1 into the version-2 layout and lets CheckRecord judge the result; Encode goes the
// other way. On the game object, LoadCampaignFile turns a campaign number into a path through
// camplist.dat, reads that file and shows the user what failed. Errors travel as thrown pointers,
// which the catching code deletes.
constexpr char kMagicV1[] = "RADUDE0000000001";
constexpr char kMagicV2[] = "RADUDE0000000002";

// Lowest byte first: 1C 00 00 00 gives 28. The cast to uint8_t keeps a char above 0x7F from
// sign-extending into the higher bits. There is no bounds check, so the caller must make sure that
// four bytes exist at the offset.
std::int32_t ReadInt32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(value);
}

void WriteInt32(std::string& bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
}

[[noreturn]] void Refuse(const char* fileName, const std::string& message) {
  // Thrown as a pointer to a heap object, so a handler catches tqCError* and must delete it.
  throw new tqCDataFileError(fileName, "キャンペーンファイルが壊れています: " + message);
}

bool IsTerminated(const char* text, std::size_t size) { return std::memchr(text, 0, size) != nullptr; }

// Every count and index of the record within its limits: the title and the map names end
// inside their fields, stage 0 exists, and every used stage's actions are known and lead to a
// used stage.
void CheckRecord(const KWTCCampaignRecord& record, const char* fileName) {
  if (!IsTerminated(record.title, sizeof record.title)) Refuse(fileName, "題名が終端していません");
  // StartCampaign opens every new campaign at stage 0, so a file without it could not be started.
  if (!record.stages[0].IsUsed()) Refuse(fileName, "ステージ 0 がありません");
  for (int s = 0; s < kCampaignStageCount; ++s) {
    const KWTCCampaignStage& stage = record.stages[s];
    const std::string where = "ステージ " + std::to_string(s);
    if (!IsTerminated(stage.mapName, sizeof stage.mapName)) Refuse(fileName, where + " のマップ名が終端していません");
    // The action bytes of an unused stage may hold anything: FindStage answers null for it, so
    // GetStageAction does not reach them.
    if (!stage.IsUsed()) continue;
    for (int outcome = 0; outcome < kStageOutcomeCount; ++outcome) {
      const KWTCStageAction& action = stage.actions[outcome];
      if (action.action >= kStageActionCount) {
        Refuse(fileName, where + " の結果 " + std::to_string(outcome) + " の動作 " + std::to_string(action.action) +
                             " は不明です");
      }
      // Only a go-to uses the next-stage byte; with the other actions any value there is accepted.
      if (action.action != kStageActionGoTo) continue;
      // The byte can hold 255, one past the last stage 254, so the range test must come before the
      // array access.
      if (action.nextStage >= kCampaignStageCount || !record.stages[action.nextStage].IsUsed()) {
        Refuse(fileName, where + " の結果 " + std::to_string(outcome) + " の次ステージ " +
                             std::to_string(action.nextStage) + " はありません");
      }
    }
  }
}

// A version-1 record in its version-2 places; the great-victory pair stays 0.
void ConvertVersion1(const KWTCCampaignRecordV1& old, KWTCCampaignRecord& record) {
  std::memcpy(record.title, old.title, sizeof old.title);
  // Both layouts spend 36 bytes before the stages, split 32 + 4 in version 1 and 34 + 2 in version
  // 2. The first two head bytes therefore become title bytes 32 and 33, and the last two become
  // headValues.
  std::memcpy(record.title + sizeof old.title, old.headBytes, 2);
  std::memcpy(record.headValues, old.headBytes + 2, 2);
  for (int s = 0; s < kCampaignStageCount; ++s) {
    const KWTCCampaignStageV1& from = old.stages[s];
    KWTCCampaignStage& to = record.stages[s];
    to.value0 = from.value0;
    to.actions[kStageOutcomeGreatVictory] = {0, 0};
    // Each pair moves up one place because version 1 starts at victory: old pair 0 lands in slot
    // 1, old pair 2 (defeat) in slot 3.
    for (int k = 0; k < kStageOutcomeCount - 1; ++k) to.actions[k + 1] = from.actions[k];
    std::memcpy(to.mapName, from.mapName, sizeof from.mapName);
    to.value41 = from.value41;
    to.value44 = from.value44;
  }
  record.trailingValue = old.trailingValue;
}

}  // namespace

std::string KWTCCampaignStage::GetMapName() const { return std::string(mapName, strnlen(mapName, sizeof mapName)); }

// Compares exactly 16 bytes without looking for a terminator, so head must point to at least that
// many.
int CheckCampaignFileMagic(const char* head) {
  if (std::memcmp(head, kMagicV1, kCampaignMagicSize) == 0) return 1;
  if (std::memcmp(head, kMagicV2, kCampaignMagicSize) == 0) return 2;
  return -1;
}

bool KWTCCampaignFile::Read(const char* path) {
  tqCFile file(path, 0);
  const DWORD size = file.GetSize();
  // A campaign file is small; anything far larger is no campaign file.
  if (size > 1024 * 1024) Refuse(path, "ファイルが大きすぎます");
  std::string bytes(size, '\0');
  // An empty file skips the read, and Parse then answers false because the magic does not fit.
  if (size > 0) file.Read(bytes.data(), size);
  return Parse(bytes, path);
}

// Until the magic is recognised the answer is false, meaning some other kind of file; after that,
// every fault throws.
bool KWTCCampaignFile::Parse(const std::string& bytes, const char* fileName) {
  if (bytes.size() < static_cast<std::size_t>(kCampaignMagicSize)) return false;
  const int version = CheckCampaignFileMagic(bytes.data());
  if (version < 0) return false;
  if (bytes.size() < static_cast<std::size_t>(kCampaignHeaderSize)) Refuse(fileName, "ヘッダが短すぎます");
  const std::int32_t headerLength = ReadInt32(bytes, 16);
  const std::int32_t dataOffset = ReadInt32(bytes, 20);
  const std::int32_t dataSize = ReadInt32(bytes, 24);
  const auto fileSize = static_cast<std::int64_t>(bytes.size());
  // The numbers are signed, so the lower bounds here and below also reject negative values before
  // they are cast to size_t for the copy.
  if (headerLength < kCampaignHeaderSize || headerLength > kCampaignHeaderLimit || headerLength > fileSize) {
    Refuse(fileName, "ヘッダ長 " + std::to_string(headerLength) + " が不正です");
  }
  const std::int64_t recordSize = version == 2 ? static_cast<std::int64_t>(sizeof(KWTCCampaignRecord))
                                               : static_cast<std::int64_t>(sizeof(KWTCCampaignRecordV1));
  if (dataOffset < headerLength || dataOffset > fileSize) {
    Refuse(fileName, "データ位置 " + std::to_string(dataOffset) + " が不正です");
  }
  // Added in 64 bits so that the sum cannot overflow. A full version-2 block of 11768 bytes at
  // offset 28 needs a file of at least 11796 bytes.
  if (dataSize <= 0 || dataSize > recordSize || std::int64_t{dataOffset} + dataSize > fileSize) {
    Refuse(fileName, "データ長 " + std::to_string(dataSize) + " が不正です");
  }

  // Read into a zero-filled record, so a shorter block leaves the rest empty.
  KWTCCampaignRecord parsed{};
  if (version == 2) {
    std::memcpy(static_cast<void*>(&parsed), bytes.data() + dataOffset, static_cast<std::size_t>(dataSize));
  } else {
    KWTCCampaignRecordV1 old{};
    std::memcpy(static_cast<void*>(&old), bytes.data() + dataOffset, static_cast<std::size_t>(dataSize));
    ConvertVersion1(old, parsed);
  }
  CheckRecord(parsed, fileName);
  // Assigned only after CheckRecord has passed, so a throw leaves the previous record in place.
  record = parsed;
  return true;
}

// Any version other than 1 is written as version 2. The record is not checked here, so one that
// Parse would refuse is still encoded.
std::string KWTCCampaignFile::Encode(int version) const {
  std::string data;
  if (version == 1) {
    KWTCCampaignRecordV1 old{};
    std::memcpy(old.title, record.title, sizeof old.title);
    std::memcpy(old.headBytes, record.title + sizeof old.title, 2);
    std::memcpy(old.headBytes + 2, record.headValues, 2);
    for (int s = 0; s < kCampaignStageCount; ++s) {
      const KWTCCampaignStage& from = record.stages[s];
      KWTCCampaignStageV1& to = old.stages[s];
      to.value0 = from.value0;
      // Version 1 has no room for the great-victory pair, so it is dropped and reads back as no
      // action.
      for (int k = 0; k < kStageOutcomeCount - 1; ++k) to.actions[k] = from.actions[k + 1];
      std::memcpy(to.mapName, from.mapName, sizeof to.mapName);
      to.value41 = from.value41;
      to.value44 = from.value44;
    }
    old.trailingValue = record.trailingValue;
    data.assign(reinterpret_cast<const char*>(&old), sizeof old);
  } else {
    data.assign(reinterpret_cast<const char*>(&record), sizeof record);
  }
  std::string bytes(version == 1 ? kMagicV1 : kMagicV2, kCampaignMagicSize);
  // The header length, then the data offset; they are equal because the block starts where the
  // header ends.
  WriteInt32(bytes, kCampaignHeaderSize);
  WriteInt32(bytes, kCampaignHeaderSize);
  WriteInt32(bytes, static_cast<std::int32_t>(data.size()));
  return bytes + data;
}

// The pointer leads into this object's record, so it must not outlive the object.
const KWTCCampaignStage* KWTCCampaignFile::FindStage(int stage) const {
  if (stage < 0 || stage >= kCampaignStageCount || !record.stages[stage].IsUsed()) return nullptr;
  return &record.stages[stage];
}

int KWTCCampaignFile::GetStageAction(int stage, int outcome, int& nextStage) const {
  nextStage = 0;
  const KWTCCampaignStage* entry = FindStage(stage);
  if (entry == nullptr || outcome < 0 || outcome >= kStageOutcomeCount) return kStageActionNone;
  // Filled in whatever the action is, so callers should test for kStageActionGoTo before using it.
  nextStage = entry->actions[outcome].nextStage;
  return entry->actions[outcome].action;
}

std::string KWTCCampaignFile::GetTitle() const {
  return std::string(record.title, strnlen(record.title, sizeof record.title));
}

bool AddCampaignListLine(char* line, std::vector<KWTCCampaignListEntry>& list) {
  std::vector<char*> fields;
  // The field count is tested first, so fields[0] and fields[1] exist when they are read.
  if (SplitCsvLine(line, fields) != 2 || fields[0][0] == 0) return false;
  if (std::strlen(fields[1]) > static_cast<std::size_t>(kCampaignPathLimit)) return false;
  list.push_back({static_cast<std::int16_t>(std::atoi(fields[0])), fields[1]});
  return true;
}

// ---- The game object's campaign files ----

void KWTCGameData::ReadCampaignList(std::vector<KWTCCampaignListEntry>& list) const {
  list.clear();
  std::string path;
  MakeDataPath(path, kCampaignListFileName, kDataPathProgram);
  KWTCTextFileReader reader;
  try {
    reader.Load(path.c_str());
  } catch (tqCError* error) {
    // No list: no campaigns.
    delete error;
    return;
  }
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, sizeof line);
    // The answer is ignored on purpose: blank or malformed lines are skipped and the rest of the
    // list still counts.
    AddCampaignListLine(line, list);
  }
}

namespace {

// Says why camplist.dat names no file for the campaign: the list is missing, or no line of it
// names the campaign (with the first line that is not "number,file" when there is one).
void ShowMissingCampaign(int id) {
  std::string path;
  MakeDataPath(path, kCampaignListFileName, kDataPathProgram);
  // The message follows the progress: missing file, then missing line once the file has loaded, or
  // unreadable if an error is caught.
  std::string message = "ファイルがありません";
  KWTCTextFileReader reader;
  try {
    if (FileExists(path.c_str())) {
      reader.Load(path.c_str());
      message = "キャンペーン " + std::to_string(id) + " の行がありません";
      char line[kTextLineSize];
      std::vector<KWTCCampaignListEntry> unused;
      for (int number = 1; !reader.AtEnd(); ++number) {
        reader.ReadLine(line, sizeof line);
        // The blank test must come first, since AddCampaignListLine splits the line in place.
        // Blank lines are not reported but still count: after one entry and one blank line, a bad
        // third line is reported as 3.
        if (line[0] != '\0' && !AddCampaignListLine(line, unused)) {
          message += " (" + std::to_string(number) + " 行目が「番号,ファイル名」ではありません)";
          break;
        }
      }
    }
  } catch (tqCError* error) {
    delete error;
    message = "ファイルが読めません";
  }
  // Built on the stack just to be shown, so nothing is thrown or deleted.
  tqCDataFileError(path.c_str(), message).Show(nullptr, nullptr);
}

}  // namespace

std::string KWTCGameData::GetCampaignPath(int id) const {
  std::vector<KWTCCampaignListEntry> list;
  ReadCampaignList(list);
  for (const KWTCCampaignListEntry& entry : list) {
    // The first matching line wins when a number appears twice.
    if (entry.id == id) return entry.path;
  }
  return "";
}

bool KWTCGameData::LoadCampaignFile(int id, KWTCCampaignFile& file) const {
  const std::string name = GetCampaignPath(id);
  // An empty path stands for a campaign that is not listed. ShowMissingCampaign then reads the
  // list again to find the reason.
  if (name.empty()) {
    ShowMissingCampaign(id);
    return false;
  }
  std::string path;
  MakeDataPath(path, name.c_str(), kDataPathMap);
  KWTCCampaignFile read;
  try {
    // Turns the false for an unknown magic into the same kind of error as a damaged file, so the
    // one handler below shows both.
    if (!read.Read(path.c_str())) Refuse(path.c_str(), "キャンペーンファイルの識別子がありません");
  } catch (tqCError* error) {
    // A damaged or unreadable file says which file and what is wrong with it.
    error->Show(nullptr, nullptr);
    delete error;
    return false;
  }
  // Reading goes into a local object first, so the caller's file is unchanged on every failure.
  file = read;
  return true;
}
