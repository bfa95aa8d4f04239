// What the troop detail dialog shows of one troop, from a troop on the map or a stored campaign troop alike, and
// the two pages it adds to the weapon data sheet: the troop page and the cargo page.
#pragma once

#include <cstdint>
#include <string>

#include "model/weapons/weapon.h"
#include "platform/gdi_types.h"

class KWTCGameState;
class tqCBitmap;

// The values of the troop the pages draw.
struct KWTCTroopSheetValues {
  bool found = false;
  bool stored = false;
  int country = 0;
  int weapon = 0;
  int armsSet = 0;
  std::string name;
  int fuel = 0;
  int fatigue = 0;
  int live = 0;          // machines with strength
  int fullMachines = 0;  // machines of the full troop
  int strengthSum = 0;
  int level = 0;     // experience level 0-5
  int progress = 0;  // percent of the way to the next level
  int points = 0;    // into the level and the level's span, in tens
  int span = 0;
  int column = 0;
  int row = 0;
  std::uint8_t strengths[kMaxMachines] = {};
  std::uint8_t ammunition[kArmsSlotCount] = {};
  std::uint16_t cargo[kCargoSlotCount] = {};  // carried troop + 1 (a stored troop: pool slot + 1); 0 empty
};

// The troop index of the country, or the pool slot of a stored troop; found is false when there is none.
KWTCTroopSheetValues ReadTroopSheetValues(const KWTCGameState& game, int country, int troop, bool stored);

// Where cargo slot k (0-11) is written: its column's left edge g and its row. Slots 0-9 fill two columns of
// five rows; the last two, which a third column would put off the sheet, take a sixth row under them.
void GetCargoSlotPlace(int k, int& g, int& row);

// The troop page: the troop's name, experience, machines, fuel, fatigue and position over info_unit.bmp, and its
// unit pictures in the country's colour; weapon is the weapon the sheet shows.
void DrawTroopPage(HDC dc, const KWTCGameState& game, const KWTCTroopSheetValues& troop, int weapon);
// The cargo page: the carried troops over info_carry.bmp, or question marks for a camp the viewer may not see.
void DrawTroopCargoPage(HDC dc, const KWTCGameState& game, const KWTCTroopSheetValues& troop, int weapon);
// The viewing camp may look into the troop's camp: no camp views, or it is the troop's own or an ally.
bool MayViewTroopsOf(const KWTCGameState& game, int country);
