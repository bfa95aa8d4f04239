// The evolve and improve dialog of a campaign troop: its weapon above, one tab per available successor below,
// and the conversion of the troop into the chosen successor.
#pragma once

#include <array>
#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCGameState;
class tqCTabControl;
class tqCStatic;

constexpr int kEvolveDialogTemplate = 153;
constexpr int kEvolveTabs = 1000;
constexpr int kEvolvePages = 1001;
constexpr int kEvolveApprove = 1004;
constexpr int kEvolveRefuse = 1005;
constexpr int kEvolveDetails = 1006;
constexpr int kEvolveClientWidth = 584;
constexpr int kEvolveClientHeight = 349;
constexpr int kEvolveModeEvolve = 0;
constexpr int kEvolveModeImprove = 1;
constexpr int kEvolvePanelWidth = 575;
constexpr int kEvolvePanelHeight = 129;
constexpr int kEvolveSuccessorCount = 4;
// Posted by a panel's details button to its dialog: wParam the weapon id.
constexpr UINT KWTM_EvolveShowWeapon = WM_USER + 200;

// The successors of the troop's weapon in the campaign's production type (evolve or improve list) whose own
// dated entry is available at the game date, in list order; 0 after the last.
std::array<int, kEvolveSuccessorCount> ListRefitSuccessors(const KWTCGameState& game, int country, int troop, int mode);
// The machines a conversion into the weapon keeps and pays for: the live ones, at most the weapon's machines.
int RefitMachines(const KWTCGameState& game, int country, int troop, int weaponId);
// Turns the troop into the successor and charges the country: the default name follows the weapon, the
// machines get the new strength, the arms set becomes the new initial one, the troop has acted; evolving
// also clears its experience.
void RefitTroop(KWTCGameState& game, int country, int troop, int successor, int mode);

class KWTCEvolveDialog;

// One weapon panel: a half of trp_sk.bmp with the weapon's icon, names, machines and price drawn on it, and
// the details button.
class NRXCDrawWeaponWindow : public tqCWindow {
 public:
  // weaponId 0 or less shows the troop's current weapon; lower selects the lower half and the cost column.
  NRXCDrawWeaponWindow(tqCWindow* container, KWTCEvolveDialog* owner, int troop, int weaponId, bool lower, int left,
                       int top);
  ~NRXCDrawWeaponWindow() override;

  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  void SetWeapon(int weaponId);
  // The weapon the panel shows: its own, or the troop's.
  int ShownWeapon() const;
  const tqCBitmap* GetPicture() const { return picture_.get(); }

 private:
  void Draw();

  KWTCEvolveDialog* owner_;
  int troop_;
  int weaponId_;
  bool lower_;
  std::unique_ptr<tqCBitmap> clean_;
  std::unique_ptr<tqCBitmap> picture_;
};

// Modal; result 1 when the troop was converted, 0 after "否認", the close box or the refusal of a troop that
// carries others.
class KWTCEvolveDialog : public tqCModalDialog {
 public:
  KWTCEvolveDialog(tqCWindow* parent, int troop, int mode);
  ~KWTCEvolveDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  int OnNotify(tqCMessage& message, WPARAM wParam, LPARAM lParam) override;

  // After an approval, for a successor with several usable arms sets: asks whether to choose its initial
  // arms and runs the arms change dialog on it (the opener calls it once the dialog has ended).
  void OfferInitialArms();

  int Country() const { return country_; }
  int Troop() const { return troop_; }
  int SelectedSuccessor() const;
  const std::array<int, kEvolveSuccessorCount>& Successors() const { return successors_; }
  NRXCDrawWeaponWindow* UpperPanel() const { return upper_; }
  NRXCDrawWeaponWindow* LowerPanel() const { return lower_; }

 private:
  void SelectTab(int tab);
  void Approve();
  void Close(int value);

  int country_;
  int troop_;
  int mode_;
  int selected_ = 0;
  int refitInto_ = 0;  // the weapon the troop was converted into
  std::array<int, kEvolveSuccessorCount> successors_{};
  tqCTabControl* tabs_ = nullptr;
  tqCStatic* pages_ = nullptr;
  NRXCDrawWeaponWindow* upper_ = nullptr;
  NRXCDrawWeaponWindow* lower_ = nullptr;
};
