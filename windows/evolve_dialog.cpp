// The evolve and improve dialog: the successor tabs, the two weapon panels on trp_sk.bmp, the money check and
// the conversion of the troop on approval.
#include "windows/evolve_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "lib/control.h"
#include "lib/dc.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/tab_control.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/arm_change_dialog.h"
#include "windows/picture_popup.h"
#include "windows/weapon_info_dialog.h"

namespace {

// Converts a troop to one of the successor weapons listed for its present weapon. The constructor
// collects the available successors, a tab selects one, and SelectTab hands it to the lower panel,
// while the upper panel shows the troop's own weapon. Approve checks the money, lets RefitTroop
// rewrite the troop and remembers the new weapon in refitInto_. OfferInitialArms depends on that
// value, so it belongs after an approved run. The panels read the game object when they draw and
// send their details button back to the dialog as a posted message.
const KWTCWeapon* FindWeapon(const KWTCGameState& game, int id) {
  return game.HasWeapon(id) ? &game.GetWeapon(id) : nullptr;
}

// Template 153: a captioned pop-up with a close box; the caption and client size are set when it opens.
const DLGRESOURCE kEvolveTemplate{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 292, 174}, "進化", nullptr};

constexpr const char* kPanelClass = "NRXC_DRAWWEAPONWINDOW_CNAME";
constexpr int kIconSize = 16;
// Troop flags under which the troop is not its cell's occupant, so its sight is not marked again.
constexpr std::uint16_t kNoSightFlags = kTroopOffMap | kTroopStored | kTroopAboard;

// A mode other than evolve is treated as improving, in the texts, the successor list and the
// experience rule alike.
bool IsEvolve(int mode) { return mode == kEvolveModeEvolve; }

const char* Verb(int mode) { return IsEvolve(mode) ? "進化" : "改良"; }

void SetGameFont(HWND control, int index) {
  if (KWTCGameState* game = GetGameState()) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[index].GetFont()), TRUE);
  }
}

// The campaign side, whose troops the dialog converts.
int PlayerCountry(const KWTCGameState& game) {
  // Without a campaign this is country 0, and an index past the table is cut to the last country.
  return game.campaign != nullptr ? std::min<int>(game.campaign->playerCountry, kCountryCount - 1) : 0;
}

const KWTCTroop* FindRecord(const KWTCGameState& game, int country, int troop) {
  return game.FindTroop(country, troop);
}

}  // namespace

// Keeps the successors that are available at the current game date and packs them to the front,
// with 0 for the unused places. If the entry lists 12 and 30 and 12 is not available yet, the
// result starts with 30, 0. OnInitDialog relies on this and stops making tabs at the first 0. A
// missing troop, campaign, progress or product entry gives all zeros.
std::array<int, kEvolveSuccessorCount> ListRefitSuccessors(const KWTCGameState& game, int country, int troop,
                                                           int mode) {
  std::array<int, kEvolveSuccessorCount> found{};
  const KWTCTroop* record = FindRecord(game, country, troop);
  if (record == nullptr || game.campaign == nullptr || game.progress == nullptr) return found;
  const KWTCProductType* type = game.FindProductType(game.campaign->productionType);
  const KWTCDatedEntry* entry = type != nullptr ? type->FindEntry(record->weapon) : nullptr;
  if (entry == nullptr) return found;
  const std::uint16_t* successors = IsEvolve(mode) ? entry->evolveTo : entry->improveTo;
  std::size_t next = 0;
  for (int i = 0; i < kSuccessorCount; ++i) {
    if (successors[i] != 0 && game.IsWeaponEntryAvailable(successors[i], game.progress->date)) {
      found[next++] = successors[i];
    }
  }
  return found;
}

// The troop brings along the units it has, up to the new weapon's size: 8 units into a weapon of
// 10 machines give 8, and 12 give 10. The panels, the money check and the conversion share this
// number.
int RefitMachines(const KWTCGameState& game, int country, int troop, int weaponId) {
  const KWTCTroop* record = FindRecord(game, country, troop);
  const KWTCWeapon* weapon = FindWeapon(game, weaponId);
  if (record == nullptr || weapon == nullptr) return 0;
  return std::min<int>(record->CountUnits(), weapon->machines);
}

// Rewrites the troop in place and charges the country without testing its money, which Approve
// does beforehand. An unknown weapon or troop changes nothing.
void RefitTroop(KWTCGameState& game, int country, int troop, int successor, int mode) {
  const KWTCWeapon* next = FindWeapon(game, successor);
  if (next == nullptr || game.FindTroop(country, troop) == nullptr) return;
  KWTCTroop& record = game.GetTroop(country, troop);
  // The machines are counted and the old weapon is looked up before the record changes, because
  // both come from the fields overwritten below.
  const int machines = RefitMachines(game, country, troop, successor);
  const KWTCWeapon& old = record.GetWeaponRecord(&game);
  // A troop still carrying the standard name of its old weapon gets the new weapon's standard
  // name. A name that differs from it is kept.
  if (record.GetName() == game.MakeTroopName(old, false)) {
    std::snprintf(record.name, sizeof record.name, "%s", game.MakeTroopName(*next, false).c_str());
  }
  record.weapon = static_cast<std::uint16_t>(successor);
  // All places are cleared first, so those beyond the carried machines end at 0; the carried ones
  // start at the new weapon's full strength, whatever they had before.
  std::fill(std::begin(record.strengths), std::end(record.strengths), std::uint8_t{0});
  for (int i = 0; i < machines && i < kMaxMachines; ++i) record.strengths[i] = next->strength;
  record.SetArmsSet(next->initialArmsSet, &game);
  record.SetActed();
  // This is the weapon's full size and not the number carried over: 8 machines in a weapon of 10
  // leave the troop at 8 of 10.
  record.fullMachines = next->machines;
  // Evolving starts the experience again from 0, while improving keeps it.
  if (IsEvolve(mode)) {
    record.experience = 0;
    record.levelExperience = 0;
  }
  game.SpendMoney(country, machines * next->price);
  if ((record.flags & kNoSightFlags) == 0) game.MarkTroopSight(record.column, record.row, country, troop);
}

// ---- The weapon panel ----

NRXCDrawWeaponWindow::NRXCDrawWeaponWindow(tqCWindow* container, KWTCEvolveDialog* owner, int troop, int weaponId,
                                           bool lower, int left, int top)
    : tqCWindow(kPanelClass, container, 0), owner_(owner), troop_(troop), weaponId_(weaponId), lower_(lower) {
  // Without trp_sk.bmp the panel draws its texts on black.
  clean_ = LoadPopupPicturePart("trp_sk.bmp", 0, lower ? kEvolvePanelHeight : 0, kEvolvePanelWidth,
                                lower ? 2 * kEvolvePanelHeight : kEvolvePanelHeight);
  if (clean_ == nullptr) clean_ = MakeBlankPicture(kEvolvePanelWidth, kEvolvePanelHeight);
  // Two pictures are kept: clean_ stays as loaded, and Draw copies it over picture_ before
  // writing, so the texts of the previous weapon disappear.
  picture_ = MakeBlankPicture(kEvolvePanelWidth, kEvolvePanelHeight);
  // WS_CLIPCHILDREN keeps the panel's painting off its details button.
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  // A hollow brush stops the window class from filling the background, since OnMessage answers
  // erasing from the picture.
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  x = left;
  y = top;
  width = kEvolvePanelWidth;
  height = kEvolvePanelHeight;
  if (!Create()) return;
  new KWTCDevelopButton96x32(this, lower ? 1 : 0, kEvolveDetails, 464, 20);
  Draw();
}

NRXCDrawWeaponWindow::~NRXCDrawWeaponWindow() = default;

// Id 0 stands for the troop's present weapon, which is how the upper panel is made. The weapon is
// looked up anew on each call; without a troop record the answer is 0.
int NRXCDrawWeaponWindow::ShownWeapon() const {
  if (weaponId_ > 0) return weaponId_;
  const KWTCGameState* game = GetGameState();
  const KWTCTroop* record =
      game != nullptr && owner_ != nullptr ? FindRecord(*game, owner_->Country(), troop_) : nullptr;
  return record != nullptr ? record->weapon : 0;
}

// The picture is redrawn before the window is invalidated, and UpdateWindow paints it at once
// rather than when the message queue runs dry.
void NRXCDrawWeaponWindow::SetWeapon(int weaponId) {
  weaponId_ = weaponId;
  Draw();
  if (window != nullptr) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }
}

void NRXCDrawWeaponWindow::Draw() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr || owner_ == nullptr) return;
  const bool big = game->options.charSizeBig != 0;
  // h is the line height, k half of it, used as the width of one narrow character, and o moves the
  // smaller text down 4 pixels so that it ends level with the large one.
  const int h = big ? 20 : 16, k = h / 2, o = big ? 0 : 4;
  const int country = owner_->Country();
  KWTCPictureCanvas canvas(*picture_, game->fonts[big ? kFont20 : kFont16].GetFont(), RGB(255, 255, 255));
  tqCDC dc(canvas.Handle());
  dc.DrawBitmap(0, 0, *clean_, 0, 0, kEvolvePanelWidth, kEvolvePanelHeight);
  const int weaponId = ShownWeapon();
  const KWTCWeapon* weapon = FindWeapon(*game, weaponId);
  // The clean background is already copied by now, so an unknown weapon shows an empty panel and
  // not the previous one's data.
  if (weapon == nullptr) return;
  try {
    if (big) {
      game->DrawUnit48(canvas.Handle(), 20, 34, country, weaponId, 1);
    } else {
      game->DrawUnit32(canvas.Handle(), 28, 40, country, weaponId, 1);
    }
  } catch (tqCError* error) {
    delete error;  // a missing unit picture leaves the icon out, without a message
  }
  char text[64];
  // The precision limits the read to the field, so a name that fills longName without a closing
  // zero is not read past its end.
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof weapon->longName), weapon->longName);
  canvas.Text(RECT{64, 74 + o, 50 * k + 64, 94}, text);
  if (const tqCBitmap* category = game->bitmaps[kBitmapCategory].get()) {
    const int iconX = kIconSize * weapon->GetIconIndex(game);
    const int iconY = kIconSize * (country + 1);
    dc.DrawBitmapTransparent(64, 104, *category, iconX, iconY, iconX + kIconSize, iconY + kIconSize, kTransparentKey);
  }
  const int y = 102 + o;
  // 84 is 14 * 6, so the right edge 14 * (k + 6) leaves room for 14 narrow characters: 196 = 84 +
  // 14 * 8 for the small font, 224 = 84 + 14 * 10 for the large.
  canvas.Text(RECT{84, y, 14 * (k + 6), y + h}, GetWeaponTypeName(weapon->weaponType));
  const int machines = RefitMachines(*game, country, troop_, weaponId);
  std::snprintf(text, sizeof text, "%2d", machines);
  canvas.Text(RECT{304, y, 2 * k + 304, y + h}, text);
  std::snprintf(text, sizeof text, "%5d", weapon->price);
  canvas.Text(RECT{370, y, 5 * k + 370, y + h}, text);
  // The lower panel adds the total price, the same machines times price that RefitTroop charges.
  // Its field is six characters wide: 506 + 6 * 8 = 554 or 506 + 6 * 10 = 566.
  if (lower_) {
    std::snprintf(text, sizeof text, "%6d", weapon->price * machines);
    canvas.Text(RECT{506, y, big ? 566 : 554, y + h}, text);
  }
}

int NRXCDrawWeaponWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, picture_.get());
    default:
      return 0;
  }
}

int NRXCDrawWeaponWindow::OnCommand(tqCMessage& message, int commandId, int /*code*/) {
  if (commandId != kEvolveDetails) return 0;
  const int weaponId = ShownWeapon();
  if (weaponId > 0 && owner_ != nullptr && owner_->window != nullptr) {
    // Posted and not sent, so this button's command has returned before the dialog opens the
    // details.
    PostMessageA(owner_->window, KWTM_EvolveShowWeapon, static_cast<WPARAM>(weaponId), 0);
  }
  message.result = 0;
  return 1;
}

// ---- The dialog ----

KWTCEvolveDialog::KWTCEvolveDialog(tqCWindow* parentWindow, int troop, int mode)
    : tqCModalDialog(kEvolveDialogTemplate, parentWindow, nullptr), country_(0), troop_(troop), mode_(mode) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kEvolveDialogTemplate, &kEvolveTemplate); });
  if (const KWTCGameState* game = GetGameState()) {
    country_ = PlayerCountry(*game);
    successors_ = ListRefitSuccessors(*game, country_, troop_, mode_);
  }
}

KWTCEvolveDialog::~KWTCEvolveDialog() = default;

// 0 means that nothing can be converted: the tab is out of range or its place is empty. Approve
// then does nothing.
int KWTCEvolveDialog::SelectedSuccessor() const {
  if (selected_ < 0 || selected_ >= kEvolveSuccessorCount) return 0;
  return successors_[static_cast<std::size_t>(selected_)];
}

int KWTCEvolveDialog::OnInitDialog() {
  SetWindowTextA(window, Verb(mode_));
  RECT frame{0, 0, kEvolveClientWidth, kEvolveClientHeight};
  // The frame is worked out from the window's actual styles, so that the client area gets the
  // intended size.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  PlaceOverParent(*this, frame.right - frame.left, frame.bottom - frame.top);

  tabs_ = new tqCTabControl(this, kEvolveTabs, TCS_MULTILINE | TCS_FOCUSNEVER);
  tabs_->Create(0, 8, kEvolveClientWidth, 300);
  SetGameFont(tabs_->window, kFont14);
  int tab = 0;
  for (int successor : successors_) {
    if (successor == 0) break;
    char label[32];
    // Labels count from 1 and tabs from 0, so tab 0 reads as successor 1 and belongs to
    // successors_[0].
    std::snprintf(label, sizeof label, IsEvolve(mode_) ? "進化先%d" : "改良先%d", tab + 1);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    SendMessageA(tabs_->window, TCM_INSERTITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    ++tab;
  }
  pages_ = new tqCStatic(this, kEvolvePages, 0);
  // Without the visible style the container is created hidden, so the panels do not appear until
  // SelectTab shows them.
  pages_->style &= ~static_cast<DWORD>(WS_VISIBLE);
  pages_->Create(4, 40, 574, 262);
  ShowWindow(pages_->window, SW_HIDE);
  // Weapon 0 makes this panel follow the troop's present weapon; the one below starts with the
  // first successor.
  upper_ = new NRXCDrawWeaponWindow(pages_, this, troop_, 0, false, 0, 0);
  lower_ = new NRXCDrawWeaponWindow(pages_, this, troop_, successors_[0], true, 0, kEvolvePanelHeight);
  for (int id : {kEvolveApprove, kEvolveRefuse}) {
    auto* button = new tqCPushButton(this, id, BS_PUSHBUTTON | WS_TABSTOP);
    button->CreateWithText(id == kEvolveApprove ? "承認" : "否認", id == kEvolveApprove ? 376 : 480, 317, 96, 24);
    SetGameFont(button->window, kFont16);
  }

  const KWTCGameState* game = GetGameState();
  const KWTCTroop* record = game != nullptr ? FindRecord(*game, country_, troop_) : nullptr;
  // A troop carrying others may not be converted. The test comes after the window exists, since
  // the message box uses it as owner and Close destroys it; no tab is selected in that case.
  if (record != nullptr && record->HasFlag(kTroopCarrying)) {
    char text[96];
    std::snprintf(text, sizeof text, "部隊を搭載している時は%sできません。", Verb(mode_));
    MessageBoxA(window, text, "注意", MB_OK);
    Close(0);
    return 1;
  }
  SendMessageA(tabs_->window, TCM_SETCURSEL, 0, 0);
  // Setting the selection by message raises no TCN_SELCHANGE, so the first page has to be selected
  // by hand.
  SelectTab(0);
  return 1;
}

void KWTCEvolveDialog::SelectTab(int tab) {
  selected_ = tab;
  if (lower_ != nullptr) lower_->SetWeapon(SelectedSuccessor());
  if (pages_ == nullptr || pages_->window == nullptr) return;
  // The container and the tab control are siblings that overlap, so the container is raised to the
  // top; the zeros are ignored because of the two flags.
  SetWindowPos(pages_->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(pages_->window, SW_SHOW);
  UpdateWindow(pages_->window);
}

void KWTCEvolveDialog::Approve() {
  KWTCGameState* game = GetGameState();
  const int successor = SelectedSuccessor();
  if (game == nullptr || successor == 0 || FindWeapon(*game, successor) == nullptr) return;
  const int machines = RefitMachines(*game, country_, troop_, successor);
  // Widened to 64 bits before multiplying, so the comparison cannot overflow. Money equal to the
  // cost is enough.
  const std::int64_t cost = static_cast<std::int64_t>(machines) * FindWeapon(*game, successor)->price;
  if (game->GetCountry(country_).money < cost) {
    MessageBoxA(window, "軍資金が不足しています。", "警告", MB_OK);
    return;
  }
  RefitTroop(*game, country_, troop_, successor, mode_);
  refitInto_ = successor;
  Close(1);
}

// Lets the player choose another arms set for the weapon just taken. Without an approval
// refitInto_ names no weapon to offer, and a weapon with a single arms set has nothing to choose;
// both return without asking.
void KWTCEvolveDialog::OfferInitialArms() {
  KWTCGameState* game = GetGameState();
  const KWTCWeapon* weapon = game != nullptr ? FindWeapon(*game, refitInto_) : nullptr;
  if (weapon == nullptr || !weapon->HasSeveralArmsSets() || game->FindTroop(country_, troop_) == nullptr) return;
  // The dialog's own window has been destroyed by Close, so the question is owned by the parent
  // window.
  HWND owner = parent != nullptr ? parent->window : nullptr;
  if (MessageBoxA(owner, "初期武装を交換しますか？", "確認", MB_YESNO) != IDYES) return;
  KWTCArmChangeDialog change(parent, KWTCArmChangeDialog::kNoTroop, refitInto_, 0, false, true);
  change.DoModal();
  // Set 0 decided there keeps the weapon's initial set.
  if (change.result != 1 || change.GetChosenSet() == 0) return;
  KWTCTroop& record = game->GetTroop(country_, troop_);
  record.SetArmsSet(change.GetChosenSet(), game);
  // The sight is marked again after the arms set changes, under the same condition as in
  // RefitTroop.
  if ((record.flags & kNoSightFlags) == 0) game->MarkTroopSight(record.column, record.row, country_, troop_);
}

void KWTCEvolveDialog::Close(int value) {
  result = value;
  Destroy();
}

int KWTCEvolveDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case KWTM_EvolveShowWeapon: {
      // The details page through the current weapon and the selected successor.
      std::vector<std::int32_t> weapons;
      // An id of 0 is left out, so the list does not contain an empty page when no successor is
      // selected.
      for (int id : {upper_ != nullptr ? upper_->ShownWeapon() : 0, SelectedSuccessor()}) {
        if (id > 0) weapons.push_back(id);
      }
      KWTCWeaponInfoDialog details(this, 0, static_cast<int>(message.wParam), &weapons);
      details.Create();
      message.result = 0;
      return 1;
    }
    case WM_CLOSE:
      Close(0);
      message.result = 0;
      return 1;
    case WM_MOVING:
      // lParam points to the rectangle Windows is about to use, so changing it in place holds the
      // window back; result 1 reports the message as handled.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

int KWTCEvolveDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case kEvolveApprove:
      Approve();
      return 1;
    case IDOK:
      // Enter converts nothing: only the approve button does.
      return 1;
    // Escape arrives as IDCANCEL and counts as a refusal: the troop stays as it is and the result
    // is 0.
    case IDCANCEL:
    case kEvolveRefuse:
      Close(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCEvolveDialog::OnNotify(tqCMessage& message, WPARAM /*wParam*/, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kEvolveTabs) || header->code != TCN_SELCHANGE) {
    return 0;
  }
  // The notification does not carry the new index, so the control is asked for it; -1 for no
  // selection is filtered out below.
  const auto tab = static_cast<int>(SendMessageA(tabs_->window, TCM_GETCURSEL, 0, 0));
  if (tab >= 0 && tab < kEvolveSuccessorCount) SelectTab(tab);
  message.result = 0;
  return 1;
}
