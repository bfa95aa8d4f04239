// The hidden developer mode (its switch is the model's IsDeveloperMode): the map window's developer popup and
// what its commands do to a hex, and the analysis-map menu of the View menu.
#pragma once

#include "model/game_options.h"
#include "screen/popup_menu.h"

class KWTCGameData;
class tqCWindow;

// Commands of the developer popup.
constexpr UINT kCmdDevPlaceFirst = 40100;  // + country 0-7
constexpr UINT kCmdDevDestroyBuilding = 40110;
constexpr UINT kCmdDevStrengthFirst = 40111;  // 1-10 machines
constexpr UINT kCmdDevFuelFirst = 40121;      // 0-100 % in tenths

// The map window's developer popup: troop placement per country, machines, fuel and building
// destruction for the hex under the click.
class KWTCDeveloperMenu {
 public:
  KWTCDeveloperMenu();
  ~KWTCDeveloperMenu();
  KWTCDeveloperMenu(const KWTCDeveloperMenu&) = delete;
  KWTCDeveloperMenu& operator=(const KWTCDeveloperMenu&) = delete;
  HMENU GetHandle() const { return menu_; }

 private:
  void BuildPlaceTroopMenu();
  void BuildStrengthMenu();
  void BuildFuelMenu();

  HMENU menu_ = nullptr;
  KWTCPopupMenu placeTroop_;
  KWTCPopupMenu strength_;
  KWTCPopupMenu fuel_;
};

// The View menu's analysis-map submenu (41000-41026), its items checked by the game's analysis mode.
class KWTCAnalysisMapMenu {
 public:
  explicit KWTCAnalysisMapMenu(int analysisMode);
  ~KWTCAnalysisMapMenu();
  KWTCAnalysisMapMenu(const KWTCAnalysisMapMenu&) = delete;
  KWTCAnalysisMapMenu& operator=(const KWTCAnalysisMapMenu&) = delete;
  HMENU GetHandle() const { return menu_; }
  // The menu now belongs to the menu it was appended to, which destroys it with itself.
  void Detach();

 private:
  HMENU menu_ = nullptr;
  KWTCPopupMenu searchRate_;
  KWTCPopupMenu strength_[3];
};

// What the developer popup's commands do to the troops and the building of one hex; a hex off the map,
// without troops or without a building changes nothing.
// Machines 1-10: strengths, experience at the level threshold, fatigue.
void DevSetStrength(KWTCGameData& game, int column, int row, int machines);
// Fuel in tenths 0-10 of the troop's arms set's fuel.
void DevSetFuel(KWTCGameData& game, int column, int row, int tenths);
// The building's durability goes (a capital keeps 1), its garrison is destroyed.
void DevDestroyBuilding(KWTCGameData& game, int column, int row);

// The developer's weapon placement dialog for a troop of the country at the hex; true when a troop was
// placed.
bool RunPlaceWeaponDialog(tqCWindow* parent, int column, int row, int country);
