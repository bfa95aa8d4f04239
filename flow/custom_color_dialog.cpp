// The colour customisation dialog: the camps' swatches on their page, the hue slider and the two previews,
// apply and reset per camp, and the table saved on OK.
#include "flow/custom_color_dialog.h"

#include <mutex>
#include <string>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/file.h"
#include "lib/font.h"
#include "lib/recolor.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/tab_control.h"
#include "platform/trackbar.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"

namespace {

// Lets the player choose a hue per camp and preview it on a unit and a building before keeping it.
// Three stages of data are involved: current_ is the colour being edited, working_ the table of
// applied colours, and the game's own table changes only on OK. Selecting a camp loads current_
// from working_, the slider and reset change current_ and redraw the previews, and apply writes it
// back. Clicks on the camp swatches reach the page window first, which posts them on to the
// dialog. Swatch buttons hold plain bitmap handles, so the dialog's pictures must stay alive while
// the buttons can paint.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kTileWidth = 48;
constexpr int kTileHeight = 36;
constexpr int kCampCount = 8;

const DLGRESOURCE kCustomColorResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 251, 123}, "色のカスタマイズ", nullptr};

std::string PicturePath(const char* name) {
  std::string path;
  MakeDataPath(path, name, kDataPathBitmap);
  return path;
}

// The whole file, or nothing when it cannot be read.
std::vector<std::uint8_t> ReadWhole(const char* name) {
  std::vector<std::uint8_t> bytes;
  try {
    tqCFile file(PicturePath(name).c_str(), 0);
    bytes.resize(file.GetSize());
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<DWORD>(bytes.size()));
  } catch (tqCError* error) {
    delete error;
    // Drops a partly read buffer, so callers can take an empty vector as the one sign of failure.
    bytes.clear();
  }
  return bytes;
}

// Loads a picture; a failure leaves the bitmap empty.
void LoadQuietly(tqCBitmap& bitmap, const char* name) {
  try {
    bitmap.Load(PicturePath(name).c_str());
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the handler has to delete it. Callers detect the
    // failure through a null GetHandle().
    delete error;
  }
}

// The file image turned into a bitmap with its hue rotated; empty when there is no image or it is damaged.
std::unique_ptr<tqCBitmap> Recolored(const std::vector<std::uint8_t>& image, const KWTCCustomColor& colour) {
  // The returned pointer is not null even on failure. Callers test GetHandle() on the bitmap
  // instead.
  auto bitmap = std::make_unique<KWTCRecolorFilter>(colour.hue, colour.second, colour.third, 3);
  if (image.empty()) return bitmap;
  try {
    bitmap->CreateFromPackedDib(image.data(), image.size());
  } catch (tqCError* error) {
    delete error;
  }
  return bitmap;
}

void SetGameFont(HWND control) {
  if (KWTCGameState* game = GetGameState()) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[kFont14].GetFont()), TRUE);
  }
}

void MakeButton(tqCWindow* dialog, int id, const char* text, int left, int top, int height) {
  auto* button = new tqCPushButton(dialog, id, BS_PUSHBUTTON | WS_TABSTOP);
  button->CreateWithText(text, left, top, 80, height);
  SetGameFont(button->window);
}

}  // namespace

// Swatch buttons.

KWTCColorSwatchButton::KWTCColorSwatchButton(tqCWindow* parentWindow, int itemId, int left, int top, HBITMAP base,
                                             HBITMAP overlay)
    : tqCControl("Button", parentWindow, itemId, BS_OWNERDRAW), base_(base), overlay_(overlay) {
  Create(left, top, kSize, kSize);
  surface_.CreateCompatible(nullptr, kSize, kSize);
}

KWTCColorSwatchButton::~KWTCColorSwatchButton() = default;

// Requests a repaint without erasing, since DrawItem covers the whole button with one blit.
void KWTCColorSwatchButton::Repaint() {
  if (window != nullptr) InvalidateRect(window, nullptr, FALSE);
}

void KWTCColorSwatchButton::DrawItem(const DRAWITEMSTRUCT* item) {
  if (surface_.GetHandle() == nullptr) return;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  // A latched swatch draws sunken even when the mouse is not pressing it, which marks the selected
  // camp.
  const bool pushed = (item->itemState & ODS_SELECTED) != 0 || latched_;
  {
    // This scope releases surface_ from the memory DC before the pictures are drawn. A bitmap can
    // be selected into only one DC at a time, so drawing into it while it is still selected here
    // could fail.
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, surface_.GetHandle());
    RECT frame{0, 0, kSize, kSize};
    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    if (disabled) {
      FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      DrawEdge(dc, &frame, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    SelectObject(dc, old);
  }
  if (showPictures_) {
    if (base_ != nullptr) {
      // The offsets centre a 48 × 36 tile in the 64 × 64 button: (64 − 48) / 2 = 8 and (64 − 36) /
      // 2 = 14. The base goes first so that the overlay lies on top of it.
      surface_.DrawFromTransparent(8, 14, base_, kTileWidth, 0, 2 * kTileWidth, kTileHeight, kMagenta);
    }
    if (overlay_ != nullptr) surface_.DrawFromTransparent(8, 14, overlay_, 0, 0, kTileWidth, kTileHeight, kMagenta);
  }
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, surface_.GetHandle());
  // The finished image is copied to the screen in one step, so the half-drawn stages are not
  // visible.
  BitBlt(item->hDC, 0, 0, kSize, kSize, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old);
}

// The page window.

KWTCCustomColorWindow::KWTCCustomColorWindow(tqCWindow* dialog) : tqCWindow("KWTC_CUSTOMCOLORWINDOW_CNAME", dialog, 0) {
  // The page is a child of the dialog, placed inside the 304 × 208 tab control. It ends at x = 300
  // and y = 204, which leaves a 4-pixel border there and room for the tab's heading above.
  style = WS_CHILD | WS_VISIBLE;
  classDescription.hbrBackground = GetSysColorBrush(COLOR_MENU);
  x = 4;
  y = 24;
  width = 296;
  height = 180;
}

int KWTCCustomColorWindow::OnMessage(tqCMessage& message) {
  if (message.message != WM_ERASEBKGND) return 0;
  RECT client{};
  GetClientRect(window, &client);
  FillRect(reinterpret_cast<HDC>(message.wParam), &client, GetSysColorBrush(COLOR_MENU));
  // A nonzero result tells Windows that the background has been erased.
  message.result = 1;
  return 1;
}

int KWTCCustomColorWindow::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  if (parent == nullptr || parent->window == nullptr) return 0;
  // Posting rather than sending lets the button's own notification return before the dialog acts
  // on it. OnMessage of the dialog unpacks the id and code in this same order.
  PostMessageA(parent->window, KWTM_TabPageCommand, static_cast<WPARAM>(commandId), code);
  return 1;
}

// The dialog.

KWTCCustomColorDialog::KWTCCustomColorDialog(tqCWindow* parentWindow)
    : tqCModalDialog(kTemplate, parentWindow, nullptr) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kCustomColorResource); });
  KWTCGameState* game = GetGameState();
  for (int i = 0; i < kCustomColorCount; ++i) {
    // Editing a copy is what lets cancel discard everything. Without a game state the default
    // colours stand in.
    working_[i] = game != nullptr ? game->customColors.GetEntry(i) : KWTCCustomColors::GetDefault(i);
  }
  buildingImage_ = ReadWhole("land48_build.bmp");
  buildingWork_ = buildingImage_;
  // Needs working_ to be filled already, since each camp picture is coloured from its entry there.
  for (int camp = 0; camp < kCampCount; ++camp) MakeCampPicture(camp);
  LoadQuietly(baseTile_, "land48_base.bmp");
  // The same sheet is loaded three times for different uses: buildingTile_ stays unchanged as a
  // source, while the two previews are surfaces that get drawn over.
  LoadQuietly(buildingTile_, "land48_build.bmp");
  LoadQuietly(unitPreview_, "land48_build.bmp");
  LoadQuietly(buildingPreview_, "land48_build.bmp");
  // Without the building sheet the previews still get a surface of their own.
  if (unitPreview_.GetHandle() == nullptr) unitPreview_.CreateCompatible(nullptr, 2 * kTileWidth, kTileHeight);
  if (buildingPreview_.GetHandle() == nullptr) {
    buildingPreview_.CreateCompatible(nullptr, 2 * kTileWidth, kTileHeight);
  }
  current_ = working_[selected_];
}

KWTCCustomColorDialog::~KWTCCustomColorDialog() = default;

// Stores a bitmap object even when the unit sheet fails to load, but then one with a null handle.
// Code that draws from a camp picture must therefore check the handle as well as the pointer.
void KWTCCustomColorDialog::MakeCampPicture(int camp) {
  // Camps count from 0 while their colours start at kFirstCountryColor: with entries 4-11, camp 0
  // uses entry 4 and camp 7 entry 11.
  const KWTCCustomColor& colour = working_[camp + kFirstCountryColor];
  // The filter recolours whole pictures as they load; the camp keeps the first unit's tile.
  KWTCRecolorFilter sheet(colour.hue, colour.second, colour.third, 3);
  LoadQuietly(sheet, "unit48.bmp");
  auto picture = std::make_unique<tqCBitmap>();
  if (sheet.GetHandle() != nullptr) {
    picture->CreateCompatible(nullptr, kTileWidth, kTileHeight);
    picture->DrawFrom(0, 0, sheet.GetHandle(), 0, 0, kTileWidth, kTileHeight);
  }
  campPictures_[camp] = std::move(picture);
}

KWTCColorSwatchButton* KWTCCustomColorDialog::Swatch(int id) const {
  // The camp swatches are children of the page, whereas the two previews belong to the dialog
  // itself, so the window to search depends on the id.
  HWND owner = id >= kFirstSwatch && id < kFirstSwatch + kCampCount && page_ != nullptr ? page_->window : window;
  return dynamic_cast<KWTCColorSwatchButton*>(tqCWindow::FromHandle(GetDlgItem(owner, id)));
}

void KWTCCustomColorDialog::RepaintSwatch(int id) {
  if (KWTCColorSwatchButton* swatch = Swatch(id)) swatch->Repaint();
}

int KWTCCustomColorDialog::OnInitDialog() {
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  // Client coordinates of the parent, turned into screen coordinates below. Without a parent
  // window the point is used as a screen position.
  POINT corner{50, 100};
  if (parent != nullptr && parent->window != nullptr) ClientToScreen(parent->window, &corner);
  MoveInWorkArea(corner.x, corner.y, outer.right - outer.left, outer.bottom - outer.top, FALSE, kFitWholeWindow);

  auto* tab = new tqCTabControl(this, kTab, TCS_FOCUSNEVER);
  tab->Create(0, 0, 304, 208);
  SetGameFont(tab->window);
  char tabText[] = "部隊/建物";
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = tabText;
  SendMessageA(tab->window, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));

  page_ = new KWTCCustomColorWindow(this);
  page_->Create();
  ShowWindow(page_->window, SW_SHOW);
  for (int camp = 0; camp < kCampCount; ++camp) {
    auto* label = new tqCStatic(page_, kFirstLabel + camp, SS_CENTER);
    // Labels and swatches are created at (0, 0), and LayOutTab moves them to their places.
    label->Create(0, 0, 64, 12);
    SetGameFont(label->window);
    new KWTCColorSwatchButton(page_, kFirstSwatch + camp, 0, 0, baseTile_.GetHandle(), nullptr);
  }
  // The unit preview shows its recoloured picture as the overlay on a ground tile. The building
  // preview below passes its picture as the base, which is why that one is drawn into the tile
  // starting at x = 48.
  auto* unit = new KWTCColorSwatchButton(this, kUnitPreview, 312, 24, baseTile_.GetHandle(), unitPreview_.GetHandle());
  // Disabling the preview keeps it from being clicked and gives it the flat frame in DrawItem.
  EnableWindow(unit->window, FALSE);
  auto* building = new KWTCColorSwatchButton(this, kBuildingPreview, 376, 24, buildingPreview_.GetHandle(), nullptr);
  EnableWindow(building->window, FALSE);

  auto* slider = new tqCTrackBar(this, kHueSlider, TBS_AUTOTICKS | TBS_HORZ | WS_TABSTOP);
  slider->Create(312, 92, 180, 20);
  // Both ends are included, so the slider can report 360 as well as 0. Apply folds that value back
  // into the table's range.
  SendMessageA(slider->window, TBM_SETRANGE, FALSE, MAKELPARAM(0, kHueRange));
  SendMessageA(slider->window, TBM_SETTICFREQ, 15, 0);

  MakeButton(this, kReset, "初期化", 318, 120, 20);
  MakeButton(this, kApply, "適用", 414, 120, 20);
  MakeButton(this, kOk, "OK", 318, 216, 22);
  MakeButton(this, kCancel, "ｷｬﾝｾﾙ", 414, 216, 22);
  // Comes last because it places the page's children and then selects a camp, which updates the
  // previews and the slider.
  LayOutTab();
  return 1;
}

void KWTCCustomColorDialog::LayOutTab() {
  if (page_ == nullptr) return;
  for (int camp = 0; camp < kCampCount; ++camp) {
    // Lays the camps out in two rows of four. Camp 5, for example, gets left = 8 + 72 × 1 = 80 and
    // top = 86 × 1 = 86, so its label sits at y = 94 and its swatch at y = 108.
    const int left = 8 + 72 * (camp % 4), top = 86 * (camp / 4);
    HWND label = GetDlgItem(page_->window, kFirstLabel + camp);
    SetWindowTextA(label, GetColorName(camp));
    MoveWindow(label, left, top + 8, 64, 12, TRUE);
    if (KWTCColorSwatchButton* swatch = Swatch(kFirstSwatch + camp)) {
      MoveWindow(swatch->window, left, top + 22, KWTCColorSwatchButton::kSize, KWTCColorSwatchButton::kSize, TRUE);
      swatch->SetOverlay(campPictures_[camp] != nullptr ? campPictures_[camp]->GetHandle() : nullptr);
      swatch->SetLatched(camp + kFirstCountryColor == selected_);
    }
  }
  if (KWTCColorSwatchButton* building = Swatch(kBuildingPreview)) building->ShowPictures(true);
  Select(selected_);
}

// Makes an entry the one being edited and discards a slider change that was not applied, because
// current_ is reloaded from the table. The entry must belong to a camp, since it also indexes
// campPictures_.
void KWTCCustomColorDialog::Select(int entry) {
  selected_ = entry;
  current_ = working_[entry];
  for (int camp = 0; camp < kCampCount; ++camp) {
    if (KWTCColorSwatchButton* swatch = Swatch(kFirstSwatch + camp)) {
      swatch->SetLatched(camp + kFirstCountryColor == entry);
      swatch->Repaint();
    }
  }
  const tqCBitmap* camp = campPictures_[entry - kFirstCountryColor].get();
  if (camp != nullptr && camp->GetHandle() != nullptr) {
    // The camp's stored picture already has the applied hue, so it is copied instead of
    // recolouring the unit sheet again.
    unitPreview_.DrawFrom(0, 0, camp->GetHandle(), 0, 0, kTileWidth, kTileHeight);
  }
  RepaintSwatch(kUnitPreview);
  RebuildBuildingPreview();
  // The unit sheet's bytes are read here for later slider moves. If the file does not exist, the
  // bytes from an earlier selection are kept.
  if (FileExists(PicturePath("unit48.bmp").c_str())) {
    unitImage_ = ReadWhole("unit48.bmp");
    unitWork_ = unitImage_;
  }
  SetSliderQuietly(current_.hue);
}

void KWTCCustomColorDialog::SetSliderQuietly(int hue) {
  // While the flag is off, OnMessage ignores scroll messages, so setting the position from code
  // cannot overwrite current_ or trigger a rebuild.
  sliderActive_ = false;
  SendDlgItemMessageA(window, kHueSlider, TBM_SETPOS, TRUE, hue);
  sliderActive_ = true;
}

void KWTCCustomColorDialog::RebuildUnitPreview() {
  // Until the unit picture has been read there is nothing to recolour.
  if (unitImage_.empty()) return;
  // Each rebuild starts from the unrotated bytes, so successive slider steps replace one another
  // instead of adding up.
  unitWork_ = unitImage_;
  std::unique_ptr<tqCBitmap> unit = Recolored(unitWork_, current_);
  // If recolouring gave no bitmap, the previous preview picture stays.
  if (unit->GetHandle() != nullptr) unitPreview_.DrawFrom(0, 0, unit->GetHandle(), 0, 0, kTileWidth, kTileHeight);
  RepaintSwatch(kUnitPreview);
}

void KWTCCustomColorDialog::RebuildBuildingPreview() {
  buildingWork_ = buildingImage_;
  std::unique_ptr<tqCBitmap> building = Recolored(buildingWork_, current_);
  if (buildingTile_.GetHandle() != nullptr) {
    // The plain tile is copied opaquely first, which wipes out the building left from the previous
    // hue. The recoloured one then goes over it with magenta transparent, so swapping the two
    // steps would hide the building.
    buildingPreview_.DrawFrom(kTileWidth, 0, buildingTile_.GetHandle(), 0, 0, kTileWidth, kTileHeight);
  }
  if (building->GetHandle() != nullptr) {
    // Takes the sheet's second row, the rectangle (0, 36)-(48, 72), and puts it into the part of
    // the preview that the swatch shows.
    buildingPreview_.DrawFromTransparent(kTileWidth, 0, building->GetHandle(), 0, kTileHeight, kTileWidth,
                                         2 * kTileHeight, kMagenta);
  }
  RepaintSwatch(kBuildingPreview);
}

void KWTCCustomColorDialog::Apply() {
  // A hue of 360 is the same turn as 0; the table keeps hues 0-359, which is all cstmcl.dat may hold.
  KWTCCustomColor applied = current_;
  applied.hue = static_cast<std::int16_t>(applied.hue % kHueRange);
  working_[selected_] = applied;
  const int camp = selected_ - kFirstCountryColor;
  // Covers a camp whose picture could not be made at the start, giving it a surface to copy the
  // preview into.
  if (campPictures_[camp] == nullptr || campPictures_[camp]->GetHandle() == nullptr) {
    campPictures_[camp] = std::make_unique<tqCBitmap>();
    campPictures_[camp]->CreateCompatible(nullptr, kTileWidth, kTileHeight);
  }
  // Reuses the preview as it stands, so the preview should have been rebuilt for current_ before
  // this point, as the slider and Reset do.
  campPictures_[camp]->DrawFrom(0, 0, unitPreview_.GetHandle(), 0, 0, kTileWidth, kTileHeight);
  if (KWTCColorSwatchButton* swatch = Swatch(kFirstSwatch + camp)) {
    // The handle is passed again because the picture may have just been created, and the button
    // would otherwise keep the old one.
    swatch->SetOverlay(campPictures_[camp]->GetHandle());
    swatch->Repaint();
  }
}

// Returns the edited colour to its default without touching working_. The camp's swatch and the
// table change only once Apply runs.
void KWTCCustomColorDialog::Reset() {
  current_ = KWTCCustomColors::GetDefault(selected_);
  RebuildUnitPreview();
  RebuildBuildingPreview();
  SetSliderQuietly(current_.hue);
}

void KWTCCustomColorDialog::Save() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  // Copies the applied colours, not current_, so a hue that was merely previewed is not saved.
  // Entries outside the camps go back with the values they were loaded with.
  for (int i = 0; i < kCustomColorCount; ++i) game->customColors.SetEntry(i, working_[i]);
  try {
    game->customColors.Save();
  } catch (tqCError* error) {
    // The game uses the new colours; only the file kept the old ones.
    error->Show(window, nullptr);
    delete error;
  }
}

void KWTCCustomColorDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCCustomColorDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId >= kFirstSwatch && commandId < kFirstSwatch + kCampCount) {
    // Turns a control id into a table entry: 1011 − (1011 − 4) = 4 for the first swatch, and 1018
    // gives 11 for the last.
    Select(commandId - (kFirstSwatch - kFirstCountryColor));
    return 1;
  }
  switch (commandId) {
    case kApply:
      Apply();
      return 1;
    case kReset:
      Reset();
      return 1;
    case kOk:
    // The dialog manager sends IDOK for Enter and IDCANCEL for Esc, so both are handled beside the
    // buttons' own ids.
    case IDOK:
      Save();
      End(1);
      return 1;
    case kCancel:
    case IDCANCEL:
      End(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCCustomColorDialog::OnNotify(tqCMessage& /*message*/, WPARAM /*wParam*/, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->idFrom != kTab || header->code != TCN_SELCHANGE) return 0;
  tab_ = static_cast<int>(SendDlgItemMessageA(window, kTab, TCM_GETCURSEL, 0, 0));
  // Returning to the first tab selects the first camp again, and LayOutTab then reloads its
  // colour.
  if (tab_ == 0) selected_ = kFirstCountryColor;
  LayOutTab();
  // Erases the page too, so nothing remains where its controls were before the layout.
  if (page_ != nullptr) InvalidateRect(page_->window, nullptr, TRUE);
  return 1;
}

int KWTCCustomColorDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_HSCROLL:
      // Accepts messages from the hue slider alone and skips TB_ENDTRACK, which only reports the
      // end of a movement whose position has already been handled.
      if (reinterpret_cast<HWND>(message.lParam) == GetDlgItem(window, kHueSlider) &&
          LOWORD(message.wParam) != TB_ENDTRACK && sliderActive_) {
        // The position is asked from the control because WM_HSCROLL carries it only for thumb
        // movements, not for keys or clicks on the track.
        current_.hue = static_cast<std::int16_t>(SendDlgItemMessageA(window, kHueSlider, TBM_GETPOS, 0, 0));
        RebuildUnitPreview();
        RebuildBuildingPreview();
      }
      message.result = 0;
      return 1;
    case KWTM_TabPageCommand: {
      // Rebuilds the command that the page received, so a swatch click runs through the same
      // OnCommand as the dialog's own buttons.
      tqCMessage command{WM_COMMAND, MAKEWPARAM(static_cast<WORD>(message.wParam), static_cast<WORD>(message.lParam)),
                         0, 0};
      OnCommand(command, static_cast<int>(message.wParam), static_cast<int>(message.lParam));
      return 1;
    }
    case WM_MOVING:
      // Windows passes the proposed window rectangle by pointer, so adjusting it in place changes
      // where the dialog is dragged to.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_CLOSE:
      // Closing the window counts as cancel: the result is 0 and the edited table is dropped.
      End(0);
      message.result = 0;
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
