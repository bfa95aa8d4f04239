// The production dialog: the user orders new troops at one building cell in the production phase; they are
// made when "生産" is pressed, and closing it in any other way leaves the game as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/dialog_kinds.h"
#include "model/map/building.h"

class KWTCGameData;
class KWTCGameState;
class KWTCProductionWeaponList;
class KWTCStoredTroopList;

// Template 109, captioned "生 産", shared with the weapon placement dialog.
constexpr int kProductionDialogTemplate = 109;
void RegisterProductionDialogTemplate();

// Money, troop count and production count that new orders would leave.
struct KWTCProductionBudget {
  std::int32_t money;
  std::int32_t troops;
  std::int32_t produced;
};

class KWTCProductionDialog : public tqCModalDialog {
 public:
  // Control ids.
  static constexpr int kWeaponList = 1000;
  static constexpr int kTerrainIcon = 1001;
  static constexpr int kTerrainName = 1002;
  static constexpr int kMoneyLabel = 1003;
  static constexpr int kTroopsLabel = 1004;
  static constexpr int kMoney = 1005;
  static constexpr int kTroops = 1006;
  static constexpr int kProducedLabel = 1007;
  static constexpr int kProduced = 1008;
  static constexpr int kProduce = 1009;
  static constexpr int kClose = 1010;
  static constexpr int kStoredLabel = 1011;
  static constexpr int kStoredList = 1012;
  static constexpr int kRegister = 1013;
  static constexpr int kCancel = 1014;
  static constexpr int kStoredCount = 1015;
  static constexpr int kSortByType = 1016;
  static constexpr int kSortByName = 1017;
  static constexpr int kSortByPrice = 1018;
  static constexpr int kArmChange = 1019;
  static constexpr int kDetails = 1020;
  static constexpr int kMachinesLabel = 1021;
  static constexpr int kMachines = 1022;
  static constexpr int kLayerNote1 = 1023;
  static constexpr int kLayerNote2 = 1024;
  static constexpr int kClientHeight = 342;
  // Most held troops of a campaign side.
  static constexpr int kHeldTroopLimit = 500;

  KWTCProductionDialog(tqCWindow* parent, int column, int row);
  ~KWTCProductionDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // The dialog's steps, as its buttons and double-clicks run them.
  void Register();
  void CancelOrder();
  void Produce();
  void SortBy(int header);
  void ShowDetails();
  void ChangeArms();

  const std::vector<std::int32_t>& GetWeaponIds() const { return weaponIds; }
  // The stored troops and new orders, in list order.
  std::vector<std::int32_t> GetEntries() const;
  bool IsButtonEnabled(int id) const;
  // The client width: twice the vertical scroll bar's width and 903.
  static int ClientWidth();

  int column;
  int row;
  int country;
  KWTCProductionBudget budget{};
  std::int32_t capacity = 0;
  std::uint16_t allowedLayers = 0xFFFF;
  std::vector<std::int32_t> weaponIds;
  // The arms set of each entry of the stored list, by position.
  std::int32_t armsSets[kGarrisonSlotCount]{};
  int activeHeader = -1;

 private:
  void CreateControls();
  void CreateLabels(int v);
  void CreateLayerNotes(int v);
  void FillWeaponList();
  void FillStoredList();
  bool IsListed(const KWTCGameData& game, int weaponId, std::uint16_t layers, bool seaplaneBase) const;
  void RefreshLabels();
  void RedrawWeaponList();
  void UpdateRegisterButton();
  void UpdateStoredButtons();
  void EnableButton(int id, bool enabled);
  int SelectedWeapon() const;
  int SelectedEntryIndex() const;
  int ChosenMachines() const;
  void Warn(const char* text);
  void End(int value);
  KWTCGameData& Game() const;
  // The same object as its tables and state.
  KWTCGameState& State() const;

  KWTCProductionWeaponList* weaponList_ = nullptr;
  KWTCStoredTroopList* storedList_ = nullptr;
};
