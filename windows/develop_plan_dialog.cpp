// The development plan dialog: its template, the plan's rows with their sort keys and scroll bar, the orders
// given in the development window, the plan applied on closing, and the screen the game object runs it through.
#include "windows/develop_plan_dialog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/scroll_bars.h"
#include "lib/scroll_control.h"
#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/ui/screen_port.h"
#include "model/weapons/product_type.h"
#include "model/weapons/sort_id_list.h"
#include "model/weapons/weapon.h"
#include "model/weapons/weapon_list.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/develop_dialog.h"
#include "windows/picture_popup.h"
#include "windows/production_weapon_list.h"

namespace {

// Runs the development plan over a vector of packed entries that the caller owns. The rows hold
// copies of 25 consecutive entries: sorting and ordering change the vector, and ShowRowsFrom then
// refills the rows, which draw themselves from their copy and the game object. An order takes the
// money at once and sets a flag in the entry; closing passes the whole vector to ApplyDevelopPlan.
// RunDevelopDialog reaches the dialog indirectly: it installs a hook, the game object calls the
// hook with the plan, and the result comes back through lastResult.
constexpr int kWeaponMask = 0x3FFF;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

const DLGRESOURCE kDevelopResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 342, 320}, "開発予定リスト", nullptr};

KWTCGameData& Game() { return *GetGameData(); }

// The weapon id sits in the low 14 bits and flags above them are cut off, so 0x4005 gives weapon
// 5. Lookups by weapon go through here because an ordered entry no longer equals its id.
int WeaponOf(std::int32_t entry) { return entry & kWeaponMask; }

// secondName goes in front of name. The row text and the sort by name both use this string, so the
// visible order matches what is shown.
std::string FullName(const KWTCWeapon& weapon) { return RecordText(weapon.secondName) + RecordText(weapon.name); }

// The rectangle is taken by value because DrawTextA wants a pointer to a modifiable one.
// DT_NOPREFIX keeps an ampersand in a name from turning into an underline.
void TextIn(HDC dc, RECT place, const char* text, UINT align = DT_LEFT) {
  DrawTextA(dc, text, -1, &place, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void RegisterDevelopTemplate() {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kDevelopTemplate, &kDevelopResource); });
}

// An unknown weapon costs 0. With 10 machines at a price of 50 the result is 10 * 50 * 3 = 1500.
// The row display, the money check and the deduction all use this one function, so they agree.
std::int32_t DevelopmentCost(const KWTCGameState& game, int weapon) {
  if (!game.HasWeapon(weapon)) return 0;
  const KWTCWeapon& record = game.GetWeapon(weapon);
  return static_cast<std::int32_t>(record.machines) * record.price * 3;
}

KWTCDevelopRowButton::KWTCDevelopRowButton(tqCWindow* parentWindow, int rowId, int x, int y)
    : tqCControl("Button", parentWindow, rowId, BS_OWNERDRAW | WS_VISIBLE) {
  strip_ = LoadPopupPicturePart("develop_btn.bmp", 0, 480, kWidth, 520);
  Create(x, y, kWidth, kHeight);
}

// The row is composed in a memory bitmap and copied to the screen in one step, so no half-drawn
// state shows. Entry 0, or a weapon without a dated entry or record, leaves just the strip.
void KWTCDevelopRowButton::DrawItem(const DRAWITEMSTRUCT* item) {
  KWTCGameData* game = GetGameData();
  if (item == nullptr || game == nullptr) return;
  tqCMemoryDC dc(item->hDC);
  tqCBitmap picture;
  picture.CreateCompatible(item->hDC, kWidth, kHeight);
  HGDIOBJ oldBitmap = SelectObject(dc, picture);
  const bool pressed = (item->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
  if (strip_ != nullptr) {
    dc.DrawBitmap(0, 0, *strip_, 0, pressed ? kHeight : 0, kWidth, pressed ? 2 * kHeight : kHeight);
  } else {
    dc.FillRect(0, 0, kWidth, kHeight, kWhite);
  }
  const int weapon = WeaponOf(entry);
  const KWTCDatedEntry* dated = entry != 0 ? game->FindWeaponEntry(weapon) : nullptr;
  if (dated != nullptr && game->HasWeapon(weapon)) {
    const KWTCWeapon& record = game->GetWeapon(weapon);
    const bool ordered = (entry & kDevelopOrdered) != 0;
    const std::int32_t cost = DevelopmentCost(*game, weapon);
    // Later tests win: red for a cost above the money pool, then grey for a stop mark. An ordered
    // row stays black, since its cost has already been taken.
    COLORREF colour = kBlack;
    if (!ordered && game->campaign->moneyPool < cost) colour = kRed;
    if (!ordered && stopMark) colour = kGrey;
    HGDIOBJ oldFont = SelectObject(dc, game->fonts[kFont16].GetFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    char text[32];
    std::snprintf(text, sizeof text, "%04d.%02d.01", dated->GetYear(), +dated->month);
    TextIn(dc, RECT{4, 2, 84, 18}, text);
    if (const tqCBitmap* icons = game->bitmaps[kBitmapCategory].get()) {
      // The icon sheet has 16-pixel cells with the weapon's icon as column and the country as row,
      // one row down: country 0 reads from y = 16.
      const int iconX = record.GetIconIndex(game) * 16;
      const int iconY = (game->campaign->playerCountry + 1) * 16;
      dc.DrawBitmapTransparent(92, 2, *icons, iconX, iconY, iconX + 16, iconY + 16, kTransparentKey);
    }
    TextIn(dc, RECT{112, 2, 224, 18}, GetWeaponTypeName(record.weaponType));
    TextIn(dc, RECT{232, 2, 552, 18}, FullName(record).c_str());
    // The order is tested before the stop mark, so when Finish marks all rows the ordered ones
    // still read as developed.
    if (ordered) {
      TextIn(dc, RECT{568, 2, 616, 18}, "開発", DT_CENTER);
    } else if (stopMark) {
      TextIn(dc, RECT{568, 2, 616, 18}, "中止", DT_CENTER);
    } else {
      std::snprintf(text, sizeof text, "%6d", static_cast<int>(cost));
      TextIn(dc, RECT{568, 2, 616, 18}, text);
    }
    SelectObject(dc, oldFont);
  }
  BitBlt(item->hDC, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
  // The bitmap has to leave the DC before it is destroyed, because GDI does not delete a bitmap
  // that is still selected.
  SelectObject(dc, oldBitmap);
}

// entries_ is a reference, so the vector must outlive the dialog, and the caller sees the new
// order and the order flags in it.
KWTCDevelopPlanDialog::KWTCDevelopPlanDialog(tqCWindow* parentWindow, int mode, std::vector<std::int32_t>& entries)
    : tqCModalDialog(kDevelopTemplate, parentWindow, nullptr), mode_(mode), entries_(entries) {
  RegisterDevelopTemplate();
  result = 0;
}

KWTCDevelopPlanDialog::~KWTCDevelopPlanDialog() = default;

int KWTCDevelopPlanDialog::OnInitDialog() {
  const SIZE outer = OuterSizeFor(window, kClientWidth, kClientHeight);
  CentreOverParent(*this, outer.cx, outer.cy, CentredOnScreen(outer.cx, outer.cy));
  SetWindowTextA(window, "開発予定リスト");
  background_ = LoadPopupPicture("develop_list.bmp");
  // The background must exist before the bar takes it and before PaintFunds writes into it, so a
  // blank picture stands in when the file cannot be read.
  if (background_ == nullptr) background_ = MakeBlankPicture(kClientWidth, kClientHeight);
  for (int i = 0; i < kRows; ++i) {
    // The 25 rows fill y = 72 to 72 + 25 * 20 = 572, which is also where the scroll bar ends (48 +
    // 524). Their ids run from 1001 to 1025, just below the bar's 1026.
    rows_[static_cast<std::size_t>(i)] =
        new KWTCDevelopRowButton(this, kFirstRow + i, 16, 72 + KWTCDevelopRowButton::kHeight * i);
  }
  bar_ = new KWTCDevelopScrollBar(this, kScrollBar, 644, 48, 24, 524);
  try {
    bar_->SetBackground(background_.get(), 644, 48, 24, 524);
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the handler has to delete it. The dialog goes on with
    // the bar as it is.
    delete error;
  }
  const int count = static_cast<int>(entries_.size());
  bar_->SetRange(0, std::max(count - 1, 0), kRows);
  bar_->SetPos(0, 0);
  // 25 entries fit without scrolling and hide the bar; 26 show it.
  ShowWindow(bar_->window, count > kRows ? SW_SHOW : SW_HIDE);
  // The header buttons adjoin: 16 + 88 = 104, 104 + 140 = 244, 244 + 328 = 572, and 572 + 72 =
  // 644, where the bar begins.
  new KWTCDevelopButton88x24(this, 0, kSortByDate, 16, 48);
  new KWTCDevelopButton140x24(this, 0, kSortByType, 104, 48);
  new KWTCDevelopButton328x24(this, 0, kSortByName, 244, 48);
  new KWTCDevelopButton72x24(this, 0, kSortByCost, 572, 48);
  new KWTCDevelopButton120x40(this, 0, kFinish, 520, 587);
  PaintFunds();
  // This also fills the rows for the first time, so the rows and the bar must exist by now.
  // activeHeader_ is still -1, hence it sorts rather than reverses.
  SortBy(kSortByDate);
  return 1;
}

int KWTCDevelopPlanDialog::FirstShown() const { return bar_ != nullptr ? std::max(bar_->GetPos(), 0) : 0; }

// Positions past the end get entry 0, which draws as an empty row. The stop mark belongs to the
// button and not to the entry, so it is dropped as soon as the row's value changes, be it by
// scrolling, sorting or a newly set order flag.
void KWTCDevelopPlanDialog::ShowRowsFrom(int first) {
  for (int i = 0; i < kRows; ++i) {
    const std::size_t index = static_cast<std::size_t>(first + i);
    KWTCDevelopRowButton* row = rows_[static_cast<std::size_t>(i)];
    const std::int32_t shown = index < entries_.size() ? entries_[index] : 0;
    if (row->entry != shown) row->stopMark = false;
    row->entry = shown;
    InvalidateRect(row->window, nullptr, FALSE);
  }
}

void KWTCDevelopPlanDialog::SortBy(int header) {
  const KWTCGameData& game = Game();
  // Pressing the active header again turns the present order round; another header starts a fresh
  // ascending sort. Because opening sorts by date, the first press on the date header reverses.
  if (header == activeHeader_) {
    std::reverse(entries_.begin(), entries_.end());
  } else {
    activeHeader_ = header;
    auto byId = [](std::int32_t a, std::int32_t b) { return WeaponOf(a) < WeaponOf(b); };
    auto date = [&game](std::int32_t entry) {
      const KWTCDatedEntry* dated = game.FindWeaponEntry(WeaponOf(entry));
      // Year and month become one number, so a year value of 41 and month 6 give 4106, and the
      // year outweighs the month. A weapon without a dated entry gets 0 and comes first; equal
      // dates fall back to the weapon id.
      return dated != nullptr ? dated->year * 100 + dated->month : 0;
    };
    switch (header) {
      case kSortByDate:
        SortIdList(entries_,
                   [&](std::int32_t a, std::int32_t b) { return date(a) != date(b) ? date(a) < date(b) : byId(a, b); });
        break;
      case kSortByType:
        SortIdList(entries_, [&game](std::int32_t a, std::int32_t b) {
          return CompareWeaponType(WeaponOf(a), WeaponOf(b), &game);
        });
        break;
      case kSortByName:
        SortIdList(entries_, [&game](std::int32_t a, std::int32_t b) {
          return FullName(game.GetWeapon(WeaponOf(a))) < FullName(game.GetWeapon(WeaponOf(b)));
        });
        break;
      default:
        SortIdList(entries_, [&game](std::int32_t a, std::int32_t b) {
          return CompareWeaponPrice(WeaponOf(a), WeaponOf(b), &game);
        });
        break;
    }
  }
  // The scroll position stays, so the same rows now show whatever the new order puts there.
  ShowRowsFrom(FirstShown());
}

// The number is drawn into the background picture itself, so the old digits are first covered with
// the same area loaded afresh from the file.
void KWTCDevelopPlanDialog::PaintFunds() {
  KWTCGameData& game = Game();
  const bool large = game.options.charSizeBig != 0;
  const RECT place = large ? RECT{112, 596, 192, 616} : RECT{112, 600, 176, 616};
  if (auto original = LoadPopupPicturePart("develop_list.bmp", place.left, place.top, place.right, place.bottom)) {
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *background_);
    dc.DrawBitmap(place.left, place.top, *original, 0, 0, place.right - place.left, place.bottom - place.top);
    // The bitmap is released here because GDI allows it in one DC at a time, and the canvas below
    // draws on the same one.
    SelectObject(dc, old);
  }
  KWTCPictureCanvas canvas(*background_, game.fonts[large ? kFont20 : kFont16].GetFont(), kWhite);
  char text[32];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(game.campaign->moneyPool));
  canvas.Text(place, text);
  InvalidateRect(window, nullptr, FALSE);
}

// Turns the development window's answer into a stop mark or an order. Stopping changes the display
// alone, while ordering takes the cost and flags the entry. Both checks come before the deduction,
// so a refusal leaves money and plan as they were.
void KWTCDevelopPlanDialog::OpenRow(int row) {
  KWTCDevelopRowButton* button = rows_[static_cast<std::size_t>(row)];
  if (button->entry == 0) return;
  KWTCDevelopDialog development(this, button->entry, mode_);
  if (!development.DoModal() || development.result != 1) return;
  if (development.choice == 0) {
    button->stopMark = true;
    InvalidateRect(button->window, nullptr, FALSE);
    return;
  }
  KWTCGameData& game = Game();
  const int weapon = WeaponOf(button->entry);
  const std::int32_t cost = DevelopmentCost(game, weapon);
  if (!game.campaign->producibleList.HasFreeEntry(game.GetWeapon(weapon).GetLayerGroup())) {
    MessageBoxA(window, "生産ラインに空きがありません。", "警告", MB_OK);
    return;
  }
  if (game.campaign->moneyPool < cost) {
    MessageBoxA(window, "軍資金が不足しています。", "警告", MB_OK);
    return;
  }
  game.campaign->moneyPool -= cost;
  // The button number becomes a position in the vector: with 5 as first entry shown, row 3 is
  // entry 8.
  const std::size_t index = static_cast<std::size_t>(FirstShown() + row);
  if (index < entries_.size()) entries_[index] |= kDevelopOrdered;
  // All rows are repainted, not just this one, since the smaller pool can turn other costs red.
  ShowRowsFrom(FirstShown());
  PaintFunds();
}

// Both ways of closing end here, and value merely records which it was. All rows are marked as
// stopped before the question, so the player sees behind the message box what will be given up. A
// refusal clears the marks, including those set earlier in OpenRow. An empty plan closes without
// asking.
void KWTCDevelopPlanDialog::Finish(int value) {
  for (KWTCDevelopRowButton* row : rows_) {
    row->stopMark = true;
    InvalidateRect(row->window, nullptr, FALSE);
  }
  if (!entries_.empty() &&
      MessageBoxA(window, "開発を行っていない兵器は全て開発中止になります。\n終了してもよろしいですか？", "確認",
                  MB_YESNO) != IDYES) {
    for (KWTCDevelopRowButton* row : rows_) {
      row->stopMark = false;
      InvalidateRect(row->window, nullptr, FALSE);
    }
    return;
  }
  KWTCGameData& game = Game();
  game.ApplyDevelopPlan(entries_);
  if (KWTCScreenPort* port = GetScreenPort()) port->PostCountryInfoRefresh();
  result = value;
  Destroy();
}

int KWTCDevelopPlanDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId >= kFirstRow && commandId < kFirstRow + kRows) {
    OpenRow(commandId - kFirstRow);
    return 1;
  }
  switch (commandId) {
    case kSortByDate:
    case kSortByType:
    case kSortByName:
    case kSortByCost:
      SortBy(commandId);
      return 1;
    case kFinish:
      Finish(1);
      return 1;
    case IDCANCEL:
      Finish(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCDevelopPlanDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
      Finish(0);
      message.result = 0;
      return 1;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, background_.get());
    case WM_NCHITTEST:
      if (!HitsClientArea(window, message.lParam)) return 0;
      // Calling the client area a caption lets the player drag the window by its background.
      message.result = HTCAPTION;
      return 1;
    case WM_MOUSEWHEEL: {
      if (bar_ == nullptr) return 0;
      const int count = static_cast<int>(entries_.size());
      // The wheel delta is signed: -120 arrives as 65416 in the high word, so without the cast it
      // would never be negative. A message moves the list by one row whatever the size of the
      // delta.
      const bool towards = static_cast<short>(HIWORD(message.wParam)) < 0;
      // With 40 entries the last first row is 40 - 25 = 15; with 25 or fewer it stays 0.
      const int first = std::clamp(FirstShown() + (towards ? 1 : -1), 0, std::max(count - kRows, 0));
      ShowRowsFrom(first);
      bar_->SetPos(first, 0);
      return 1;
    }
    case TQM_ScrollPosition:
      if (message.wParam != static_cast<WPARAM>(kScrollBar)) return 0;
      ShowRowsFrom(FirstShown());
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

// Works on a copy because the dialog reorders and flags its entries while the given plan is const.
// A dialog that fails to run leaves -1, distinct from its own results 0 and 1.
void KWTCDevelopPlanScreen::RunDevelopPlan(KWTCGameData& /*game*/, HWND parent, int duringMap,
                                           const std::vector<std::int32_t>& plan) {
  std::vector<std::int32_t> entries = plan;
  KWTCDevelopPlanDialog dialog(tqCWindow::FromHandle(parent), duringMap, entries);
  lastResult = dialog.DoModal() ? dialog.result : -1;
}

namespace {

KWTCDevelopPlanScreen& PlanScreen() {
  // The game object keeps the bare address of this screen, so it has static lifetime.
  static KWTCDevelopPlanScreen screen;
  return screen;
}

}  // namespace

void InstallDevelopPlanScreen(KWTCGameData& game) { game.developPlanHook = &PlanScreen(); }

int RunDevelopDialog(HWND parent) {
  KWTCGameData* game = GetGameData();
  if (game == nullptr || game->campaign == nullptr) return 0;
  InstallDevelopPlanScreen(*game);
  // Cleared first, so an earlier run's result is not returned when the game object shows no dialog
  // this time.
  PlanScreen().lastResult = 0;
  game->ShowDevelopPlan(parent, 0);
  return PlanScreen().lastResult;
}
