// The map details: the view of the world picture with the blended text panel, the minimap and the texts, the
// marks of the maps played, and the campaign's fade, scroll and growing mark on timers of 100 ms.
#include "flow/map_details_dialog.h"

#include <algorithm>
#include <string>

#include "flow/pre_game_support.h"
#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/wrapped_text_line.h"
#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/music_files.h"
#include "model/ui/screen_port.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/surface.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace {

// Shows where a map lies on the world picture, with a text panel and a minimap, drawn into a back
// surface that Present brings to the screen. In a campaign the view opens on the previous map and
// a chain of timers leads to the new one: the old mark fades from red to blue, the view scrolls,
// then the new mark grows. timer_ holds the running phase and step_ its tick count, which
// StartTimer resets. DrawView repaints the whole view, so marks are drawn after it and Present
// comes last.
constexpr UINT kStepPeriod = 100;  // ms
// The ids double as the phases in timer_, where 0 means that no timer runs, so none of them may be
// 0.
constexpr int kTimerFade = 1, kTimerScroll = 2, kTimerGrow = 3;
constexpr int kDetailsMusic = 13;
constexpr int kPanelWidth = 936, kPanelHeight = 168;
constexpr int kMinimapLeft = 32, kMinimapTop = 32, kMinimapBox = 128;
constexpr int kScrollStep = 20;  // pixels per step and axis
constexpr int kMarkSize = 8;     // a mark covers its point to the point + 8, inclusive
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

}  // namespace

KWTCWorldMapGraphics::KWTCWorldMapGraphics(tqCWindow* window) : tqCGraphics(window, false, true) {}

KWTCWorldMapGraphics::~KWTCWorldMapGraphics() {
  RemoveImage(kWorld);
  RemoveImage(kPanel);
  RemoveImage(kWork);
}

KWTCMapDetailsDialog::KWTCMapDetailsDialog(tqCWindow* parent, int mode)
    : tqCModalDialog(kMapDetailsTemplate, parent, nullptr), mode_(mode), text_(std::make_unique<KWTCMapText>()) {
  RegisterBriefingTemplates();
  KWTCGameState& game = *GetGameState();
  game.GetMapTextCopy(*text_);
  // Enters this map in the campaign's history unless it is there already, so opening the dialog
  // again does not add it twice. OnInitDialog counts the history later, and the drawing takes its
  // last entry for this map.
  if (game.IsCampaign() && game.campaign != nullptr && game.campaign->IsNotInMapHistory(text_->worldX, text_->worldY)) {
    game.campaign->AddMapHistory(text_->worldX, text_->worldY);
  }
}

KWTCMapDetailsDialog::~KWTCMapDetailsDialog() = default;

// Gives the corner of the visible part with the point in its middle, but stops at the picture's
// edges: near the left edge x is 0, near the right edge worldWidth - kClientWidth. This needs a
// picture at least as large as the client area.
POINT KWTCMapDetailsDialog::ViewOrigin(int x, int y, int worldWidth, int worldHeight) {
  const int halfWidth = kClientWidth / 2, halfHeight = kClientHeight / 2;
  POINT origin{};
  origin.x = x <= halfWidth ? 0 : x + halfWidth < worldWidth ? x - halfWidth : worldWidth - kClientWidth;
  origin.y = y <= halfHeight ? 0 : y + halfHeight < worldHeight ? y - halfHeight : worldHeight - kClientHeight;
  return origin;
}

POINT KWTCMapDetailsDialog::Entry(int index) const {
  const KWTCGameState& game = *GetGameState();
  const KWTCMapHistoryEntry entry = game.campaign->GetMapHistory(index);
  return POINT{entry.x, entry.y};
}

int KWTCMapDetailsDialog::OnInitDialog() {
  PlaceOverOpener(*this, kClientWidth, kClientHeight);
  KWTCGameState& game = *GetGameState();
  const bool campaign = game.IsCampaign() && game.campaign != nullptr;
  auto* back = new KWTCMissionButton120x40(this, 1, kBack, 696, 624);
  new KWTCMissionButton120x40(this, 0, kGoOn, 824, 624);
  if (campaign || mode_ == kModeNoBack) ShowWindow(back->window, SW_HIDE);
  const int width = game.mapHeader.width, height = game.mapHeader.height;
  cellSize_ = width <= 64 && height <= 64 ? 2 : 1;
  minimap_ = MakeMinimap(game, width, height, cellSize_,
                         [&](int column, int row) { return GameMinimapColour(game, column, row); });
  // If the surface cannot be set up, graphics_ is null and the drawing methods return at once. The
  // two pictures have handlers of their own inside, so a missing one does not give up the whole
  // surface.
  try {
    graphics_ = std::make_unique<KWTCWorldMapGraphics>(this);
    graphics_->CreateScreen(this, 0, kClientWidth, kClientHeight);
    POINT at{0, 0};
    ClientToScreen(window, &at);
    graphics_->SetScreenPosition(at.x, at.y);
    HDC dc = graphics_->GetBackDC(0);
    if (dc != nullptr) {
      tqCDC(dc).FillRect(0, 0, kClientWidth, kClientHeight, RGB(0, 0, 0));
      graphics_->ReleaseDC(0, dc);
    }
    std::string path;
    MakeDataPath(path, "worldmap.bmp", kDataPathBitmap);
    try {
      graphics_->AddImage(path.c_str(), KWTCWorldMapGraphics::kWorld);
    } catch (tqCError* error) {
      delete error;
    }
    MakeDataPath(path, "map_mess_bg.bmp", kDataPathBitmap);
    try {
      graphics_->AddImageWithKey(path.c_str(), KWTCWorldMapGraphics::kPanel, RGB(255, 0, 255));
    } catch (tqCError* error) {
      delete error;
    }
    graphics_->AddBlankImageWithKey(KWTCWorldMapGraphics::kWork, kPanelWidth, kPanelHeight, RGB(0, 0, 0));
    if (tqCImage* world = graphics_->GetImage(KWTCWorldMapGraphics::kWorld)) {
      worldWidth_ = world->GetWidth();
      worldHeight_ = world->GetHeight();
    }
  } catch (tqCError* error) {
    delete error;
    graphics_.reset();
  }
  if (campaign) {
    historyCount_ = game.campaign->CountMapHistory();
    // The entry before the last is the previous map; with a single entry the view starts there.
    const POINT from = Entry(historyCount_ >= 2 ? historyCount_ - 2 : 0);
    const POINT origin = ViewOrigin(from.x, from.y, worldWidth_, worldHeight_);
    DrawView(origin);
    DrawHistoryMarks(origin, historyCount_, true);
    StartTimer(kTimerFade);
  } else {
    const POINT origin = ViewOrigin(text_->worldX, text_->worldY, worldWidth_, worldHeight_);
    DrawView(origin);
    DrawMark(origin, text_->worldX, text_->worldY, kMarkSize, kRed);
  }
  Present();
  if (KWTCScreenPort* port = GetScreenPort()) port->PostPlayBgm(kDetailsMusic, true);
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  return 1;
}

void KWTCMapDetailsDialog::DrawView(POINT origin) {
  if (graphics_ == nullptr) return;
  KWTCGameState& game = *GetGameState();
  using Ids = KWTCWorldMapGraphics;
  const int ox = origin.x, oy = origin.y;
  // The panel blended over the world behind it, three parts of sixteen panel to one of world.
  graphics_->BlendImages(Ids::kWork, RECT{0, 0, 928, 160}, Ids::kPanel, RECT{0, 0, 928, 160}, Ids::kWorld,
                         RECT{ox + 15, oy + 15, ox + 943, oy + 175}, 4, false);
  // The right strip begins 8 pixels down and the bottom one 8 pixels in, so two corner squares get
  // no blend. The black colour key of kWork is there to let the world show through at such places.
  graphics_->BlendImages(Ids::kWork, RECT{928, 8, 936, 168}, Ids::kPanel, RECT{928, 8, 936, 168}, Ids::kWorld,
                         RECT{ox + 943, oy + 23, ox + 951, oy + 183}, 4, false);
  graphics_->BlendImages(Ids::kWork, RECT{8, 160, 928, 168}, Ids::kPanel, RECT{8, 160, 928, 168}, Ids::kWorld,
                         RECT{ox + 23, oy + 175, ox + 943, oy + 183}, 4, false);
  graphics_->BltImage(0, POINT{0, 0}, Ids::kWorld, RECT{ox, oy, ox + kClientWidth, oy + kClientHeight},
                      platform::kBltFastNoColorKey);
  graphics_->BltImage(0, POINT{16, 16}, Ids::kWork, RECT{0, 0, kPanelWidth, kPanelHeight},
                      platform::kBltFastSrcColorKey);
  HDC dc = graphics_->GetBackDC(0);
  if (dc == nullptr) return;
  if (minimap_ != nullptr && minimap_->GetHandle() != nullptr) {
    int width = 0, height = 0;
    minimap_->GetSize(width, height);
    // Fits the longer side to the box of 128, scales the other with it and centres the result: 60
    // by 120 is drawn as 64 by 128, 32 pixels in from the box's left edge.
    const int drawnWidth = width > height ? kMinimapBox : width * kMinimapBox / height;
    const int drawnHeight = width > height ? height * kMinimapBox / width : kMinimapBox;
    tqCMemoryDC from(nullptr);
    HGDIOBJ old = SelectObject(from, *minimap_);
    StretchBlt(dc, kMinimapLeft + (kMinimapBox - drawnWidth) / 2, kMinimapTop + (kMinimapBox - drawnHeight) / 2,
               drawnWidth, drawnHeight, from, 0, 0, width, height, SRCCOPY);
    SelectObject(from, old);
  }
  const bool big = game.options.charSizeBig != 0;
  // The large font gets 76 bytes a line and the small one 96 for nearly the same width, 759 and
  // 767 pixels. The buffer below must stay larger than the bigger count.
  const int d = big ? 0 : 2, right = big ? 927 : 935, lineBytes = big ? 76 : 96;
  HGDIOBJ oldFont = SelectObject(dc, game.fonts[big ? kFont20 : kFont16].GetFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT title{168, 24 + d, right, 43 - d};
  DrawTextA(dc, text_->caption, -1, &title, DT_NOPREFIX);
  char line[100];
  int position = 0;
  // With either font the tops are 52, 76, 100, 124 and 148, so at most five lines are shown. Each
  // call continues at the position the last one returned; a negative one ends the loop before
  // drawing.
  for (int top = 52; top < 172 - d; top += 24) {
    position = GetWrappedTextLine(line, text_->operationBriefing, position, lineBytes);
    if (position < 0) break;
    RECT rect{168, top + d, right, top - d + 19};
    DrawTextA(dc, line, -1, &rect, DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
  graphics_->ReleaseDC(0, dc);
}

void KWTCMapDetailsDialog::DrawMark(POINT origin, int x, int y, int size, COLORREF colour) {
  if (graphics_ == nullptr) return;
  const int left = x - origin.x, top = y - origin.y;
  // Marks under the panel are not drawn.
  if (!(left + kMarkSize <= 16 || top + kMarkSize <= 16 || left > 951 || top > 183)) return;
  HDC dc = graphics_->GetBackDC(0);
  if (dc == nullptr) return;
  // The + 1 makes the far edge inclusive: size 0 is a single pixel, size 8 a square of 9. The
  // panel test above uses kMarkSize whatever the size, so a growing mark is drawn at each step or
  // not at all.
  tqCDC(dc).FillRect(left, top, left + size + 1, top + size + 1, colour);
  graphics_->ReleaseDC(0, dc);
}

// Leaves out the last entry, whose mark the grow phase draws. With lastRed the one before it is
// red, the colour the fade starts from. Fewer than two entries draw nothing.
void KWTCMapDetailsDialog::DrawHistoryMarks(POINT origin, int count, bool lastRed) {
  for (int index = 0; index <= count - 2; ++index) {
    const POINT entry = Entry(index);
    DrawMark(origin, entry.x, entry.y, kMarkSize, lastRed && index == count - 2 ? kRed : kBlue);
  }
}

void KWTCMapDetailsDialog::Present() { PresentSurface(graphics_.get()); }

void KWTCMapDetailsDialog::StartTimer(int timer) {
  if (timer_ != 0) KillTimer(window, static_cast<UINT_PTR>(timer_));
  timer_ = timer;
  step_ = 0;
  SetTimer(window, static_cast<UINT_PTR>(timer), kStepPeriod, nullptr);
}

void KWTCMapDetailsDialog::Step() {
  const POINT from = Entry(historyCount_ >= 2 ? historyCount_ - 2 : 0);
  const POINT to{text_->worldX, text_->worldY};
  const POINT fromOrigin = ViewOrigin(from.x, from.y, worldWidth_, worldHeight_);
  const POINT toOrigin = ViewOrigin(to.x, to.y, worldWidth_, worldHeight_);
  if (timer_ == kTimerFade) {
    // Without a previous map there is nothing to fade or scroll from, so both phases hand on to
    // the next without drawing.
    if (historyCount_ < 2) {
      StartTimer(kTimerScroll);
      return;
    }
    // Step 0 is (255, 0, 0), step 10 is (105, 0, 150) and step 17 is (0, 0, 255), after which the
    // scroll begins.
    DrawMark(fromOrigin, from.x, from.y, kMarkSize, RGB(std::max(255 - 15 * step_, 0), 0, std::min(15 * step_, 255)));
    if (15 * step_ >= 255) {
      StartTimer(kTimerScroll);
    } else {
      ++step_;
    }
  } else if (timer_ == kTimerScroll) {
    if (historyCount_ < 2) {
      StartTimer(kTimerGrow);
      return;
    }
    auto towards = [&](LONG start, LONG end) {
      const LONG moved = kScrollStep * step_;
      // Stops at the end: from 100 to 350, step 1 gives 120 and step 13 gives 350 instead of 360.
      // Each axis moves by itself, so the shorter way is finished first.
      return start < end ? std::min(start + moved, end) : std::max(start - moved, end);
    };
    const POINT origin{towards(fromOrigin.x, toOrigin.x), towards(fromOrigin.y, toOrigin.y)};
    DrawView(origin);
    DrawHistoryMarks(origin, historyCount_, false);
    if (origin.x == toOrigin.x && origin.y == toOrigin.y) {
      StartTimer(kTimerGrow);
    } else {
      ++step_;
    }
  } else if (timer_ == kTimerGrow) {
    const POINT entry = Entry(historyCount_ - 1);
    DrawMark(toOrigin, entry.x, entry.y, step_, kRed);
    if (step_ >= kMarkSize) {
      KillTimer(window, static_cast<UINT_PTR>(timer_));
      timer_ = 0;
    } else {
      ++step_;
    }
  }
  Present();
}

int KWTCMapDetailsDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId != kGoOn && commandId != kBack) return 0;
  result = commandId == kGoOn ? 1 : 0;
  Destroy();
  return 1;
}

int KWTCMapDetailsDialog::OnMessage(tqCMessage& message) {
  if (const int answer = SurfaceDialogMessage(window, graphics_.get(), message); answer != -1) return answer;
  switch (message.message) {
    case WM_TIMER:
      // KillTimer does not take back a WM_TIMER already queued, so one from an earlier phase can
      // still arrive and must not advance the new one.
      if (static_cast<int>(message.wParam) != timer_) return 0;
      Step();
      return 1;
    case WM_DESTROY:
      if (timer_ != 0) KillTimer(window, static_cast<UINT_PTR>(timer_));
      timer_ = 0;
      return 0;
    default:
      return 0;
  }
}

int RunMapDetailsDialog(tqCWindow* parent, int mode) {
  KWTCMapDetailsDialog dialog(parent, mode);
  // A dialog that could not be run gives 0, the same as Back.
  if (!dialog.DoModal()) return 0;
  return dialog.result;
}
