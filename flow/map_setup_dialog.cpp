// The map set-up dialog: its panels and fields, the pickers its buttons open, the alliance rows, the texts,
// minimap and building counts drawn into its picture, and the checks and commit of OK.
#include "flow/map_setup_dialog.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "flow/map_setup_pickers.h"
#include "flow/pre_game_support.h"
#include "flow/save_load_dialog_support.h"
#include "lib/dialog_placement.h"
#include "lib/edit.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/music_files.h"
#include "model/name_tables.h"
#include "model/rule_switches.h"
#include "model/ui/screen_port.h"
#include "model/weapons/product_type.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace {

// The constructor registers the resource under this id and hands the same id to the base class, so
// both uses must stay equal.
constexpr int kTemplate = 106;
const DLGRESOURCE kSetupResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 640, 453}, "マップ設定", nullptr};

// Serves both as the brush behind the edit fields and as the background of their text; with two
// different colours the letters would stand in visible boxes.
constexpr COLORREF kEditColour = RGB(0, 40, 96);
constexpr int kSetupMusic = 13;
// The highest troop limit OK accepts. The search for the smallest production limit also starts
// from it, so the value stays valid when that rule is off.
constexpr int kMaxLimit = 999;
// Compared with a turn count that includes the first turn: 600 turns pass, 601 are refused.
constexpr int kMaxTurns = 600;
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 1999;
// The participation picker's items.
constexpr int kItemUser = 0;
// The items are the picker's own numbering, not the values stored in a country's participation;
// OnParticipation translates in both directions.
constexpr int kItemComputer = 1;
constexpr int kItemAbsent = 2;
// The building counts: the kinds of the columns and where the table lies.
constexpr int kCountedKinds[15] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44, 42, 49};
// The highest kind that is counted. The count table has one element more, so kind 50 is still a
// valid index and higher kinds are skipped.
constexpr int kKindLimit = 50;
// The column of kind 43 shows kinds 43 and 44 added together, while kind 44 also keeps a column of
// its own.
constexpr int kSmallFortKind = 43;
constexpr int kLargeFortKind = 44;
constexpr int kMinimapLeft = 12, kMinimapTop = 412, kMinimapBox = 256;

// Panels stand four to a row, each 240 pixels wide and 200 high: camp 5 is in column 1 of row 1,
// at x 240, y 200.
int PanelX(int camp) { return (camp % 4) * 240; }
int PanelY(int camp) { return (camp / 4) * 200; }
// Alliance masks are one byte with a bit for each camp, so camp 3 gives 8 and a camp above 7 would
// be lost in the cast.
std::uint8_t Bit(int camp) { return static_cast<std::uint8_t>(1u << camp); }

}  // namespace

KWTCMapSetupDialog::KWTCMapSetupDialog(tqCWindow* parent, int mode)
    : tqCModalDialog(kTemplate, parent, nullptr), mode_(mode), edit_(mode == kModeEdit) {
  // The dialog can be opened many times, but its resource is registered only on the first
  // construction.
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kSetupResource); });
  // The same picture is loaded twice: texts are drawn into background_, while clean_ stays
  // unmarked so that DrawText can take back the bare picture under an old text.
  LoadSaveLoadPicture(background_, "map_setup.bmp");
  LoadSaveLoadPicture(clean_, "map_setup.bmp");
  // Made once and kept for the dialog's life, because WM_CTLCOLOREDIT hands the same brush out at
  // every repaint; the destructor deletes it.
  editBrush_ = CreateSolidBrush(kEditColour);
  KWTCGameData& game = Game();
  // The anthem picker lists the music files the folder holds now.
  game.ListBgmFiles();
  // The pickers change the country records at once, before OK. This copy is what Cancel puts back,
  // so it must be taken before any control can act.
  std::memcpy(savedCamps_, game.countries, sizeof savedCamps_);
}

KWTCMapSetupDialog::~KWTCMapSetupDialog() {
  if (editBrush_ != nullptr) DeleteObject(editBrush_);
}

// The pointer is not tested, so the game data must exist before the dialog is constructed and for
// as long as it is open.
KWTCGameData& KWTCMapSetupDialog::Game() const { return *GetGameData(); }

// The order matters: the panels' controls must exist before they are filled, latched or enabled,
// and the alliance buttons need every panel's participation. The texts come last, drawn from the
// members set here.
int KWTCMapSetupDialog::OnInitDialog() {
  PlaceOverOpener(*this, kClientWidth, kClientHeight);
  new KWTCSelMapImageButton144x36(this, 0, kCancel, 810, 588);
  new KWTCSelMapImageButton144x36(this, 1, kAccept, 810, 632);
  KWTCGameData& game = Game();
  // Counted once and left alone afterwards. SetAlliance and OnParticipation compare against this
  // number, which does not shrink when a camp is set to absent.
  campsAtOpen_ = 0;
  for (int camp = 0; camp < kCountryCount; ++camp) campsAtOpen_ += HasPanel(camp) ? 1 : 0;
  // The slots and the weather are held in members while the pickers change them and reach the map
  // header only in UpdateData, so Cancel need not restore them.
  startSlot_ = game.mapHeader.startTimeSlot;
  // The header holds a start and a turn count; the end is derived from them, and its hour is
  // turned back into a slot for the picker.
  endSlot_ = GetTimeSlotOfHour(game.mapHeader.GetEndDate().hour);
  weather_ = game.mapHeader.firstWeather;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (HasPanel(camp)) MakePanel(camp);
  }
  MakeMapControls();
  // Outside edit mode the window cannot be closed from its frame: the menu item is greyed here,
  // and OnMessage swallows WM_CLOSE without cancelling.
  if (!edit_) EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (HasPanel(camp)) FillPanel(camp);
  }
  EnableAlliances();
  DrawMinimap();
  DrawBuildingCounts();
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (HasPanel(camp)) DrawCampTexts(camp);
  }
  DrawMapTexts();
  if (KWTCScreenPort* port = GetScreenPort()) port->PostPlayBgm(kSetupMusic, true);
  return 1;
}

// Builds one camp's controls at offsets from its panel corner. Each id is a base plus the camp
// number, which is how FillPanel, EnablePanel and UpdateData find the control again.
void KWTCMapSetupDialog::MakePanel(int camp) {
  const int x = PanelX(camp), y = PanelY(camp);
  HFONT font = Game().fonts[kFont18].GetFont();
  new KWTCSelMapImageButton20x20(this, 0, kParticipation + camp, x + 126, y + 13);
  new KWTCSelMapImageButton20x20(this, 0, kAnthem + camp, x + 208, y + 13);
  new KWTCSelMapImageButton20x20(this, 0, kProductType + camp, x + 208, y + 117);
  new KWTCSelMapImageButton20x20(this, 0, kPolicy + camp, x + 208, y + 143);
  struct Field {
    int id, left, top, width, digits;
  };
  // The three-digit limits are 32 pixels wide: the 18-pixel font's digits need that for 999.
  const Field fields[] = {{kName, 45, 40, 180, 0},      {kMoney, 45, 66, 72, 6},    {kMoneyCap, 153, 66, 72, 6},
                          {kFuel, 45, 92, 72, 6},       {kFuelCap, 153, 92, 72, 6}, {kProductionLimit, 45, 118, 32, 3},
                          {kTroopLimit, 45, 144, 32, 3}};
  for (const Field& field : fields) {
    const bool number = field.digits > 0;
    tqCControl* control = nullptr;
    // Edit fields and plain statics share the same ids, so filling and reading by id works in
    // either mode.
    if (edit_) {
      auto* edit = new tqCEdit(this, field.id + camp, (number ? ES_RIGHT : ES_LEFT) | ES_AUTOHSCROLL | WS_TABSTOP);
      control = edit;
      control->CreateWithText("", x + field.left, y + field.top, field.width, 18);
      // Allowing digits only keeps a minus sign out, so the checks in UpdateData need to look for
      // zero but not for negative numbers.
      if (number) edit->SetAllowedChars("0123456789");
      // The limit holds for typing: six digits allow at most 999999, three at most 999, and a name
      // gets 18 characters.
      SendMessageA(control->window, EM_LIMITTEXT, static_cast<WPARAM>(number ? field.digits : 18), 0);
    } else {
      control = new tqCStatic(this, field.id + camp, number ? SS_RIGHT : SS_LEFT);
      control->CreateWithText("", x + field.left, y + field.top, field.width, 18);
    }
    SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // The id packs row and column: row 2, column 5 gives 8 * 2 + 5 = 21, which OnCommand splits into
  // 21 / 8 = 2 and 21 % 8 = 5. It divides by kCountryCount, so that constant must equal the 8 used
  // here.
  for (int j = 0; j < kCountryCount; ++j) {
    allianceButtons_[camp][j] =
        new KWTCSelMapImageButton20x20(this, j + 1, kAlliance + 8 * camp + j, x + 47 + 23 * j, y + 168);
  }
}

// The date fields are created in both modes. Outside edit mode they are hidden but keep their
// text, because UpdateData reads the dates from them; DrawMapTexts then paints the visible dates.
void KWTCMapSetupDialog::MakeMapControls() {
  KWTCGameData& game = Game();
  HFONT font = game.fonts[kFont18].GetFont();
  const KWTCGameDate end = game.mapHeader.GetEndDate();
  struct Field {
    int id, left, top, width, digits, value;
  };
  // ReadDate gets only the year's id and adds 1 and 2 for month and day, so each group of three
  // ids must stay consecutive in this order.
  const Field fields[] = {{kStartYear, 772, 415, 36, 4, game.mapHeader.startYear},
                          {kStartMonth, 844, 415, 18, 2, game.mapHeader.startMonth},
                          {kStartDay, 900, 415, 18, 2, game.mapHeader.startDay},
                          {kEndYear, 772, 487, 36, 4, end.year},
                          {kEndMonth, 844, 487, 18, 2, end.month},
                          {kEndDay, 900, 487, 18, 2, end.day}};
  for (const Field& field : fields) {
    auto* edit = new tqCEdit(this, field.id, ES_RIGHT | WS_TABSTOP);
    edit->CreateWithText("", field.left, field.top, field.width, 18);
    edit->SetAllowedChars("0123456789");
    SendMessageA(edit->window, EM_LIMITTEXT, static_cast<WPARAM>(field.digits), 0);
    SendMessageA(edit->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    edit->SetTextAsFixed(field.value, 1);
    if (!edit_) ShowWindow(edit->window, SW_HIDE);
  }
  const int pickers[3][3] = {{kStartTime, 812, 444}, {kWeather, 924, 444}, {kEndTime, 812, 516}};
  for (const auto& picker : pickers) {
    auto* button = new KWTCSelMapImageButton24x24(this, 0, picker[0], picker[1], picker[2]);
    if (!edit_) ShowWindow(button->window, SW_HIDE);
  }
}

// Copies a country's record into the panel's controls and its alliance mask into alliances_. Only
// a camp whose inPlayState is 1 can be changed, and only in edit mode.
void KWTCMapSetupDialog::FillPanel(int camp) {
  const KWTCCountry& country = Game().GetCountry(camp);
  const bool enabled = edit_ && country.inPlayState == 1;
  for (int id : {kParticipation, kPolicy, kProductType}) EnableWindow(GetDlgItem(window, id + camp), enabled);
  // A camp always counts as its own ally, even if the stored mask lacks its bit. The group logic
  // and the checks of OK rely on this diagonal.
  for (int j = 0; j < kCountryCount; ++j) alliances_[camp][j] = j == camp || (country.allianceMask & Bit(j)) != 0;
  SetDlgItemTextA(window, kName + camp, country.name);
  // The record is packed: its fields are read by value.
  const std::pair<int, int> numbers[] = {{kFuel, int{country.fuel}},
                                         {kFuelCap, int{country.fuelCap}},
                                         {kMoney, int{country.money}},
                                         {kMoneyCap, int{country.moneyCap}},
                                         {kTroopLimit, int{country.troopLimit}},
                                         {kProductionLimit, int{country.productionLimit}}};
  for (const auto& [id, value] : numbers) {
    SetDlgItemInt(window, id + camp, static_cast<UINT>(value), FALSE);
    // Outside edit mode these are statics and stay enabled, since Windows draws the text of a
    // disabled static greyed.
    EnableWindow(GetDlgItem(window, id + camp), !edit_ || enabled);
  }
  EnableWindow(GetDlgItem(window, kName + camp), !edit_ || enabled);
  // Must follow the loop above, which has just enabled this field without looking at the
  // production limit rule.
  EnableWindow(GetDlgItem(window, kProductionLimit + camp),
               Game().IsFeatureOn(kRuleProductionLimit) && (!edit_ || enabled));
  ShowAlliances();
}

// Run after a change of participation. The participation button itself is left out, so that a camp
// set to absent can be brought back.
void KWTCMapSetupDialog::EnablePanel(int camp) {
  const bool takesPart = Game().GetCountry(camp).participation != kCountryAbsent;
  for (int id : {kName, kMoney, kMoneyCap, kFuel, kFuelCap, kTroopLimit, kPolicy, kProductType, kAnthem}) {
    EnableWindow(GetDlgItem(window, id + camp), takesPart);
  }
  EnableWindow(GetDlgItem(window, kProductionLimit + camp), takesPart && Game().IsFeatureOn(kRuleProductionLimit));
}

// A cell can be clicked only in edit mode, between two different camps that both take part. More
// than two must take part, because an alliance between the only two would leave no enemy.
void KWTCMapSetupDialog::EnableAlliances() {
  KWTCGameData& game = Game();
  int takingPart = 0;
  for (int camp = 0; camp < kCountryCount; ++camp) takingPart += game.GetCountry(camp).participation != 0 ? 1 : 0;
  for (int row = 0; row < kCountryCount; ++row) {
    if (!HasPanel(row)) continue;
    const bool rowTakesPart = game.GetCountry(row).participation != kCountryAbsent;
    for (int column = 0; column < kCountryCount; ++column) {
      const bool enabled = rowTakesPart && row != column && game.GetCountry(column).participation != kCountryAbsent &&
                           takingPart > 2 && edit_;
      EnableWindow(allianceButtons_[row][column]->window, enabled);
    }
  }
}

// alliances_ is the real state and the buttons only mirror it, so this must follow every change to
// the table. Camps without a panel have no buttons, hence the null test.
void KWTCMapSetupDialog::ShowAlliances() {
  for (int row = 0; row < kCountryCount; ++row) {
    for (int column = 0; column < kCountryCount; ++column) {
      if (allianceButtons_[row][column] != nullptr) LatchButton(allianceButtons_[row][column], alliances_[row][column]);
    }
  }
}

// Alliances are whole groups: every member's row holds the same mask. With 0 and 1 allied (mask
// 3), joining 1 and 2 merges 3 | 4 = 7, and rows 0, 1 and 2 all become 7.
void KWTCMapSetupDialog::SetAlliance(int row, int column, bool on) {
  auto rowMask = [&](int camp) {
    std::uint8_t mask = 0;
    for (int j = 0; j < kCountryCount; ++j) mask |= alliances_[camp][j] ? Bit(j) : 0;
    return mask;
  };
  auto setRow = [&](int camp, std::uint8_t mask) {
    for (int j = 0; j < kCountryCount; ++j) alliances_[camp][j] = (mask & Bit(j)) != 0;
  };
  if (on) {
    std::uint8_t merged = static_cast<std::uint8_t>(rowMask(row) | rowMask(column));
    // An alliance of every camp leaves no enemy: the lowest other member stays out of it.
    if (std::popcount(merged) == campsAtOpen_) {
      for (int camp = 0; camp < kCountryCount; ++camp) {
        // The two camps just joined are never the one put out. With three camps and 0 allied to 1,
        // joining 1 and 2 gives 7; camp 0 is set back to itself and 6 remains for 1 and 2.
        if ((merged & Bit(camp)) == 0 || camp == row || camp == column) continue;
        setRow(camp, Bit(camp));
        merged = static_cast<std::uint8_t>(merged & ~Bit(camp));
        break;
      }
    }
    for (int camp = 0; camp < kCountryCount; ++camp) {
      if ((merged & Bit(camp)) != 0) setRow(camp, merged);
    }
  } else {
    // The column's camp leaves the whole group, not just this partner. In a group of 0, 1 and 2,
    // switching off row 0, column 1 leaves camp 1 alone and gives 0 and 2 the mask 7 & ~2 = 5.
    setRow(column, Bit(column));
    const std::uint8_t rest = static_cast<std::uint8_t>(rowMask(row) & ~Bit(column));
    for (int camp = 0; camp < kCountryCount; ++camp) {
      if ((rest & Bit(camp)) != 0) setRow(camp, rest);
    }
  }
  ShowAlliances();
}

// When a camp drops out, the remaining ones may all be allied. If 2 leaves while 0 and 1 are
// allied, two take part and two are allied, so camp 0, the lowest, is released and becomes the
// enemy.
void KWTCMapSetupDialog::BreakUpAlliance() {
  KWTCGameData& game = Game();
  int takingPart = 0, lowest = -1;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (game.GetCountry(camp).participation == kCountryAbsent) continue;
    ++takingPart;
    if (lowest < 0) lowest = camp;
  }
  if (takingPart < 2) return;
  int allied = 0;
  // The lowest camp's row is enough to test, since members of a group have equal rows. It includes
  // the camp itself, so it can be compared directly with the number taking part.
  for (int j = 0; j < kCountryCount; ++j) allied += alliances_[lowest][j] ? 1 : 0;
  if (allied != takingPart) return;
  for (int j = 0; j < kCountryCount; ++j) alliances_[lowest][j] = j == lowest;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (camp != lowest && HasPanel(camp)) alliances_[camp][lowest] = false;
  }
  ShowAlliances();
}

// Replaces a text in the picture: the clean patch first, then the new text, then a repaint of that
// rectangle. An empty text therefore just erases the old one.
void KWTCMapSetupDialog::DrawText(const RECT& rect, const char* text, UINT format) {
  if (background_.GetHandle() == nullptr) return;
  if (clean_.GetHandle() != nullptr) {
    background_.DrawFrom(rect.left, rect.top, clean_, rect.left, rect.top, rect.right, rect.bottom);
  }
  {
    // The block ends the canvas before the repaint is requested, so its device context no longer
    // holds the picture.
    KWTCPictureCanvas canvas(background_, Game().fonts[kFont18].GetFont(), RGB(255, 255, 255));
    RECT area = rect;
    DrawTextA(canvas.Handle(), text, -1, &area, format | DT_NOPREFIX);
  }
  if (window != nullptr) InvalidateRect(window, &rect, FALSE);
}

void KWTCMapSetupDialog::DrawCampTexts(int camp) {
  KWTCGameData& game = Game();
  const KWTCCountry& country = game.GetCountry(camp);
  const int x = PanelX(camp), y = PanelY(camp);
  const char* participation = country.participation == kCountryUserPlayed       ? "ユーザー"
                              : country.participation == kCountryComputerPlayed ? "ＣＰＵ"
                                                                                : "不参戦";
  DrawText(RECT{x + 45, y + 14, x + 117, y + 32}, participation);
  char anthem[16];
  std::snprintf(anthem, sizeof anthem, "%1d", country.anthem);
  DrawText(RECT{x + 194, y + 14, x + 212, y + 32}, anthem);
  // An unknown product type yields an empty text, which clears the name drawn before.
  const KWTCProductType* type = game.FindProductType(country.productionType);
  DrawText(RECT{x + 114, y + 118, x + 204, y + 136}, type != nullptr ? type->name : "");
  DrawText(RECT{x + 134, y + 144, x + 206, y + 162}, game.GetAIPolicyName(country.policy));
}

void KWTCMapSetupDialog::DrawMapTexts() {
  DrawText(RECT{772, 447, 808, 465}, GetTimeOfDayName(startSlot_));
  DrawText(RECT{884, 447, 920, 465}, GetWeatherName(weather_));
  DrawText(RECT{772, 519, 808, 537}, GetTimeOfDayName(endSlot_));
  // In edit mode the dates stand in visible edit fields, so only the time and weather names are
  // drawn.
  if (edit_) return;
  const KWTCMapHeader& header = Game().mapHeader;
  const KWTCGameDate end = header.GetEndDate();
  const int values[2][3] = {{header.startYear, header.startMonth, header.startDay}, {end.year, end.month, end.day}};
  const int tops[2] = {415, 487};
  const int lefts[3] = {772, 844, 900};
  const int widths[3] = {36, 18, 18};
  const char* formats[3] = {"%4d", "%2d", "%2d"};
  for (int line = 0; line < 2; ++line) {
    for (int k = 0; k < 3; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, formats[k], values[line][k]);
      DrawText(RECT{lefts[k], tops[line], lefts[k] + widths[k], tops[line] + 18}, text);
    }
  }
}

void KWTCMapSetupDialog::DrawMinimap() {
  if (background_.GetHandle() == nullptr) return;
  KWTCGameData& game = Game();
  {
    KWTCPictureCanvas canvas(background_, nullptr, RGB(255, 255, 255));
    // The box is blackened first, so whatever part of it the stretched minimap does not cover
    // shows black instead of the picture. The canvas closes before StretchMinimap draws into the
    // same bitmap.
    tqCDC(canvas.Handle())
        .FillRect(kMinimapLeft, kMinimapTop, kMinimapLeft + kMinimapBox, kMinimapTop + kMinimapBox, RGB(0, 0, 0));
  }
  auto minimap = MakeMinimap(game, game.mapHeader.width, game.mapHeader.height, 2,
                             [&](int column, int row) { return GameMinimapColour(game, column, row); });
  if (minimap->GetHandle() != nullptr) StretchMinimap(background_, *minimap, kMinimapLeft, kMinimapTop, kMinimapBox);
}

void KWTCMapSetupDialog::DrawBuildingCounts() {
  KWTCGameData& game = Game();
  // One row for each camp and a last one for buildings without a valid owner; the zero initialiser
  // matters because kinds without buildings are printed too.
  int counts[kCountryCount + 1][kKindLimit + 1] = {};
  for (int index = 0; index < game.GetBuildingCount(); ++index) {
    const KWTCBuilding& building = game.GetBuilding(index);
    // Owners are stored from 1, with 0 for nobody: owner 3 goes to row 2, while 0 or a number
    // above the camp count goes to the last row.
    const int owner = building.owner != 0 && building.owner <= kCountryCount ? building.owner - 1 : kCountryCount;
    if (building.kind <= kKindLimit) ++counts[owner][building.kind];
  }
  for (int row = 0; row <= kCountryCount; ++row) {
    for (int column = 0; column < 15; ++column) {
      const int kind = kCountedKinds[column];
      int count = counts[row][kind];
      if (kind == kSmallFortKind) count += counts[row][kLargeFortKind];
      char text[16];
      // Capped because the cell is only 18 pixels wide, as wide as the two-digit date fields: 120
      // buildings show as 99.
      std::snprintf(text, sizeof text, "%2d", count > 99 ? 99 : count);
      // Cells lie 28 pixels apart across and 26 down: column 4 of row 2 starts at 319 + 112 = 431,
      // 438 + 52 = 490.
      const int left = 319 + 28 * column, top = 438 + 26 * row;
      DrawText(RECT{left, top, left + 18, top + 18}, text);
    }
  }
}

// Applies the picked participation to the country record at once; only Cancel takes it back.
// Absence is refused if the dialog opened with two camps or fewer, or while the camp has an ally.
void KWTCMapSetupDialog::OnParticipation(int camp) {
  KWTCGameData& game = Game();
  KWTCCountry& country = game.GetCountry(camp);
  const int current = country.participation == kCountryUserPlayed       ? kItemUser
                      : country.participation == kCountryComputerPlayed ? kItemComputer
                                                                        : kItemAbsent;
  POINT at{PanelX(camp) + 45, PanelY(camp) + 34};
  ClientToScreen(window, &at);
  KWTCSetupChoicePicker picker(this, KWTCSetupChoicePicker::kModeParticipation, at.x, at.y, current);
  int chosen = current;
  if (!RunSetupPicker(picker, chosen)) return;
  if (chosen == kItemUser) {
    country.participation = kCountryUserPlayed;
  } else if (chosen == kItemComputer) {
    country.participation = kCountryComputerPlayed;
  } else if (campsAtOpen_ <= 2) {
    MessageBoxA(window, "２カ国戦では陣営を不参戦に設定できません。", "注意", MB_OK);
  } else {
    // The camp's own cell is always set, so a count of 1 means no partner and anything above means
    // an alliance.
    int allied = 0;
    for (int j = 0; j < kCountryCount; ++j) allied += alliances_[camp][j] ? 1 : 0;
    if (allied > 1) {
      MessageBoxA(window, "同盟を結んでいる陣営は不参戦に設定できません。", "注意", MB_OK);
    } else {
      country.participation = kCountryAbsent;
      BreakUpAlliance();
    }
  }
  // Also reached after a refusal; the participation is then unchanged and the refresh shows the
  // same state again.
  EnablePanel(camp);
  EnableAlliances();
  DrawCampTexts(camp);
  UpdateWindow(window);
}

// Alliance cells, OK and cancel are handled before the notification code is looked at. For the
// rest only clicks count, which drops the change and focus notices the edit fields send with their
// own ids.
int KWTCMapSetupDialog::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  KWTCGameData& game = Game();
  if (commandId >= kAlliance && commandId < kAlliance + kCountryCount * kCountryCount) {
    const int row = (commandId - kAlliance) / kCountryCount, column = (commandId - kAlliance) % kCountryCount;
    SetAlliance(row, column, !alliances_[row][column]);
    return 1;
  }
  if (commandId == kAccept) {
    UpdateData(1);
    return 1;
  }
  if (commandId == kCancel) {
    Cancel(true);
    return 1;
  }
  if (code != BN_CLICKED) return 0;
  // The pickers are placed in screen coordinates, while the panel offsets are relative to the
  // client area.
  auto pickAt = [&](int left, int top) {
    POINT at{left, top};
    ClientToScreen(window, &at);
    return at;
  };
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (!HasPanel(camp)) continue;
    KWTCCountry& country = game.GetCountry(camp);
    const int x = PanelX(camp), y = PanelY(camp);
    int value = 0;
    if (commandId == kParticipation + camp) {
      OnParticipation(camp);
      return 1;
    }
    if (commandId == kAnthem + camp) {
      const POINT at = pickAt(x + 45, y + 34);
      KWTCSetupListPicker picker(this, KWTCSetupListPicker::kModeAnthems, at.x, at.y, country.anthem);
      if (RunSetupPicker(picker, value)) {
        // Written straight into the game's record. The copy taken by the constructor makes the
        // choice reversible.
        country.anthem = static_cast<std::uint8_t>(value);
        DrawCampTexts(camp);
        PreviewAnthem(camp);
      }
      return 1;
    }
    if (commandId == kProductType + camp) {
      const POINT at = pickAt(x + 108, y + 138);
      KWTCSetupListPicker picker(this, KWTCSetupListPicker::kModeProductTypes, at.x, at.y, country.productionType);
      if (RunSetupPicker(picker, value)) {
        country.productionType = static_cast<std::uint8_t>(value);
        DrawCampTexts(camp);
      }
      return 1;
    }
    if (commandId == kPolicy + camp) {
      const POINT at = pickAt(x + 134, y + 164);
      KWTCSetupChoicePicker picker(this, KWTCSetupChoicePicker::kModePolicy, at.x, at.y, country.policy);
      if (RunSetupPicker(picker, value)) {
        country.policy = static_cast<std::uint8_t>(value);
        DrawCampTexts(camp);
      }
      return 1;
    }
  }
  struct TimePick {
    int id, mode, left, top;
    // Points at the member the picker changes, so one loop serves both times and the weather.
    int* value;
  };
  const TimePick picks[] = {{kStartTime, KWTCSetupTimePicker::kModeTimeOfDay, 768, 468, &startSlot_},
                            {kWeather, KWTCSetupTimePicker::kModeWeather, 880, 468, &weather_},
                            {kEndTime, KWTCSetupTimePicker::kModeTimeOfDay, 768, 540, &endSlot_}};
  for (const TimePick& pick : picks) {
    if (commandId != pick.id) continue;
    const POINT at = pickAt(pick.left, pick.top);
    KWTCSetupTimePicker picker(this, pick.mode, at.x, at.y, *pick.value);
    int value = 0;
    if (RunSetupPicker(picker, value)) {
      *pick.value = value;
      DrawMapTexts();
    }
    return 1;
  }
  return 0;
}

// Puts the country records back, then closes with result 0. The cancel button also returns the
// campaign's fuel; closing by WM_CLOSE or a right click does not.
void KWTCMapSetupDialog::Cancel(bool returnFuel) {
  KWTCGameData& game = Game();
  std::memcpy(game.countries, savedCamps_, sizeof savedCamps_);
  // Comes after the copy, which would otherwise overwrite anything this call changes in the
  // records.
  if (returnFuel && game.IsCampaign() && game.campaign != nullptr) game.campaign->ReturnCountryFuel(&game);
  result = 0;
  Destroy();
}

// Returns false so that a check can report and leave in one statement; in UpdateData the false
// becomes 0 and the dialog stays open.
bool KWTCMapSetupDialog::Refuse(const char* text) {
  MessageBoxA(window, text, "注意", MB_OK);
  return false;
}

// The buffer starts zeroed, so an empty field reads as 0. An emptied troop limit is thus caught by
// the test for zero.
int KWTCMapSetupDialog::ReadNumber(int id) const {
  char text[16] = {};
  GetDlgItemTextA(window, id, text, sizeof text);
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

bool KWTCMapSetupDialog::ReadDate(int firstId, int slot, KWTCGameDate& date, const char* const (&messages)[3]) {
  const int year = ReadNumber(firstId), month = ReadNumber(firstId + 1), day = ReadNumber(firstId + 2);
  if (year < kFirstYear || year > kLastYear) return Refuse(messages[0]);
  if (month < 1 || month > 12) return Refuse(messages[1]);
  // The length of a month depends on the year and month, so the date is first set to day 1, which
  // every month has, and the typed day is tested against it.
  date.Set(year, month, 1, GetTimeSlotHour(slot));
  if (day < 1 || day > date.GetDaysInMonth()) return Refuse(messages[2]);
  date.Set(year, month, day, GetTimeSlotHour(slot));
  return true;
}

// All checks run before the first write, so a refusal leaves the header and the typed country
// values as they were. Only then are the fields stored and the dialog closed with 1.
int KWTCMapSetupDialog::UpdateData(int save) {
  if (save != 1) return 0;
  KWTCGameData& game = Game();
  const bool productionLimits = game.IsFeatureOn(kRuleProductionLimit);
  // -1 marks that no camp has been seen yet. Starting from 0 would not do, since 0 is the very
  // value the check must find.
  int largestTroops = 0, smallestTroops = -1, shortCamp = -1, smallestProduction = kMaxLimit;
  std::uint8_t all = 0, allied = 0, last = 0;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (game.GetCountry(camp).participation == kCountryAbsent || !HasPanel(camp)) continue;
    const int troops = ReadNumber(kTroopLimit + camp);
    largestTroops = std::max(largestTroops, troops);
    smallestTroops = smallestTroops < 0 ? troops : std::min(smallestTroops, troops);
    if (shortCamp < 0 && troops < game.CountTroops(camp)) shortCamp = camp;
    if (productionLimits) smallestProduction = std::min(smallestProduction, ReadNumber(kProductionLimit + camp));
    std::uint8_t row = 0;
    for (int j = 0; j < kCountryCount; ++j) row |= alliances_[camp][j] ? Bit(j) : 0;
    all |= Bit(camp);
    allied |= row;
    last = row;
  }
  // Allied camps have equal rows, so if one row covers all that take part, no enemy is left. With
  // camps 0, 1 and 2 allied both sides are 7. If nobody takes part both are 0, which is refused
  // too.
  if (last == all) return Refuse("敵対国が存在していません。");
  // Finds a bit for a camp that does not take part: all = 3 with a row of 5 leaves 4, camp 2.
  if ((allied & ~all) != 0) return Refuse("不参戦の陣営と同盟を結んでいます。");
  if (largestTroops > kMaxLimit || smallestTroops == 0) return Refuse("部隊数制限には1～999までを指定してください。");
  if (shortCamp >= 0) {
    char text[256];
    const int owned = game.CountTroops(shortCamp);
    std::snprintf(text, sizeof text, "%sは初期部隊、増援部隊で%d部隊保有しています。%d以上の部隊数を設定してください。",
                  GetColorName(shortCamp), owned, owned);
    return Refuse(text);
  }
  if (smallestProduction == 0) return Refuse("生産数制限には1～999までを指定してください。");
  for (int camp = 0; camp < kCountryCount; ++camp) {
    const KWTCCountry& country = game.GetCountry(camp);
    // Only camps that take part with inPlayState 1 are checked, the same ones whose fields are
    // stored below.
    if (!HasPanel(camp) || country.participation == kCountryAbsent || country.inPlayState != 1) continue;
    // Equal amounts pass; only money above its cap is refused, and fuel is treated the same way.
    if (ReadNumber(kMoney + camp) > ReadNumber(kMoneyCap + camp)) {
      return Refuse("資金上限には資金より大きい金額を設定してください。");
    }
    if (ReadNumber(kFuel + camp) > ReadNumber(kFuelCap + camp)) {
      return Refuse("燃料上限には燃料より大きい値を設定してください。");
    }
  }
  KWTCGameDate start{}, end{};
  if (!ReadDate(kStartYear, startSlot_, start,
                {"開始年には1900～1999までを指定してください。", "開始月に存在しない月が指定されています。",
                 "開始日に存在しない日が指定されています。"})) {
    return 0;
  }
  if (!ReadDate(kEndYear, endSlot_, end,
                {"終了年には1900～1999までを指定してください。", "終了月に存在しない月が指定されています。",
                 "終了日に存在しない日が指定されています。"})) {
    return 0;
  }
  if (start.IsAfter(end)) return Refuse("終了年月日が開始年月日より以前の設定なっています。");
  // The turn of the start date counts as well, so equal start and end give 0 / kHoursPerTurn + 1 =
  // 1 turn. The header stores this count in place of the end date.
  const int turns = start.HoursUntil(end) / kHoursPerTurn + 1;
  if (turns > kMaxTurns) return Refuse("開始年月日から終了年月日までの期間が長すぎます。");
  KWTCMapHeader& header = game.mapHeader;
  header.startYear = start.year;
  header.startMonth = static_cast<std::uint8_t>(start.month);
  header.startDay = static_cast<std::uint8_t>(start.day);
  header.startTimeSlot = static_cast<std::uint8_t>(startSlot_);
  header.turnCount = static_cast<std::uint16_t>(turns);
  header.firstWeather = static_cast<std::uint8_t>(weather_);
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (!HasPanel(camp)) continue;
    KWTCCountry& country = game.GetCountry(camp);
    // Every camp with a panel first gets the largest limit typed, which is what absent camps keep;
    // those stored below then get their own number.
    country.troopLimit = static_cast<std::uint16_t>(largestTroops);
    if (country.participation == kCountryAbsent || country.inPlayState != 1) continue;
    // Clears the whole field, so no bytes of a longer old name remain behind the new one.
    std::memset(country.name, 0, sizeof country.name);
    GetDlgItemTextA(window, kName + camp, country.name, sizeof country.name);
    country.fuel = ReadNumber(kFuel + camp);
    country.fuelCap = ReadNumber(kFuelCap + camp);
    country.money = ReadNumber(kMoney + camp);
    country.moneyCap = ReadNumber(kMoneyCap + camp);
    country.startingMoney = country.money;
    country.troopLimit = static_cast<std::uint16_t>(ReadNumber(kTroopLimit + camp));
    country.productionLimit = static_cast<std::uint16_t>(ReadNumber(kProductionLimit + camp));
    std::uint8_t row = 0;
    for (int j = 0; j < kCountryCount; ++j) row |= alliances_[camp][j] ? Bit(j) : 0;
    country.allianceMask = row;
  }
  // Must follow the loop above, so that the lists are built from the committed records.
  if (!game.IsCampaign()) {
    for (int camp = 0; camp < kCountryCount; ++camp) {
      if (game.GetCountry(camp).participation != kCountryAbsent) game.BuildProducibleList(camp);
    }
  }
  // RunMapSetupDialog returns this value, so it has to be set before the window goes.
  result = 1;
  Destroy();
  return 1;
}

int KWTCMapSetupDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, background_.GetHandle() != nullptr ? &background_ : nullptr);
    case WM_NCHITTEST:
      if (!HitsClientArea(window, message.lParam)) return 0;
      // Calling the bare client area a caption lets Windows move the dialog when the player drags
      // it there.
      message.result = HTCAPTION;
      return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // Only edit mode can be left this way. In the other mode the message is answered but does
      // nothing, so the two buttons are the only way out.
      if (edit_) Cancel(false);
      message.result = 0;
      return 1;
    case WM_DESTROY:
      // Stopping the preview here covers every way the dialog closes.
      if (KWTCScreenPort* port = GetScreenPort()) port->StopSound(kSoundAnthemPreview);
      return 0;
    case WM_CTLCOLOREDIT:
      SetBkColor(reinterpret_cast<HDC>(message.wParam), kEditColour);
      SetTextColor(reinterpret_cast<HDC>(message.wParam), RGB(255, 255, 255));
      message.result = reinterpret_cast<LRESULT>(editBrush_);
      return 1;
    // Transparent text and an empty brush let the dialog's picture show through the statics.
    // Disabled edit fields ask for their colours with this message too, so they lose the blue
    // ground.
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(message.wParam), TRANSPARENT);
      SetTextColor(reinterpret_cast<HDC>(message.wParam), RGB(255, 255, 255));
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    default:
      return 0;
  }
}

void KWTCMapSetupDialog::PreviewAnthem(int camp) {
  KWTCScreenPort* port = GetScreenPort();
  if (port == nullptr) return;
  // Both the set-up music and an earlier preview are stopped before the option is tested, so with
  // music switched off a pick ends in silence.
  port->StopBgm();
  port->StopSound(kSoundAnthemPreview);
  if (Game().options.playBgm != 1) return;
  // The camp's music as a game plays it: a built-in anthem, or a music file of the bgm folder.
  std::string path;
  // Camps count from 0 here, but PlayBgm is given the number from 1. Only when a path comes back
  // is there a file to preview.
  PlayBgm(camp + 1, path);
  if (!path.empty()) port->PlayAnthemPreview(path.c_str());
}

// Returns 1 after an accepted OK and 0 after a cancel or when the dialog could not run.
int RunMapSetupDialog(tqCWindow* parent, int mode) {
  KWTCMapSetupDialog dialog(parent, mode);
  if (!dialog.DoModal()) return 0;
  return dialog.result;
}
