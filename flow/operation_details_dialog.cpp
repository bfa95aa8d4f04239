// The operation briefing: its picture composed from the map (minimap, texts, dates, building table), the
// blinking objectives, the campaign's arrival at a map, and its save, load, details and start commands.
#include "flow/operation_details_dialog.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "flow/campaign_save_load_dialog.h"
#include "flow/campaign_select_dialog.h"
#include "flow/map_details_dialog.h"
#include "flow/pre_game_support.h"
#include "flow/save_confirm_dialog.h"
#include "flow/save_load_dialog_support.h"
#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/file.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/wrapped_text_line.h"
#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/music_files.h"
#include "model/name_tables.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/gdi_text.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/history_dialog.h"
#include "windows/picture_popup.h"
#include "windows/troop_organization_dialog.h"

namespace {

constexpr UINT_PTR kBlinkTimer = 1;
constexpr UINT kBlinkPeriod = 100;  // ms
constexpr int kBriefingMusic = 13;
constexpr int kMinimapLeft = 20, kMinimapTop = 112, kMinimapBox = 256;
constexpr int kTextLeft = 376, kTextRight = 935;
constexpr int kLineStep = 28;
// Building kinds (terrain ids) of the table's columns.
constexpr int kTableKinds[15] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44, 42, 49};

// Searches the table because the kinds are not in column order at the end: terrain 43 gives column
// 11, 42 gives 13 and 49 gives 14. A terrain without a column gives -1, which the caller must test
// before using it as an index.
int TableColumn(int terrain) {
  for (int column = 0; column < 15; ++column) {
    if (kTableKinds[column] == terrain) return column;
  }
  return -1;
}

// Packs the date as decimal yyyymmdd, so that keys sort like dates: 7 December 1941 becomes
// 19411207. The hour is left out.
std::int32_t DateKey(const KWTCGameDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

}  // namespace

KWTCOperationDetailsDialog::KWTCOperationDetailsDialog(tqCWindow* parent, int mode)
    : tqCModalDialog(kBriefingTemplate, parent, nullptr), mode_(mode), text_(std::make_unique<KWTCMapText>()) {
  RegisterBriefingTemplates();
  KWTCGameData& game = *GetGameData();
  // Only a campaign briefing before a map gets the save, load and organize buttons and the back
  // button that asks to save; any other briefing gets the plain back button.
  campaignHome_ = game.IsCampaign() && mode == kModeBeforeMap;
  game.GetMapTextCopy(*text_);
  game.CollectMarkedPositions(objectives_);
  LoadSaveLoadPicture(background_, "mission_bg.bmp");
  // Quitting after the briefing asks to save.
  game.gameUnchanged = 0;
}

KWTCOperationDetailsDialog::~KWTCOperationDetailsDialog() = default;

// The buttons and the picture are made before the window is shown. The campaign's arrival comes
// last, because it opens modal dialogs that should stand over a finished briefing.
int KWTCOperationDetailsDialog::OnInitDialog() {
  PlaceOverOpener(*this, kClientWidth, kClientHeight);
  SetWindowTextA(window, "作戦詳細");
  if (campaignHome_) {
    new KWTCSelMapImageButton(this, 0, kBackSaving, 9, 2);
    new KWTCMissionButton(this, 0, kSave, 468, 12);
    new KWTCMissionButton(this, 1, kLoad, 564, 12);
    new KWTCMissionButton(this, 3, kOrganize, 756, 12);
  } else {
    new KWTCMissionButton(this, 5, kBack, 9, 2);
  }
  new KWTCMissionButton(this, 2, kMapDetails, 660, 12);
  if (mode_ == kModeBeforeMap) new KWTCMissionButton(this, 4, kStart, 852, 12);
  Compose();
  SetTimer(window, kBlinkTimer, kBlinkPeriod, nullptr);
  // Remembered so that WM_DESTROY stops the timer only when it was really started.
  timerRunning_ = true;
  ShowWindow(window, SW_SHOW);
  if (KWTCScreenPort* port = GetScreenPort()) port->PostPlayBgm(kBriefingMusic, true);
  RunCampaignArrival();
  return 1;
}

// Runs once for each campaign map: mapStartFlag is 0 on arrival and set to 1 at the end, so
// opening the briefing again shows neither the history nor the development plan a second time.
void KWTCOperationDetailsDialog::RunCampaignArrival() {
  KWTCGameData& game = *GetGameData();
  if (!game.IsCampaign() || game.campaign == nullptr || game.campaign->mapStartFlag != 0) return;
  KWTCCampaignData& campaign = *game.campaign;
  if (game.options.showHistoryNavi != 0) {
    KWTCGameDate from = campaign.campaignDate, to = campaign.mapStartDate;
    if (!from.IsEqual(to)) {
      // The history between the last map's end and this map's start, each date once.
      if (GetTimeSlotOfHour(from.hour) != 0) from.AddDays(1);
      // The day the map starts is left out. With the last map ended on the 3rd after time slot 0
      // and the next starting on the 10th, the span runs from the 4th to the 9th. Both dates are
      // local copies, so the campaign's own dates keep their values.
      to.SubtractDays(1);
      std::vector<std::int32_t> keys;
      game.history.CollectDates(DateKey(from), DateKey(to), keys);
      for (std::int32_t key : keys) {
        KWTCHistoryDialog history(this, key, 0);
        // Modal, so the next date opens only after this one has been closed.
        history.DoModal();
      }
    }
  }
  // Outside the history option's test: the development plan is shown when it is due even if the
  // player has switched the history off.
  if (campaign.IsDevelopmentCheckDue()) game.ShowDevelopPlan(window, 0);
  campaign.mapStartFlag = 1;
}

// Draws everything into the background bitmap once; painting afterwards only copies that bitmap.
// The minimap is kept apart at 2 pixels a cell, because Blink recolours it and stretches it in
// again.
void KWTCOperationDetailsDialog::Compose() {
  KWTCGameData& game = *GetGameData();
  minimap_ = MakeMinimap(game, game.mapHeader.width, game.mapHeader.height, 2,
                         [&](int column, int row) { return GameMinimapColour(game, column, row); });
  if (background_.GetHandle() == nullptr) return;
  if (minimap_->GetHandle() != nullptr) StretchMinimap(background_, *minimap_, kMinimapLeft, kMinimapTop, kMinimapBox);
  DrawTexts();
  DrawBuildingTable();
}

// Each text row is 19 pixels high. With the small font d takes 2 pixels off the top and bottom, so
// the title's row 112 to 131 becomes 114 to 129; the big font uses the full row and fewer bytes a
// line.
void KWTCOperationDetailsDialog::DrawTexts() {
  KWTCGameData& game = *GetGameData();
  const bool big = game.options.charSizeBig != 0;
  const int d = big ? 0 : 2, lineBytes = big ? 56 : 70;
  KWTCPictureCanvas canvas(background_, game.fonts[big ? kFont20 : kFont16].GetFont(), RGB(0, 0, 0));
  canvas.Text(RECT{kTextLeft, 112 + d, kTextRight, 131 - d}, text_->operationTitle);
  // A text cut into lines from top, one every 28 pixels while the line starts above the limit.
  auto paragraph = [&](const char* text, int top, int limit) {
    // Must hold the longest line asked for, 70 bytes, and its terminator.
    char line[80];
    int position = 0;
    for (int lineTop = top; lineTop < limit - d; lineTop += kLineStep) {
      // The returned position is where the next line starts; a negative one means the text is used
      // up.
      position = GetWrappedTextLine(line, text, position, lineBytes);
      if (position < 0) break;
      canvas.Text(RECT{kTextLeft, lineTop + d, kTextRight, lineTop - d + 19}, line);
    }
  };
  // The limits give the briefing four lines (144, 172, 200, 228) and the two texts below it two
  // lines each (260, 288 and 320, 348), in both font sizes. Text beyond that is not drawn.
  paragraph(text_->operationBriefing, 144, 256);
  paragraph(text_->operationText1, 260, 316);
  paragraph(text_->operationText2, 320, 376);
  canvas.Text(RECT{104, 380 + d, 344, 399 - d}, text_->caption);
  const KWTCGameDate start = game.mapHeader.GetStartDate();
  const KWTCGameDate end = game.mapHeader.GetEndDate();
  char date[64];
  // The start's time of day comes from the header's time slot, while the end's is worked out from
  // its hour.
  std::snprintf(date, sizeof date, "%04d年%02d月%02d日%s", start.year, start.month, start.day,
                GetTimeOfDayName(game.mapHeader.startTimeSlot));
  canvas.Text(RECT{472, 380 + d, 652, 399 - d}, date);
  std::snprintf(date, sizeof date, "%04d年%02d月%02d日%s", end.year, end.month, end.day,
                GetTimeOfDayName(GetTimeSlotOfHour(end.hour)));
  canvas.Text(RECT{756, 380 + d, 936, 399 - d}, date);
}

// Works in two passes: the whole map is counted by owner and building kind first, then a row is
// drawn for each camp that takes part.
void KWTCOperationDetailsDialog::DrawBuildingTable() {
  KWTCGameData& game = *GetGameData();
  int counts[kCountryCount][15] = {};
  for (int row = 0; row < game.mapHeader.height; ++row) {
    for (int column = 0; column < game.mapHeader.width; ++column) {
      const KWTCMapCell* cell = game.FindCell(column, row);
      const KWTCBuilding* building = game.FindBuildingAt(column, row);
      // Owners count from 1, with 0 for nobody. This test keeps owner - 1 inside the array, so it
      // must stay ahead of the increment.
      if (cell == nullptr || building == nullptr || building->owner == 0 || building->owner > kCountryCount) continue;
      // The column follows the terrain of the cell, not a field of the building; a building on a
      // terrain without a column is not counted.
      const int tableColumn = TableColumn(cell->GetEffectiveTerrain());
      if (tableColumn >= 0) ++counts[building->owner - 1][tableColumn];
    }
  }
  const bool big = game.options.charSizeBig != 0;
  const int d = big ? 0 : 2;
  KWTCPictureCanvas canvas(background_, game.fonts[big ? kFont20 : kFont16].GetFont(), RGB(0, 0, 0));
  for (int camp = 0; camp < kCountryCount; ++camp) {
    const KWTCCountry& country = game.GetCountry(camp);
    if (country.participation == kCountryAbsent) continue;
    // The row depends on the camp's number, not on how many rows were drawn, so an absent camp
    // leaves a gap. Camp 2 with the big font has its row at 448 + 56 = 504.
    const int top = 448 + d + 28 * camp, bottom = 467 - d + 28 * camp;
    canvas.Text(RECT{44, top, big ? 243 : 203, bottom}, country.name);
    char number[16];
    std::snprintf(number, sizeof number, "%d", country.troopLimit);
    RECT limit{big ? 270 : 276, top, 300, bottom};
    DrawTextA(canvas.Handle(), number, -1, &limit, DT_RIGHT | DT_NOPREFIX);
    for (int column = 0; column < 15; ++column) {
      std::snprintf(number, sizeof number, "%d", counts[camp][column]);
      // Columns are 42 pixels apart and the numbers right-aligned: with the big font column 0
      // spans 325 to 345 and column 14 spans 913 to 933.
      const int left = (big ? 325 : 329) + 42 * column;
      RECT cellRect{left, top, left + (big ? 20 : 16), bottom};
      DrawTextA(canvas.Handle(), number, -1, &cellRect, DT_RIGHT | DT_NOPREFIX);
    }
  }
}

// One timer tick: recolours the objectives in the small minimap, stretches it into the background
// again and repaints only the minimap's box.
void KWTCOperationDetailsDialog::Blink() {
  if (minimap_ == nullptr || minimap_->GetHandle() == nullptr) return;
  const int k = blinkCounter_ % 25;
  // Over 25 ticks, about 2.5 seconds, the grey falls from 255 at k = 0 to 75 at k = 12, then
  // climbs from 90 at k = 13 back to 255 at k = 24. Both halves stay within a colour byte.
  const int grey = k <= 12 ? (51 - 3 * k) * 5 : (3 * k - 21) * 5;
  {
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *minimap_);
    for (const KWTCHexPos& objective : objectives_) {
      // The factor 2 is the scale Compose gave MakeMinimap; the two must change together.
      const int x = objective.column * 2, y = objective.row * 2;
      dc.FillRect(x, y, x + 2, y + 2, RGB(grey, grey, grey));
    }
    // The minimap must leave this DC before StretchMinimap selects it into its own, since GDI lets
    // a bitmap be selected into only one DC at a time.
    SelectObject(dc, old);
  }
  if (background_.GetHandle() != nullptr)
    StretchMinimap(background_, *minimap_, kMinimapLeft, kMinimapTop, kMinimapBox);
  const RECT box{kMinimapLeft, kMinimapTop, kMinimapLeft + kMinimapBox, kMinimapTop + kMinimapBox};
  // No erasing, as the picture covers the whole box; UpdateWindow then paints at once instead of
  // waiting for the queue to empty.
  InvalidateRect(window, &box, FALSE);
  UpdateWindow(window);
  ++blinkCounter_;
}

// Both values are set before the window goes, because RunOperationDetailsDialog reads them once
// the modal loop has ended.
void KWTCOperationDetailsDialog::EndWith(int action, int answer) {
  action_ = action;
  result = answer;
  Destroy();
}

// Answers true only when the file has been written; AskToSave passes that answer on to decide
// whether the current game may be left.
bool KWTCOperationDetailsDialog::SaveAs() {
  KWTCGameData& game = *GetGameData();
  std::string folder;
  MakeDataPath(folder, "save\\", kDataPathProgram);
  tqCProfile setting("Environment", "SaveGamePath");
  setting.ReadText(folder);
  KWTCCampaignSaveLoadDialog dialog(this, KWTCCampaignSaveLoadDialog::kModeSave, game.campaignId,
                                    KWTCCampaignSaveLoadDialog::kStageList, false);
  std::string path;
  // Cancelling, or ending without a chosen path, returns before the game's save path is touched.
  if (!dialog.DoModal() || dialog.result != 1 || dialog.GetSelectedPath(path) == -1) return false;
  setting.WriteString(folder.c_str());
  game.savePath = path;
  // A file that could not be written is no save: the game stays marked as changed.
  const bool saved = game.SaveGameToFile(path.c_str(), false);
  if (KWTCScreenPort* port = GetScreenPort()) port->UpdateCaption();
  if (!saved) return false;
  game.gameUnchanged = 1;
  return true;
}

// True means the caller may leave the current game: it is unchanged, has just been saved, or the
// player answered no. False means stay, be it from a cancelled question or a failed save.
bool KWTCOperationDetailsDialog::AskToSave() {
  KWTCGameData& game = *GetGameData();
  if (game.gameUnchanged == 1) return true;
  KWTCSaveConfirmDialog question(this);
  if (!question.DoModal()) return false;
  switch (question.result) {
    case kSaveAnswerYes:
      // A game that already has a .ggc path is written there without asking; without one the
      // player picks the file in SaveAs.
      if (!game.savePath.empty() && game.savePath.find(".ggc") != std::string::npos) {
        if (!game.SaveGameToFile(game.savePath.c_str(), false)) return false;
        game.gameUnchanged = 1;
        return true;
      }
      return SaveAs();
    case kSaveAnswerNo:
      return true;
    default:
      return false;
  }
}

// The briefing stays open after every cancelled or failed step and closes only when a game has
// been loaded. The question about saving comes up only while a map game is running.
void KWTCOperationDetailsDialog::Load() {
  KWTCGameData& game = *GetGameData();
  if (game.mapGameRunning != 0 && !AskToSave()) return;
  KWTCCampaignSelectDialog select(this);
  if (!select.DoModal() || select.result != 1) return;
  KWTCCampaignSaveLoadDialog dialog(this, KWTCCampaignSaveLoadDialog::kModeLoad, select.side,
                                    KWTCCampaignSaveLoadDialog::kStageList, false);
  std::string path;
  if (!dialog.DoModal() || dialog.result != 1 || dialog.GetSelectedPath(path) == -1) return;
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES || !game.LoadGameFromFile(path.c_str())) return;
  game.savePath = path;
  game.gameUnchanged = 1;
  // Reaches the caller through LoadedCampaignStage; ShowOperationDetails hands it on as
  // betweenMaps.
  loadedStage_ = dialog.IsStageSaveChosen();
  // The modal result is 0 here just as for going back, so a caller must tell the two apart by the
  // action.
  EndWith(kActionLoaded, 0);
}

// Reached from the start button and from closing the window. During play it just ends the
// briefing; the troop limit and the fuel transfer apply only before a map.
void KWTCOperationDetailsDialog::Start() {
  if (mode_ == kModeDuringPlay) {
    EndWith(kActionStart, 1);
    return;
  }
  KWTCGameData& game = *GetGameData();
  if (game.IsCampaign() && game.campaign != nullptr) {
    // Exactly 500 held troops may start; with 501 the briefing stays open until the player has
    // reduced them.
    if (game.campaign->CountHeldTroops() > kMaxHeldTroops) {
      MessageBoxA(window, "キャンペーン部隊数は最大で500部隊です。\n編成画面で部隊数を500以下に編成してください。",
                  "警告", MB_OK);
      return;
    }
    // After the troop check, so a refused start moves no fuel, and right before the dialog ends,
    // so one briefing transfers it once.
    game.campaign->TransferFuelToCountry(&game);
  }
  EndWith(kActionStart, 1);
}

int KWTCOperationDetailsDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case kSave:
      SaveAs();
      return 1;
    case kLoad:
      Load();
      return 1;
    case kMapDetails:
      RunMapDetailsDialog(this, mode_);
      return 1;
    case kOrganize:
      // The pool's troops are looked after between maps; whatever the player did there is unsaved.
      RunTroopOrganizeDialog(window);
      GetGameData()->gameUnchanged = 0;
      return 1;
    case kStart:
      Start();
      return 1;
    case kBack:
      EndWith(kActionBack, 0);
      return 1;
    case kBackSaving:
      // Unless AskToSave agrees, the briefing stays open.
      if (AskToSave()) EndWith(kActionBack, 0);
      return 1;
    default:
      return 0;
  }
}

int KWTCOperationDetailsDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, background_.GetHandle() != nullptr ? &background_ : nullptr);
    case WM_TIMER:
      if (message.wParam != kBlinkTimer) return 0;
      Blink();
      return 1;
    // The close box counts as starting, not as going back. Since the message is answered here, a
    // start refused for too many troops leaves the window standing.
    case WM_CLOSE:
      Start();
      message.result = 0;
      return 1;
    case WM_DESTROY:
      if (timerRunning_) KillTimer(window, kBlinkTimer);
      timerRunning_ = false;
      // The briefing replaced the music of play when it opened, so the track of the camp whose
      // turn it is, its number plus 1, is asked for again.
      if (mode_ == kModeDuringPlay) {
        KWTCGameData& game = *GetGameData();
        if (KWTCScreenPort* port = GetScreenPort()) port->PostPlayBgm(game.progress->currentCountry + 1, true);
      }
      return 0;
    default:
      return 0;
  }
}

// If the dialog could not be shown, the action keeps its initial kActionBack and the answer is 0,
// so the caller acts as if the player had gone back.
int RunOperationDetailsDialog(tqCWindow* parent, int mode, int& action, bool& loadedStage) {
  KWTCOperationDetailsDialog dialog(parent, mode);
  const bool shown = dialog.DoModal();
  action = dialog.Action();
  loadedStage = dialog.LoadedCampaignStage();
  return shown ? dialog.result : 0;
}
