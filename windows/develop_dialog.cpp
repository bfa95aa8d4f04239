// The development window: the weapon's predecessors found on the campaign's producible lists, the panels
// painted once onto develop_bg.bmp, and its buttons.
#include "windows/develop_dialog.h"

#include <cstdio>
#include <string>

#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/ui/screen_port.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/dialog.h"
#include "platform/gdi_object.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "windows/develop_plan_dialog.h"
#include "windows/list_window_frame.h"
#include "windows/picture_popup.h"

namespace {

constexpr int kPanelHeight = 144;
// The low 14 bits of an entry are the weapon's number; the development flags are tested on the
// same word, so the number has to be masked out before it is used.
constexpr int kWeaponMask = 0x3FFF;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The first weapon on the campaign's producible lists (air, ground, sea) that names the younger one among its
// improvement or evolution successors; 0 when none does.
int ListedPredecessor(const KWTCGameState& game, int younger, bool improvement) {
  const KWTCProducibleList& lists = game.campaign->producibleList;
  for (int list = 0; list < kProducibleListCount; ++list) {
    // The lists are read over their full capacity, so empty places between entries do not end the
    // search.
    for (int i = 0; i < KWTCProducibleList::Capacity(list); ++i) {
      // The lists store the weapon's number plus one. An empty place holding 0 becomes -1 and is
      // skipped; weapon 0 is skipped as well, because 0 is this function's answer for no
      // predecessor.
      const int id = lists.Get(list, i) - 1;
      const KWTCDatedEntry* dated = id > 0 ? game.FindWeaponEntry(id) : nullptr;
      if (dated == nullptr) continue;
      for (int k = 0; k < kSuccessorCount; ++k) {
        // The first match wins, so when several listed weapons lead to the same one, the order of
        // the lists and of their places decides.
        if ((improvement ? dated->improveTo[k] : dated->evolveTo[k]) == younger) return id;
      }
    }
  }
  return 0;
}

void DrawUnitPicture(KWTCGameState& game, HDC dc, bool large, int y, int weapon) {
  const int country = game.campaign->playerCountry;
  try {
    if (large) {
      game.DrawUnit48(dc, 20, y + 36, country, weapon, 1);
    } else {
      game.DrawUnit32(dc, 28, y + 42, country, weapon, 1);
    }
  } catch (tqCError* error) {
    // A unit picture that cannot be read leaves the panel without it.
    delete error;
  }
}

}  // namespace

KWTCDevelopDialog::KWTCDevelopDialog(tqCWindow* parentWindow, std::int32_t entry, int mode)
    : tqCModalDialog(kDevelopTemplate, parentWindow, nullptr), entry_(entry), mode_(mode) {
  RegisterDevelopTemplate();
  // Zero is also what leaving through Back gives, so no decision counts as made until End(1) is
  // called.
  result = 0;
}

KWTCDevelopDialog::~KWTCDevelopDialog() = default;

void KWTCDevelopDialog::FindPanels(const KWTCGameState& game) {
  const int weapon = entry_ & kWeaponMask;
  const KWTCDatedEntry* dated = game.FindWeaponEntry(weapon);
  // Zero stands for an empty panel, which gets neither a detail button nor any texts.
  panels_.fill(0);
  // A weapon without a dated entry, or with its flag at 0, is shown alone. It goes into panel 1,
  // not 0, because PaintPanels gives the top panel neither a frame nor a development cost.
  if (dated == nullptr || dated->flag == 0) {
    panels_[1] = weapon;
    return;
  }
  if ((entry_ & kDevelopImprovement) != 0) {
    // An improvement looks back one step only. If no predecessor is listed, this stores 0 and the
    // top panel stays empty.
    panels_[0] = ListedPredecessor(game, weapon, true);
    panels_[1] = weapon;
    return;
  }
  // Up to three generations back, oldest first, then the weapon itself.
  int line[kPanels] = {};
  int count = 0;
  // The limit leaves one panel for the weapon itself and also ends the walk if the successor data
  // runs in a circle.
  for (int younger = weapon; count < kPanels - 1;) {
    const int older = ListedPredecessor(game, younger, false);
    if (older == 0) break;
    line[count++] = older;
    younger = older;
  }
  if (count == 0) {
    panels_[1] = weapon;
    return;
  }
  // The walk found the youngest predecessor first, so the order is turned round. If 45 comes from
  // 30 and 30 from 12, line holds 30, 12 and the panels become 12, 30, 45, 0.
  for (int i = 0; i < count; ++i) panels_[static_cast<std::size_t>(i)] = line[count - 1 - i];
  panels_[static_cast<std::size_t>(count)] = weapon;
}

int KWTCDevelopDialog::OnInitDialog() {
  KWTCGameState& game = *GetGameState();
  const SIZE outer = OuterSizeFor(window, kClientWidth, kClientHeight);
  CentreOverParent(*this, outer.cx, outer.cy, CentredOnScreen(outer.cx, outer.cy));
  SetWindowTextA(window, "兵器開発");
  background_ = LoadPopupPicture("develop_bg.bmp");
  // PaintPanels draws into this picture without testing it, so a blank one of the window's size
  // takes the place of a file that cannot be loaded.
  if (background_ == nullptr) background_ = MakeBlankPicture(kClientWidth, kClientHeight);
  // Must run before the detail buttons are made and the panels painted, as both read panels_.
  FindPanels(game);

  const int weapon = entry_ & kWeaponMask;
  const bool ordered = (entry_ & kDevelopOrdered) != 0;
  // A pool that exactly equals the cost is enough.
  const bool affordable = game.campaign->moneyPool >= DevelopmentCost(game, weapon);
  // With an order already given, or too little money, Back is the only one of the three lower
  // buttons and the window merely informs.
  if (!ordered && affordable) {
    new KWTCDevelopButton120x36(this, 0, kDevelop, 184, 590);
    new KWTCDevelopButton120x36(this, 1, kStop, 324, 590);
  }
  new KWTCDevelopButton120x36(this, 2, kBack, 464, 590);
  for (int k = 0; k < kPanels; ++k) {
    if (panels_[static_cast<std::size_t>(k)] == 0) continue;
    // The id carries the panel's number, from which OnCommand finds the weapon again. The buttons
    // stand at 20, 164, 308 and so on, 16 pixels below the top of their panels.
    new KWTCDevelopButton96x32(this, k == 0 ? 0 : 1, kFirstDetail + k, 484, 20 + kPanelHeight * k);
  }
  PaintPanels(game);
  return 1;
}

void KWTCDevelopDialog::PaintPanels(KWTCGameState& game) {
  const bool large = game.options.charSizeBig != 0;
  const int fontHeight = large ? 20 : 16;
  // Characters are half as wide as they are high, so the text widths below are counts of
  // characters times h.
  const int h = fontHeight / 2;
  const int decided = entry_ & kWeaponMask;
  std::unique_ptr<tqCBitmap> frames = LoadPopupPicture("develop_btn.bmp");
  // The canvas holds the background picture until this method returns; nothing else should draw
  // from the picture before then.
  KWTCPictureCanvas canvas(*background_, game.fonts[large ? kFont20 : kFont16].GetFont(), kWhite);
  HDC dc = canvas.Handle();
  char text[32];
  for (int k = 0; k < kPanels; ++k) {
    const int weapon = panels_[static_cast<std::size_t>(k)];
    const int y = 4 + kPanelHeight * k;
    if (k > 0 && frames != nullptr) {
      // The frame picture has two halves, each 600 wide; the right one is for the weapon being
      // decided. Its rows start with panel 1, so panel 2 takes the rows from 144 to 288.
      const int left = weapon == decided && weapon != 0 ? 600 : 0;
      tqCDC(dc).DrawBitmap(0, y, *frames, left, kPanelHeight * (k - 1), left + 600, kPanelHeight * k);
    }
    // An empty panel below the top one still has its frame by now; only its contents are left out.
    if (weapon == 0 || !game.HasWeapon(weapon)) continue;
    const KWTCWeapon& record = game.GetWeapon(weapon);
    DrawUnitPicture(game, dc, large, y, weapon);
    const int nameTop = y + (large ? 80 : 84);
    canvas.Text(RECT{76, nameTop, 76 + 50 * h, nameTop + 16}, record.displayName);
    if (const tqCBitmap* icons = game.bitmaps[kBitmapCategory].get()) {
      const int iconX = record.GetIconIndex(&game) * 16;
      // Row 0 of the icon picture is passed over: player country 2 uses row 3, from 48 to 64.
      const int iconY = (game.campaign->playerCountry + 1) * 16;
      tqCDC(dc).DrawBitmapTransparent(76, y + 112, *icons, iconX, iconY, iconX + 16, iconY + 16, kTransparentKey);
    }
    const int t = y + (large ? 108 : 112);
    canvas.Text(RECT{96, t, 96 + 14 * h, t + fontHeight}, GetWeaponTypeName(record.weaponType));
    std::snprintf(text, sizeof text, "%2d", record.machines);
    canvas.Text(RECT{304, t, 304 + 2 * h, t + fontHeight}, text);
    std::snprintf(text, sizeof text, "%5d", static_cast<int>(record.price));
    canvas.Text(RECT{380, t, 380 + 5 * h, t + fontHeight}, text);
    // The top panel can only hold a predecessor, so the weapon being decided always shows its
    // cost.
    if (k > 0) {
      std::snprintf(text, sizeof text, "%6d", static_cast<int>(DevelopmentCost(game, weapon)));
      canvas.Text(RECT{516, t, 516 + 3 * fontHeight, t + fontHeight}, text);
    }
  }
}

void KWTCDevelopDialog::End(int value) {
  // The result is stored before the window is destroyed, so it is already in place when the dialog
  // ends.
  result = value;
  Destroy();
}

int KWTCDevelopDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId >= kFirstDetail && commandId < kFirstDetail + kPanels) {
    const int weapon = panels_[static_cast<std::size_t>(commandId - kFirstDetail)];
    KWTCScreenPort* port = GetScreenPort();
    HWND main = port != nullptr ? port->GetMainWindow() : nullptr;
    if (weapon != 0 && main != nullptr) {
      // Posted, not sent: the call returns at once and this dialog stays open while the main
      // window takes up the request.
      PostMessageA(main, list_window_messages::KWTM_OpenWeaponInfo, static_cast<WPARAM>(weapon), 0);
    }
    return 1;
  }
  switch (commandId) {
    case kDevelop:
      // Develop and Stop both end with result 1 and differ in choice alone. Back ends with 0 and
      // leaves choice untouched, so a caller should read choice only after a result of 1.
      choice = 1;
      End(1);
      return 1;
    case kStop:
      choice = 0;
      End(1);
      return 1;
    case kBack:
    // Windows sends IDCANCEL for the Escape key in a dialog, which therefore acts like Back.
    case IDCANCEL:
      End(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCDevelopDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
      // Closing by the title bar takes the same way out as Back and is answered here, so the base
      // class does not handle the message as well.
      End(0);
      message.result = 0;
      return 1;
    case WM_PAINT:
    case WM_ERASEBKGND:
      // The panels are already part of this picture, so a repaint needs no game data; a change in
      // the game while the dialog is open does not show.
      return AnswerFromPicture(window, message, background_.get());
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
