// The results report's ending: the roll of the campaign camp's troops scrolling under the layers' headers, and
// the ending picture's fade, its text bands, the staff roll and the closing picture, all on window timers.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "flow/result_report_dialog.h"
#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "lib/error.h"
#include "lib/font.h"
#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/music_files.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/surface.h"
#include "platform/time.h"
#include "windows/picture_popup.h"

namespace {

using Ids = KWTCResultReportGraphics;
using Report = KWTCResultReportDialog;

// Runs the two endings of the report as timer-driven animations on the back buffer. BuildTroopRoll
// sorts the finished campaign's troops into packed entries and LoadEndingPictures then loads the
// surfaces, so the build has to come first. The troop roll scrolls a two-halves strip through a
// fixed window, and StepTroopRoll refills the lower half each time the upper one has passed. The
// staff roll is a state machine: StepStaffRoll handles one tick of staffState_, and SetStaffState
// moves it on with staffCounter_ back at zero. Each visible step ends in Present.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr RECT kWholeScreen{0, 0, Report::kClientWidth, Report::kClientHeight};
constexpr int kRowHeight = 20;
constexpr int kRowsPerFill = 20;
// The strip is two halves of 500 rows: the window shows 500 rows starting somewhere in the upper
// half, and new entries are drawn in the lower one.
constexpr int kStripWidth = 592, kStripHalf = 500;
constexpr int kHeaderWidth = 150, kHeaderStep = 43;
constexpr int kBandHeight = 52;
// One text band takes 3000 ms to uncover, which at 50 ms a tick is 60 ticks.
constexpr int kBandMs = 3000;
constexpr int kTickMs = 50;
constexpr int kStaffLeft = 200, kStaffWidth = 400, kStaffHeight = 2000;

DWORD SystemClock() { return GetTickCount(); }
Report::Clock reportClock = &SystemClock;

// The ending of the game: its picture pair, text bands and music (0 none).
struct Ending {
  // The stem of two file names; LoadEndingPictures appends "01.bmp" for the picture and "02.bmp"
  // for the text bands.
  const char* pictures;
  int bands;
  int music;
};
// Outside a campaign the result does not matter: the picture comes with no bands and no music. In
// a campaign a draw counts as not won and takes the same set as a defeat.
Ending EndingOf(const KWTCGameState& game, int result) {
  const bool won = result == kOutcomeGreatVictory || result == kOutcomeVictory;
  if (!game.IsCampaign() || game.campaign == nullptr) return {"staffjw", 0, 0};
  if (game.campaign->campaignId == 2) return won ? Ending{"staffaw", 11, 11} : Ending{"staffal", 10, 11};
  return won ? Ending{"staffjw", 9, 9} : Ending{"staffjl", 10, 10};
}

// The shift binds tighter than the |, so only the index moves to the high half. Layer 2, header
// row 3 gives index 23 and the entry 0x00170009. An index has to fit in 16 bits.
std::uint32_t Entry(std::uint32_t kind, int index) { return kind | static_cast<std::uint32_t>(index) << 16; }
std::uint32_t KindOf(std::uint32_t entry) { return entry & 0xFFFFu; }
int IndexOf(std::uint32_t entry) { return static_cast<int>(entry >> 16); }

// Gives null for an id the game has no weapon for; callers go on without the weapon's name and
// icon.
const KWTCWeapon* WeaponOf(const KWTCGameState& game, int id) {
  return game.HasWeapon(id) ? &game.GetWeapon(id) : nullptr;
}

}  // namespace

// The clock is shared by all report dialogs, not kept per object; null puts the system clock back.
void KWTCResultReportDialog::SetClock(Clock newClock) { reportClock = newClock != nullptr ? newClock : &SystemClock; }

// Leaves roll_ empty unless the campaign is finished. Field troops, held troops and header rows
// are gathered in one list with sort keys, sorted, and then reduced to their entries, which
// DrawRollEntry resolves again when it draws. The entries hold indices and not copies, so the
// troop lists must not be reordered while the roll runs.
void KWTCResultReportDialog::BuildTroopRoll() {
  roll_.clear();
  const KWTCGameState& game = *GetGameState();
  if (!campaignFinished_ || game.campaign == nullptr) return;
  const int camp = camp_;
  struct Sorted {
    std::uint32_t entry;
    // The order is 0 for a header row and 1 for a troop, which puts the headers on top of their
    // layer. For a header row, level holds its row number 0-3 instead of an experience level.
    int layer, order, level, type;
  };
  std::vector<Sorted> rows;
  bool layerUsed[kLayerCount] = {};
  auto addTroop = [&](std::uint32_t entry, int weaponId, int level) {
    const KWTCWeapon* weapon = WeaponOf(game, weaponId);
    // A troop with an unknown weapon is listed under layer 0, and the clamp keeps the index inside
    // layerUsed.
    const int layer = weapon != nullptr ? std::clamp(weapon->GetLayer(), 0, kLayerCount - 1) : 0;
    layerUsed[layer] = true;
    rows.push_back({entry, layer, 1, level, weapon != nullptr ? weapon->weaponType : 0});
  };
  if (camp >= 0 && camp < kCountryCount) {
    for (int index = 0; index < game.GetTroopCount(camp); ++index) {
      const KWTCTroopRecord& troop = game.GetTroopRecord(camp, index);
      // A record is left out only when both its state and its offMap are zero, so a troop that is
      // off the map still appears.
      if (troop.state == 0 && troop.offMap == 0) continue;
      addTroop(Entry(static_cast<std::uint32_t>(camp), index), troop.weapon, GetTroopExperienceLevel(troop));
    }
  }
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    const KWTCStoredTroop& troop = game.campaign->GetStoredTroop(slot);
    if (!troop.IsUsed()) continue;
    addTroop(Entry(kRollHeldTroop, slot), troop.weapon, GetExperienceLevel(troop.experience));
  }
  // Only layers that hold a troop get a header, so this has to run after both troop loops.
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (!layerUsed[layer]) continue;
    for (int j = 0; j < 4; ++j) rows.push_back({Entry(kRollHeader, layer * 10 + j), layer, 0, j, 0});
  }
  // Layers ascend; within one, higher levels come first and equal levels go by weapon type. Being
  // stable, the sort keeps ties in the order they were added: field troops before held ones, each
  // by index.
  std::stable_sort(rows.begin(), rows.end(), [](const Sorted& a, const Sorted& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.order == 0) return a.level < b.level;  // the headers' rows in order
    if (a.level != b.level) return a.level > b.level;
    return a.type < b.type;
  });
  for (const Sorted& row : rows) roll_.push_back(row.entry);
}

// Needs result_, campaignFinished_ and the finished roll_, from which it takes the scroll length
// and whether the header picture is wanted at all.
void KWTCResultReportDialog::LoadEndingPictures() {
  const KWTCGameState& game = *GetGameState();
  const Ending ending = EndingOf(game, result_);
  endingBands_ = ending.bands;
  endingMusicId_ = ending.music;
  rollLength_ = roll_.empty() ? 0 : kRowHeight * static_cast<int>(roll_.size()) + kStripHalf;
  if (campaignFinished_ && !roll_.empty()) rollHeaders_ = LoadPopupPicture("end_campt.bmp");
  if (graphics_ == nullptr) return;
  // The library throws its errors as pointers, so the handler owns the object and deletes it. A
  // picture that fails to load is passed over and the others are still added.
  auto add = [&](const std::string& name, DWORD id, bool keyed) {
    std::string path;
    MakeDataPath(path, name.c_str(), kDataPathBitmap);
    try {
      if (keyed) {
        graphics_->AddImageWithKey(path.c_str(), id, kTransparentKey);
      } else {
        graphics_->AddImage(path.c_str(), id);
      }
    } catch (tqCError* error) {
      delete error;
    }
  };
  // The ending picture is blended over the whole screen and needs no colour key. The bands, the
  // staff roll and the closing picture are laid over what is already there, so theirs are keyed.
  add(std::string(ending.pictures) + "01.bmp", Ids::kEnding, false);
  add(std::string(ending.pictures) + "02.bmp", Ids::kEndingBands, true);
  add("staff.bmp", Ids::kStaff, true);
  add("end.bmp", Ids::kClosing, true);
  try {
    graphics_->AddBlankImage(Ids::kRollStrip, kStripWidth, 2 * kStripHalf);
  } catch (tqCError* error) {
    delete error;
  }
}

// Also serves as the restart: StepTroopRoll calls it at the end of the roll. Setting a timer with
// the same window and id replaces the running one, so timers do not pile up.
void KWTCResultReportDialog::StartTroopRoll() {
  if (graphics_ == nullptr) return;
  if (HDC dc = graphics_->GetBackDC(0)) {
    tqCDC(dc).FillRect(0, 0, kClientWidth, kClientHeight, kBlack);
    if (auto title = LoadPopupPicture("end_camptitle.bmp"); title != nullptr && title->GetHandle() != nullptr) {
      tqCDC(dc).DrawBitmap(160, 16, *title, 0, 0, 480, 56);
    }
    graphics_->ReleaseDC(0, dc);
  }
  // Both halves are blacked first, because FillTroopRoll moves the lower half up and would
  // otherwise bring old rows into view on a restart.
  if (HDC strip = graphics_->GetImageDC(Ids::kRollStrip)) {
    tqCDC(strip).FillRect(0, 0, kStripWidth, 2 * kStripHalf, kBlack);
    graphics_->ReleaseImageDC(Ids::kRollStrip, strip);
  }
  rollPosition_ = 0;
  rollNext_ = 0;
  FillTroopRoll();
  // Rows 1-500 of the strip are shown: 499 black ones and the first line of the first entry, so
  // the roll comes in from the bottom edge.
  graphics_->BltImage(0, POINT{104, 76}, Ids::kRollStrip, RECT{0, 1, kStripWidth, 1 + kStripHalf},
                      platform::kBltFastNoColorKey);
  Present();
  SetTimer(window, kRollTimer, kTickMs, nullptr);
}

void KWTCResultReportDialog::FillTroopRoll() {
  // The lower half moves up; the next entries fill it.
  graphics_->BltImageToImage(Ids::kRollStrip, POINT{0, 0}, Ids::kRollStrip,
                             RECT{0, kStripHalf, kStripWidth, 2 * kStripHalf}, platform::kBltFastNoColorKey);
  HDC strip = graphics_->GetImageDC(Ids::kRollStrip);
  // Without a DC rollNext_ stays where it is, so no entry is counted as drawn.
  if (strip == nullptr) return;
  tqCDC(strip).FillRect(0, kStripHalf, kStripWidth, 2 * kStripHalf, kBlack);
  DisplayReadScope reading;
  for (int k = 0; k < kRowsPerFill && rollNext_ < roll_.size(); ++k, ++rollNext_) {
    DrawRollEntry(strip, roll_[rollNext_], kStripHalf + kRowHeight * k);
  }
  graphics_->ReleaseImageDC(Ids::kRollStrip, strip);
}

// Draws one entry with its top at y on the strip. A held entry reads game.campaign unchecked,
// which holds because BuildTroopRoll makes entries only when there is a campaign.
void KWTCResultReportDialog::DrawRollEntry(HDC dc, std::uint32_t entry, int y) {
  const KWTCGameState& game = *GetGameState();
  const std::uint32_t kind = KindOf(entry);
  const int index = IndexOf(entry);
  if (kind == kRollHeader) {
    const int layer = index / 10, j = index % 10;
    // Row 0 of a header stays blank and sets the layer apart from the troops above it.
    if (j == 0 || rollHeaders_ == nullptr || rollHeaders_->GetHandle() == nullptr) return;
    // A header picture is 43 rows high and is cut over three roll rows of 20, 20 and 3. For layer
    // 2, row 3 the source starts at 2 × 43 + 40 = 126 and ends at 129, where the next layer's
    // picture begins.
    const int top = layer * kHeaderStep + kRowHeight * (j - 1);
    const int rows = j == 3 ? 3 : kRowHeight;
    tqCDC(dc).DrawBitmap(221, y, *rollHeaders_, 0, top, kHeaderWidth, top + rows);
    return;
  }
  const char* troopName = "";
  int weaponId = 0, level = 0;
  if (kind == kRollHeldTroop) {
    const KWTCStoredTroop& troop = game.campaign->GetStoredTroop(index);
    troopName = troop.name;
    weaponId = troop.weapon;
    level = GetExperienceLevel(troop.experience);
  } else {
    const KWTCTroopRecord& troop = game.GetTroopRecord(static_cast<int>(kind), index);
    troopName = troop.name;
    weaponId = troop.weapon;
    level = GetTroopExperienceLevel(troop);
  }
  const KWTCWeapon* weapon = WeaponOf(game, weaponId);
  if (weapon != nullptr) {
    if (const tqCBitmap* icons = game.bitmaps[kBitmapCategory].get(); icons != nullptr && icons->GetHandle()) {
      const int x = weapon->GetIconIndex(&game) * 16, row = (camp_ + 1) * 16;
      tqCDC(dc).DrawBitmapTransparent(0, y, *icons, x, row, x + 16, row + 16, kTransparentKey);
    }
  }
  // The previous font is kept and selected again at the end, so the game's font does not stay
  // selected in a DC that is about to be released.
  HGDIOBJ old = SelectObject(dc, game.fonts[kFont16].GetFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kWhite);
  auto text = [&](int left, int right, const std::string& line) {
    RECT area{left, y, right, y + 16};
    DrawTextA(dc, line.c_str(), -1, &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  };
  if (weapon != nullptr) {
    // The length is bounded by the array because a name that fills it may have no terminator. An
    // empty first name falls back to the second.
    const std::string first(weapon->name, strnlen(weapon->name, sizeof weapon->name));
    text(18, 274,
         first.empty() ? std::string(weapon->secondName, strnlen(weapon->secondName, sizeof weapon->secondName))
                       : first);
  }
  text(282, 538, std::string(troopName, strnlen(troopName, kStoredTroopNameSize)));
  char rank[16];
  std::snprintf(rank, sizeof rank, "Lv.%s", GetRankLetter(level));
  text(546, 586, rank);
  SelectObject(dc, old);
}

void KWTCResultReportDialog::StepTroopRoll() {
  if (graphics_ == nullptr) return;
  ++rollPosition_;
  if (rollPosition_ >= rollLength_) {
    // The roll starts again from its first entry.
    StartTroopRoll();
    return;
  }
  // At position 499 the window shows strip rows 500-999, the whole lower half. At 500 the fill
  // moves that half up to row 0 and the window starts at row 1, exactly one line further, so the
  // refill causes no jump.
  if (rollPosition_ % kStripHalf == 0) FillTroopRoll();
  const int top = rollPosition_ % kStripHalf + 1;
  graphics_->BltImage(0, POINT{104, 76}, Ids::kRollStrip, RECT{0, top, kStripWidth, top + kStripHalf},
                      platform::kBltFastNoColorKey);
  Present();
}

// A period of 0 leaves the timer running at its present rate; it does not stop it. The counter
// restarts at zero, and each state reads it in its own way.
void KWTCResultReportDialog::SetStaffState(int state, UINT period) {
  staffState_ = state;
  staffCounter_ = 0;
  if (period != 0) SetTimer(window, kStaffTimer, period, nullptr);
}

void KWTCResultReportDialog::StartStaffRoll() {
  if (graphics_ == nullptr) return;
  // The page on show is saved as the picture the fade starts from, so this must happen before the
  // first blend.
  graphics_->BltScreenToImage(0, POINT{0, 0}, Ids::kPreviousScreen, kWholeScreen, platform::kBltFastNoColorKey);
  SetStaffState(0, 100);
}

void KWTCResultReportDialog::StepStaffRoll() {
  if (graphics_ == nullptr) return;
  const KWTCGameState& game = *GetGameState();
  const bool won = result_ == kOutcomeGreatVictory || result_ == kOutcomeVictory;
  const bool playBgm = game.options.playBgm == 1;
  KWTCScreenPort* port = GetScreenPort();
  switch (staffState_) {
    case 0:
      ++staffCounter_;
      graphics_->BlendImages(-1, kWholeScreen, Ids::kPreviousScreen, kWholeScreen, Ids::kEnding, kWholeScreen,
                             staffCounter_, false);
      // The first tick comes after 100 ms and the other fifteen after 80. SetTimer is called
      // directly because SetStaffState would zero the counter, and this branch would then run on
      // every tick.
      if (staffCounter_ == 1) {
        SetTimer(window, kStaffTimer, 80, nullptr);
        if (endingMusicId_ != 0 && port != nullptr) {
          if (playBgm) port->FadeOutBgm();
          port->PostPlayBgm(endingMusicId_, result_ != kOutcomeDraw);
          endingMusic_ = true;
        }
      }
      if (staffCounter_ >= 16) SetStaffState(1, kTickMs);
      break;
    case 1: {
      // Time is counted in ticks here, not read from the clock. At counter 90, t is 4500: one band
      // is complete and the second is uncovered to 1500 × 800 / 3000 = 400 pixels. With no bands
      // the state is left on its first tick.
      const int t = staffCounter_ * kTickMs;
      const int bands = t / kBandMs;
      if (bands >= endingBands_) {
        SetStaffState(2, 0);
        break;
      }
      if (bands > 0) {
        graphics_->BltImage(0, POINT{0, kBandHeight}, Ids::kEndingBands, RECT{0, 0, kClientWidth, kBandHeight * bands},
                            platform::kBltFastSrcColorKey);
      }
      const int width = t % kBandMs * kClientWidth / kBandMs;
      if (width > 0) {
        graphics_->BltImage(0, POINT{0, kBandHeight + kBandHeight * bands}, Ids::kEndingBands,
                            RECT{0, kBandHeight * bands, width, kBandHeight * (bands + 1)},
                            platform::kBltFastSrcColorKey);
      }
      ++staffCounter_;
      break;
    }
    case 2:
      // Holds the finished picture for 40 ticks, about two seconds, then saves it and a black
      // surface as the two ends of the next fade.
      if (++staffCounter_ < 40) break;
      graphics_->BltScreenToImage(0, POINT{0, 0}, Ids::kBlank11, kWholeScreen, platform::kBltFastNoColorKey);
      if (HDC black = graphics_->GetImageDC(Ids::kBlank12)) {
        tqCDC(black).FillRect(0, 0, kClientWidth, kClientHeight, kBlack);
        graphics_->ReleaseImageDC(Ids::kBlank12, black);
      }
      staffStart_ = reportClock();
      // Only a won game goes on to the staff roll. Otherwise state 5 stops the timer and the
      // ending picture stays on show.
      SetStaffState(won ? 3 : 5, 0);
      break;
    case 3: {
      if (staffCounter_ < 32) {
        // During the fade the counter follows the clock, so slow blends skip steps instead of
        // stretching the 1600 ms. The unsigned difference survives a wrap of the tick count. The
        // cap at 32 ensures the step that paints the full black screen is not jumped over.
        staffCounter_ = std::min<int>(static_cast<int>((reportClock() - staffStart_) / kTickMs), 32);
      } else {
        ++staffCounter_;
      }
      if (staffCounter_ < 32) {
        graphics_->BlendImages(-1, kWholeScreen, Ids::kBlank11, kWholeScreen, Ids::kBlank12, kWholeScreen,
                               staffCounter_ / 2, false);
      } else if (staffCounter_ == 32) {
        graphics_->BltImage(0, POINT{0, 0}, Ids::kBlank12, kWholeScreen, platform::kBltFastNoColorKey);
      } else {
        // Once all is black only the staff column changes, so clearing that column is enough to
        // remove the previous position.
        graphics_->BltImage(0, POINT{kStaffLeft, 0}, Ids::kBlank12,
                            RECT{kStaffLeft, 0, kStaffLeft + kStaffWidth, kClientHeight}, platform::kBltFastNoColorKey);
      }
      // The roll rises 2 pixels a tick and already moves during the fade. Up to s = 640 it comes
      // in from below, then a full window slides down the picture. Past 2000 the source shrinks: s
      // = 2300 shows rows 1660-1999 in the top 340 rows. It ends at s = 2642, with the column just
      // cleared for the closing picture.
      const int s = 2 * staffCounter_;
      if (s < kClientHeight) {
        graphics_->BltImage(0, POINT{kStaffLeft, kClientHeight - s}, Ids::kStaff, RECT{0, 0, kStaffWidth, s},
                            platform::kBltFastSrcColorKey);
      } else if (s <= kStaffHeight) {
        graphics_->BltImage(0, POINT{kStaffLeft, 0}, Ids::kStaff, RECT{0, s - kClientHeight, kStaffWidth, s},
                            platform::kBltFastSrcColorKey);
      } else if (s <= kStaffHeight + kClientHeight) {
        graphics_->BltImage(0, POINT{kStaffLeft, 0}, Ids::kStaff, RECT{0, s - kClientHeight, kStaffWidth, kStaffHeight},
                            platform::kBltFastSrcColorKey);
      } else {
        SetStaffState(4, 0);
        if (playBgm && port != nullptr) {
          port->FadeOutBgm();
          port->StopBgm();
        }
      }
      break;
    }
    case 4: {
      // Works like state 1 with four bands across the 400-pixel column, from y = 208 to 416. At
      // counter 90 the second band is uncovered to 200 pixels. At counter 240 the fifth band would
      // begin and the state ends.
      const int t = staffCounter_ * kTickMs;
      const int bands = t / kBandMs;
      if (bands > 3) {
        SetStaffState(5, 0);
        break;
      }
      if (bands > 0) {
        graphics_->BltImage(0, POINT{kStaffLeft, 208}, Ids::kClosing, RECT{0, 0, kStaffWidth, kBandHeight * bands},
                            platform::kBltFastSrcColorKey);
      }
      const int width = t % kBandMs * kStaffWidth / kBandMs;
      if (width > 0) {
        graphics_->BltImage(0, POINT{kStaffLeft, 208 + kBandHeight * bands}, Ids::kClosing,
                            RECT{0, kBandHeight * bands, width, kBandHeight * (bands + 1)},
                            platform::kBltFastSrcColorKey);
      }
      ++staffCounter_;
      break;
    }
    default:
      // State 5 is the end: the timer stops, and the return skips Present because nothing was
      // drawn.
      KillTimer(window, kStaffTimer);
      return;
  }
  Present();
}
