// The campaign list camplist.dat and the campaign file: the stages of a campaign, each a map and what follows each
// outcome.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)

constexpr int kCampaignStageCount = 255;
constexpr int kCampaignMagicSize = 16;
constexpr int kCampaignHeaderSize = 28;
// The header is read again whole when it says it is longer; never more than this.
constexpr int kCampaignHeaderLimit = 272;
constexpr int kCampaignTitleSize = 34;
constexpr int kCampaignStageNameSize = 32;
constexpr int kCampaignPathLimit = 260;

// Outcomes in the order of a stage's action pairs.
constexpr int kStageOutcomeGreatVictory = 0;
constexpr int kStageOutcomeVictory = 1;
constexpr int kStageOutcomeDraw = 2;
constexpr int kStageOutcomeDefeat = 3;
constexpr int kStageOutcomeCount = 4;

// Stage actions.
constexpr int kStageActionNone = 0;
constexpr int kStageActionEnd = 1;     // the campaign ends
constexpr int kStageActionReplay = 2;  // this stage is played again
constexpr int kStageActionGoTo = 3;    // on to the stage of the next-stage byte
constexpr int kStageActionCount = 4;

// What follows one outcome of a stage.
struct KWTCStageAction {
  std::uint8_t action;
  std::uint8_t nextStage;
};

// One stage, 46 bytes: its map (a name of maplist.dat) and the action of each outcome.
struct KWTCCampaignStage {
  std::uint8_t value0;  // not interpreted
  KWTCStageAction actions[kStageOutcomeCount];
  char mapName[kCampaignStageNameSize];  // NUL-terminated; empty = no stage
  std::uint16_t value41;                 // not interpreted
  std::uint8_t unused43;
  std::uint16_t value44;  // not interpreted

  bool IsUsed() const { return mapName[0] != 0; }
  std::string GetMapName() const;
};
static_assert(sizeof(KWTCCampaignStage) == 46);

// The data block of a version-2 file, 11768 bytes.
struct KWTCCampaignRecord {
  char title[kCampaignTitleSize];  // the campaign's name, NUL-terminated
  std::uint8_t headValues[2];      // not interpreted
  KWTCCampaignStage stages[kCampaignStageCount];
  std::uint8_t trailingValue;  // not interpreted
  std::uint8_t unused11767;
};
static_assert(sizeof(KWTCCampaignRecord) == 11768);

// A version-1 stage, 43 bytes: no great-victory pair.
struct KWTCCampaignStageV1 {
  std::uint8_t value0;
  KWTCStageAction actions[kStageOutcomeCount - 1];  // victory, draw, defeat
  char mapName[kCampaignStageNameSize];
  std::uint16_t value41;
  std::uint16_t value44;
};
static_assert(sizeof(KWTCCampaignStageV1) == 43);

struct KWTCCampaignRecordV1 {
  char title[32];
  std::uint8_t headBytes[4];
  KWTCCampaignStageV1 stages[kCampaignStageCount];
  std::uint8_t trailingValue;
  std::uint8_t unused;
};
static_assert(sizeof(KWTCCampaignRecordV1) == 11003);

#pragma pack(pop)

// Version 1 or 2 of a 16-byte file head; -1 for anything else.
int CheckCampaignFileMagic(const char* head);

class KWTCCampaignFile {
 public:
  KWTCCampaignRecord record{};

  // Reads and checks the file. A file that cannot be opened or read throws a tqCFileError; one
  // that is damaged (sizes, offsets, actions, stage numbers, map names) throws a tqCDataFileError
  // naming the file; an unknown magic answers false. Nothing of this object changes unless the
  // whole file is sound.
  bool Read(const char* path);
  // The same from bytes already in memory; fileName names the file in errors.
  bool Parse(const std::string& bytes, const char* fileName);
  // The file's bytes in version 2 (or 1): head, data block right after it.
  std::string Encode(int version = 2) const;

  // Stage 0-254; null for any other number or an unused stage.
  const KWTCCampaignStage* FindStage(int stage) const;
  // The action of the outcome (kStageOutcome...) at the stage; kStageActionNone for an unused
  // stage or number. nextStage gets the next-stage byte.
  int GetStageAction(int stage, int outcome, int& nextStage) const;
  std::string GetTitle() const;
};

// One line of camplist.dat.
struct KWTCCampaignListEntry {
  std::int16_t id;
  std::string path;  // under the map folder
};

// camplist.dat in the program folder.
constexpr const char* kCampaignListFileName = "camplist.dat";

// Appends the entry of one line of camplist.dat (split in place): only a line of exactly two
// fields with a non-empty first field and a path of at most 260 bytes counts; answers whether it did.
bool AddCampaignListLine(char* line, std::vector<KWTCCampaignListEntry>& list);
