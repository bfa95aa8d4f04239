// The single-map choice: the list of selectable maps, the slots reading their map files for the name,
// minimap and camps, the scrolling by rows of three and the choice.
#include "flow/single_map_select_dialog.h"

#include <algorithm>
#include <cstring>

#include "flow/pre_game_support.h"
#include "flow/save_load_dialog_support.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/scroll_bars.h"
#include "model/data_path.h"
#include "model/game_options.h"
#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/scenario/map_list.h"
#include "model/scenario/scenario_file.h"
#include "platform/gdi_dc.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace {

constexpr char kSlotClass[] = "NRXC_SINGLEMAPSELSLOTWINDOW_CNAME";
// The slots touch: the steps equal a slot's width and height, so three columns run from 24 to 912,
// where the bar begins, and three rows from 60 to 660, where the bar ends. A change to one of
// these numbers or to the slot's size needs the others changed with it.
constexpr int kSlotLeft = 24, kSlotTop = 60, kSlotStepX = 296, kSlotStepY = 200;
constexpr int kBarLeft = 912, kBarTop = 60, kBarWidth = 24, kBarHeight = 600;
constexpr int kPerRow = 3;
constexpr int kMinimapLeft = 12, kMinimapTop = 52, kMinimapBox = 128;
constexpr int kMarkSize = 20;
// A cell's owner n becomes index n - 1, so the eight camps take 0 to 7 and 8 is left for a cell
// with owner 0.
constexpr int kNoOwnerCell = 8;
// The file field's last byte marks a map offered from the start.
constexpr char kOfferedFromStart = '1';

std::string MapFolderPath(const std::string& fileName) {
  std::string path;
  MakeDataPath(path, fileName.c_str(), kDataPathMap);
  return path;
}

}  // namespace

// The order matters: picture_ must exist before SetMap, which draws into it, and the two buttons
// must exist before SetMap, which looks them up by id to enable or disable them. The window is
// shown last, when the map is already drawn.
NRXCSingleMapSelSlotWindow::NRXCSingleMapSelSlotWindow(tqCWindow* dialog, int slot, int left, int top,
                                                       const std::string& fileName)
    : tqCWindow(kSlotClass, dialog, 0), dialog_(dialog), slot_(slot) {
  style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // No class brush: OnMessage answers the erasing from picture_, which covers the whole slot.
  classDescription.hbrBackground = nullptr;
  x = left;
  y = top;
  width = kWidth;
  height = kHeight;
  // The part is cut at the slot's own place in the picture that the dialog also uses, so the slot
  // continues the dialog's background. picture_ is drawn over, while clean_ stays untouched to
  // restore it.
  picture_ = LoadPopupPicturePart("sel_map_bg.bmp", left, top, left + kWidth, top + kHeight);
  // Draw uses picture_ without a null test, so a blank one stands in; clean_ and marks_ may stay
  // null and are tested there.
  if (picture_ == nullptr) picture_ = MakeBlankPicture(kWidth, kHeight);
  clean_ = LoadPopupPicturePart("sel_map_bg.bmp", left, top, left + kWidth, top + kHeight);
  // The strip is 160 pixels wide: eight marks of 20, one for each camp.
  marks_ = LoadPopupPicturePart("sel_map_btn.bmp", 384, 0, 544, 20);
  Create();
  new KWTCSelMapImageButton(this, 1, kChoose, 164, 120);
  new KWTCSelMapImageButton(this, 2, kChooseSkipping, 164, 160);
  SetMap(fileName);
  ShowWindow(window, SW_SHOW);
}

NRXCSingleMapSelSlotWindow::~NRXCSingleMapSelSlotWindow() = default;

// Everything of the previous map is reset before the reading, so an empty name or a failed file
// ends as an empty slot and not as the old map.
void NRXCSingleMapSelSlotWindow::SetMap(const std::string& fileName) {
  path_ = MapFolderPath(fileName);
  header_ = KWTCMapHeader{};
  camps_ = {};
  // The reader gets bare pointers without a length, so the vector must have its full size before
  // data() is handed over.
  cells_.assign(kMapCellLimit, KWTCScenarioCell{});
  loaded_ = false;
  if (!fileName.empty()) {
    KWTCScenarioFileReader reader(GetGameState());
    KWTCScenarioTargets targets;
    targets.header = &header_;
    targets.countries = camps_.data();
    targets.cells = cells_.data();
    reader.SetTargets(targets);
    try {
      loaded_ = reader.ReadSections(path_.c_str()) == 1;
    } catch (tqCError* error) {
      // Errors are thrown as pointers, so the catcher deletes them. The assignment did not happen,
      // and loaded_ is still false.
      delete error;
    }
    // A reading that broke off may have filled the header, and Draw writes the map name even for
    // an empty slot. Camps and cells need no such reset, as Draw returns before using them.
    if (!loaded_) header_ = KWTCMapHeader{};
  }
  Draw();
  // A disabled pair of buttons keeps an empty slot from posting a choice.
  EnableWindow(GetDlgItem(window, kChoose), loaded_);
  EnableWindow(GetDlgItem(window, kChooseSkipping), loaded_);
  InvalidateRect(window, nullptr, FALSE);
}

// Draws into picture_ only; the window shows it at the next paint, which SetMap asks for.
void NRXCSingleMapSelSlotWindow::Draw() {
  // Wipes the name, minimap and marks of the map shown before.
  if (clean_ != nullptr) picture_->DrawFrom(0, 0, *clean_, 0, 0, kWidth, kHeight);
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  {
    // The block ends the canvas before picture_ is drawn on again below.
    KWTCPictureCanvas canvas(*picture_, game->fonts[kFont20].GetFont(), RGB(255, 255, 255));
    canvas.Text(RECT{8, 8, 288, 28}, header_.mapName);
  }
  if (!loaded_) return;
  const int mapWidth = header_.width, mapHeight = header_.height;
  // A side of 64 cells at two pixels each fills the 128 of kMinimapBox. One side of 65 is enough
  // to bring the whole map down to scale 1.
  const int scale = mapWidth <= 64 && mapHeight <= 64 ? 2 : 1;
  auto minimap = MakeMinimap(*game, mapWidth, mapHeight, scale, [&](int column, int row) -> KWTCMinimapColour {
    // Cells lie row after row with the map's own width as the step: on a map 50 wide, column 3 of
    // row 2 is cell 103.
    const KWTCScenarioCell& cell = cells_[static_cast<std::size_t>(row * mapWidth + column)];
    const int terrain = GetCellTerrain((cell.riverByte & kRiverSideBits) != 0, cell.riverByte >> 6, cell.terrain);
    const KWTCTerrain* record = FindTerrainRecord(game->terrains, terrain);
    // Terrain up to the building category shows its own colour. The rest, a terrain without a
    // record included, shows the colour of the cell's owner.
    if (record != nullptr && record->category <= kCategoryBuilding) {
      return {KWTCMinimapColour::kTerrain, record->minimapColor};
    }
    return {KWTCMinimapColour::kOwner, cell.owner != 0 ? cell.owner - 1 : kNoOwnerCell};
  });
  if (minimap->GetHandle() != nullptr) StretchMinimap(*picture_, *minimap, kMinimapLeft, kMinimapTop, kMinimapBox);
  if (marks_ == nullptr) return;
  for (int camp = 0; camp < 8; ++camp) {
    if (camps_[static_cast<std::size_t>(camp)].participation == 0) continue;
    // Each camp has a fixed place, four to a row, so a camp that takes no part leaves a gap. Camp
    // 5 goes to (200, 84) from the strip's pixels 100 to 120.
    picture_->DrawFrom(172 + 28 * (camp % 4), 56 + 28 * (camp / 4), *marks_, kMarkSize * camp, 0,
                       kMarkSize * (camp + 1), kMarkSize);
  }
}

int NRXCSingleMapSelSlotWindow::OnMessage(tqCMessage& message) {
  if (message.message == WM_PAINT || message.message == WM_ERASEBKGND) {
    return AnswerFromPicture(window, message, picture_.get());
  }
  return 0;
}

int NRXCSingleMapSelSlotWindow::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId != kChoose && commandId != kChooseSkipping) return 0;
  // Posted, not sent: the dialog answers by destroying itself, and this slot's command handler has
  // to return before that. slot_ is the place in the grid; the dialog adds the scrolling.
  PostMessageA(dialog_->window, KWTM_MapSlotChosen, static_cast<WPARAM>(slot_), commandId == kChoose ? 0 : 1);
  return 1;
}

// Builds files_ once. Its order is the order of the grid, and chosen_ and the slots refer to maps
// by their index in it. A list that fails to load is no error here; whatever entries it holds are
// used.
KWTCSingleMapSelectDialog::KWTCSingleMapSelectDialog(tqCWindow* parent)
    : tqCModalDialog(kBriefingTemplate, parent, nullptr) {
  RegisterBriefingTemplates();
  KWTCMapList list;
  try {
    list.Load();
  } catch (tqCError* error) {
    delete error;
  }
  if (IsDeveloperMode()) {
    for (const KWTCMapListEntry& entry : list.GetEntries()) files_.emplace_back(entry.fileName);
  } else {
    for (const KWTCMapListEntry& entry : list.GetEntries()) {
      // The flag sits in the last byte of the fixed name field, while the name is copied only up
      // to its first zero byte.
      if (entry.fileName[sizeof entry.fileName - 1] == kOfferedFromStart) files_.emplace_back(entry.fileName);
    }
    // The maps cleared in a campaign follow, in the order they were cleared; one offered from the start as
    // well is listed twice.
    std::vector<std::string> cleared;
    if (KWTCGameState* game = GetGameState()) game->LoadClearedMaps(cleared);
    for (const std::string& name : cleared) {
      std::string fileName;
      // A cleared map that the list does not know is left out.
      if (list.Find(name.c_str(), fileName)) files_.push_back(fileName);
    }
  }
  LoadSaveLoadPicture(background_, "sel_map_bg.bmp");
}

int KWTCSingleMapSelectDialog::OnInitDialog() {
  PlaceSaveLoadDialog(*this, background_, "新規シングルゲームマップ選択");
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::size_t index = static_cast<std::size_t>(slot);
    // Slot 5 is column 2 of row 1 and lands at (616, 260). Slots beyond the last map get an empty
    // name.
    slots_[index] = new NRXCSingleMapSelSlotWindow(this, slot, kSlotLeft + kSlotStepX * (slot % kPerRow),
                                                   kSlotTop + kSlotStepY * (slot / kPerRow),
                                                   index < files_.size() ? files_[index] : std::string());
  }
  bar_ = new KWTCSelMapScrollBar(this, kBar, kBarLeft, kBarTop, kBarWidth, kBarHeight);
  try {
    bar_->SetBackground(background_.GetHandle() != nullptr ? &background_ : nullptr, kBarLeft, kBarTop, kBarWidth,
                        kBarHeight);
  } catch (tqCError* error) {
    delete error;
  }
  // The index of the last row, not the number of rows: nine maps give 2, ten give 3.
  rows_ = files_.empty() ? 0 : (static_cast<int>(files_.size()) - 1) / kPerRow;
  bar_->SetRange(0, rows_, kPerRow);
  bar_->SetPos(0, 0);
  // Up to nine maps fit the grid without scrolling.
  ShowWindow(bar_->window, rows_ < 3 ? SW_HIDE : SW_SHOW);
  new KWTCSelMapImageButton(this, 0, kClose, 792, 12);
  return 1;
}

// The bar is the only place that keeps the scroll position; before it is made the first row is 0.
int KWTCSingleMapSelectDialog::FirstRow() const { return bar_ != nullptr ? std::max(bar_->GetPos(), 0) : 0; }

// Every slot reads its map file again, so callers avoid needless calls. The bar is not moved here.
void KWTCSingleMapSelectDialog::ShowFromRow(int row) {
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::size_t index = static_cast<std::size_t>(row * kPerRow + slot);
    slots_[static_cast<std::size_t>(slot)]->SetMap(index < files_.size() ? files_[index] : std::string());
  }
}

void KWTCSingleMapSelectDialog::GetSelectedMapPath(std::string& path) const {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(files_.size())) return;
  path = MapFolderPath(files_[static_cast<std::size_t>(chosen_)]);
}

// Only this way out shows the parent again; a chosen map ends the dialog without it.
void KWTCSingleMapSelectDialog::Cancel() {
  if (parent != nullptr) ShowWindow(parent->window, SW_SHOW);
  result = 0;
  Destroy();
}

int KWTCSingleMapSelectDialog::OnMessage(tqCMessage& message) {
  if (HandleSaveLoadFace(*this, background_, parentHidden_, message)) return 1;
  switch (message.message) {
    case WM_CLOSE:
      Cancel();
      message.result = 0;
      return 1;
    case WM_MOUSEWHEEL: {
      const bool towardUser = static_cast<short>(HIWORD(message.wParam)) < 0;
      const int row = FirstRow();
      // One row for each message, whatever the wheel's distance. The last full view starts at
      // rows_ - 2: ten maps have rows 0 to 3, so the first row goes no further than 1.
      const int moved = towardUser ? std::min(row + 1, std::max(rows_ - 2, 0)) : std::max(row - 1, 0);
      if (rows_ >= 3 && moved != row) {
        ShowFromRow(moved);
        bar_->SetPos(moved, 0);
        InvalidateRect(bar_->window, nullptr, FALSE);
      }
      return 1;
    }
    case TQM_ScrollPosition:
      if (static_cast<int>(message.wParam) != kBar) return 0;
      // The bar already stands at its new position, which FirstRow reads.
      ShowFromRow(FirstRow());
      InvalidateRect(bar_->window, nullptr, FALSE);
      return 1;
    case KWTM_MapSlotChosen: {
      // Slot 4 with row 2 on top is map 10.
      const int index = static_cast<int>(message.wParam) + kPerRow * FirstRow();
      if (index >= static_cast<int>(files_.size())) return 1;
      chosen_ = index;
      skip_ = static_cast<int>(message.lParam);
      result = 1;
      Destroy();
      return 1;
    }
    default:
      return 0;
  }
}

int KWTCSingleMapSelectDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  // The slots' second buttons carry the same number, 1001, but their commands go to the slot
  // window, their parent, and do not arrive here.
  if (commandId != kClose) return 0;
  Cancel();
  return 1;
}

// path and skip are written only when the answer is true. The dialog object outlives its window,
// so the choice can still be read after DoModal.
bool RunSingleMapSelectDialog(tqCWindow* parent, std::string& path, int& skip) {
  KWTCSingleMapSelectDialog dialog(parent);
  if (!dialog.DoModal() || dialog.result != 1) return false;
  dialog.GetSelectedMapPath(path);
  skip = dialog.SkipFlag();
  return true;
}
