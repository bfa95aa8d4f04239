// The colour customisation dialog: opened by the options dialog, whose caller learns that the colours
// changed; the camp choice, the slider and its previews, apply, reset, and what reaches the game and
// cstmcl.dat on OK and cancel.
#include "flow/custom_color_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "flow/environment_dialog.h"
#include "model/data_path.h"
#include "model/lists/custom_colors.h"
#include "platform/host_path.h"
#include "screen/main_window_menu.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace screen_kit;
using Colours = KWTCCustomColorDialog;
// The colour dialog's title, compared with its window text and given to ModalScript for the
// scripts meant for this dialog.
constexpr const char* kCaption = "色のカスタマイズ";

// A swatch of a camp lies on the page window inside the dialog.
void ClickCamp(HWND dialog, int camp) {
  HWND swatch = nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr && swatch == nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // GetDlgItem looks only at direct children, and the swatches are one level deeper, so each
    // child of the dialog is asked until one has the swatch.
    swatch = GetDlgItem(child, Colours::kFirstSwatch + camp);
  }
  // A failed assertion leaves only this helper; the script that called it goes on.
  ASSERT_NE(swatch, nullptr);
  RECT rect{};
  GetClientRect(swatch, &rect);
  PressAt(swatch, rect.right / 2, rect.bottom / 2);
}

// The pixels of a child's rectangle in a screenshot of its dialog.
std::vector<std::uint32_t> PixelsOf(HWND dialog, int id) {
  auto shot = platform::headless::WindowScreenshot(dialog);
  RECT frame{}, item{};
  GetWindowRect(dialog, &frame);
  // Both rectangles are in screen coordinates, while the screenshot starts at the dialog's own
  // corner. With the dialog at x 50 and the item at x 70, reading starts at column 20.
  GetWindowRect(GetDlgItem(dialog, id), &item);
  std::vector<std::uint32_t> pixels;
  for (int y = item.top; y < item.bottom; ++y) {
    for (int x = item.left; x < item.right; ++x) pixels.push_back(shot->Get(x - frame.left, y - frame.top));
  }
  return pixels;
}

// Colours pass through three stages here: the dialog's current colour follows the slider, Apply
// copies it to the dialog's working table, and OK hands that table to the game and writes the
// file. The tests look at each stage separately. Camp n uses entry 4 + n, so camp 0 is entry 4 and
// camp 3 is entry 7.
class CustomColorDialogTest : public popup_testing::PopupTest {
 protected:
  // Turns the game's path for the file into one that std::filesystem can open on the host.
  std::filesystem::path ColourFile() {
    std::string path;
    MakeDataPath(path, "cstmcl.dat", kDataPathProgram);
    return platform::HostPath(path);
  }
  // Reads the whole entry and writes it back, so the other parts of the colour keep their values.
  void SetHue(int entry, int hue) {
    KWTCCustomColor colour = game().customColors.GetEntry(entry);
    colour.hue = static_cast<std::int16_t>(hue);
    game().customColors.SetEntry(entry, colour);
  }
  int Hue(int entry) { return game().customColors.GetEntry(entry).hue; }

  // Runs the colour dialog straight over the main window; the script gets the dialog object too.
  int RunColours(const std::function<void(HWND, Colours&)>& script) {
    // The script is set up before the dialog object exists. It captures this pointer by reference,
    // so it sees the address assigned below, which must happen before DoModal.
    Colours* running = nullptr;
    ModalScript watch(kCaption, [&](HWND shown) { script(shown, *running); });
    Colours dialog(main);
    running = &dialog;
    // The dialog ends with 0 or 1, so starting at 5 shows that it really set a result.
    dialog.result = 5;
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_TRUE(watch.ran);
    return dialog.result;
  }
};

TEST_F(CustomColorDialogTest, TheOptionsButtonOpensItAndItsOkTellsTheOptionsCaller) {
  OpenMain();
  // Whether the colour dialog ends with OK, and what the options dialog then reports.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    bool optionsOk = false, changed = false;
    // Set up before the options dialog opens, because the colour dialog runs nested inside the
    // button press of the options script below.
    ModalScript colours(kCaption, [&](HWND dialog) {
      EXPECT_EQ(TextOf(dialog), kCaption);
      const SIZE client = ClientSize(dialog);
      EXPECT_EQ(client.cx, Colours::kClientWidth);
      EXPECT_EQ(client.cy, Colours::kClientHeight);
      RECT frame{};
      GetWindowRect(dialog, &frame);
      POINT corner{50, 100};
      ClientToScreen(GetWindow(dialog, GW_OWNER), &corner);
      EXPECT_EQ(frame.left, corner.x) << "at the options dialog's client point (50, 100)";
      EXPECT_EQ(frame.top, corner.y);
      // Camp 2 is entry 6, the one whose hue is compared before and after.
      ClickCamp(dialog, 2);
      DragThumb(dialog, Colours::kHueSlider, 40);
      PressItem(dialog, Colours::kApply);
      PressItem(dialog, ok ? Colours::kOk : Colours::kCancel);
    });
    const int hueBefore = Hue(6);
    const CommandRun run = RunCommand(main->window, kCmdOptions, [&](HWND dialog) {
      PressItem(dialog, KWTCEnvironmentDialog::kCustomColors);
      // Reached only after the nested colour dialog has ended and the options script carries on.
      optionsOk = true;
      PressItem(dialog, KWTCEnvironmentDialog::kOk);
    });
    ASSERT_TRUE(run.shown);
    EXPECT_TRUE(colours.ran);
    EXPECT_TRUE(optionsOk);
    changed = Hue(6) != hueBefore;
    EXPECT_EQ(changed, ok) << "camp 2's hue reaches the game only on OK";
    EXPECT_EQ(std::filesystem::exists(ColourFile()), ok);
  }
}

TEST_F(CustomColorDialogTest, TheDialogReportsOkToItsOptionsParent) {
  OpenMain();
  for (const bool ok : {false, true}) {
    bool reported = false;
    ModalScript options(nullptr, [&](HWND dialog) {
      ModalScript colours(kCaption, [&](HWND shown) { PressItem(shown, ok ? Colours::kOk : Colours::kCancel); });
      PressItem(dialog, KWTCEnvironmentDialog::kCustomColors);
      EXPECT_TRUE(colours.ran);
      // The options dialog is cancelled in both runs, so its report of changed colours follows the
      // colour dialog's OK and not its own.
      PressItem(dialog, KWTCEnvironmentDialog::kCancel);
    });
    KWTCEnvironmentDialog dialog(main, nullptr);
    ASSERT_TRUE(dialog.DoModal());
    reported = dialog.ColorsChanged();
    EXPECT_EQ(reported, ok);
  }
}

TEST_F(CustomColorDialogTest, TheSliderMovesThePreviewsAndApplyGivesTheCampItsHue) {
  OpenMain();
  // Entries 0 to 11 get different hues, so the slider position tells which entry was loaded: 40
  // for entry 4, 70 for entry 7.
  for (int entry = 0; entry < kCustomColorCount; ++entry) SetHue(entry, entry < 12 ? 10 * entry : 0);
  // A copy taken before the dialog runs, used afterwards to show that the other entries did not
  // change.
  const KWTCCustomColors before = game().customColors;
  const int result = RunColours([&](HWND dialog, Colours& colours) {
    EXPECT_EQ(colours.SelectedEntry(), kFirstCountryColor) << "camp 0 first";
    EXPECT_EQ(SliderPosition(dialog, Colours::kHueSlider), 40);
    ClickCamp(dialog, 3);
    EXPECT_EQ(colours.SelectedEntry(), 7);
    EXPECT_EQ(SliderPosition(dialog, Colours::kHueSlider), 70);
    const auto unitBefore = PixelsOf(dialog, Colours::kUnitPreview);
    const auto buildingBefore = PixelsOf(dialog, Colours::kBuildingPreview);
    DragThumb(dialog, Colours::kHueSlider, 60);
    // Read back from the control, because how far a 60 pixel drag moves the hue depends on the
    // slider's scale.
    const int moved = SliderPosition(dialog, Colours::kHueSlider);
    EXPECT_GT(moved, 70);
    EXPECT_EQ(colours.CurrentColor().hue, moved);
    EXPECT_NE(PixelsOf(dialog, Colours::kUnitPreview), unitBefore) << "the unit follows the slider";
    EXPECT_NE(PixelsOf(dialog, Colours::kBuildingPreview), buildingBefore) << "and so does the building";
    EXPECT_EQ(colours.WorkingEntry(7).hue, 70) << "not applied yet";
    PressItem(dialog, Colours::kApply);
    EXPECT_EQ(colours.WorkingEntry(7).hue, moved);
    EXPECT_EQ(Hue(7), 70) << "the game's table waits for OK";
    PressItem(dialog, Colours::kOk);
  });
  EXPECT_EQ(result, 1);
  ASSERT_TRUE(std::filesystem::exists(ColourFile()));
  EXPECT_EQ(std::filesystem::file_size(ColourFile()), KWTCCustomColors::kFileSize);
  KWTCCustomColors saved;
  // Load takes the folder, with its closing slash, and not the file's path.
  saved.Load(ColourFile().parent_path().string() + "/");
  for (int entry = 0; entry < kCustomColorCount; ++entry) {
    SCOPED_TRACE(entry);
    // Entry 7 is compared with the game's own new value, so for it only the comparison with the
    // saved file means something; the check after the loop proves that it moved.
    const int expected = entry == 7 ? Hue(7) : before.GetEntry(entry).hue;
    EXPECT_EQ(Hue(entry), expected);
    EXPECT_EQ(saved.GetEntry(entry).hue, expected);
  }
  EXPECT_NE(Hue(7), 70);
}

TEST_F(CustomColorDialogTest, EdgeCasesOfApplyResetCancelAndTheSliderEnds) {
  OpenMain();
  // Entry 4 is camp 0, selected when the dialog opens, and entry 5 is camp 1.
  SetHue(4, 77);
  SetHue(5, 30);
  struct Case {
    const char* name;
    std::function<void(HWND, Colours&)> script;
    int result;
    int hue4, hue5;
  };
  // The cases run in this order on the same game, and each inherits the hues the one before left.
  // The full-turn case stores 0 in entry 4, which is why the close-box case expects 0 and not 77.
  const Case cases[] = {
      {"apply, then cancel",
       [](HWND dialog, Colours&) {
         DragThumb(dialog, Colours::kHueSlider, 50);
         PressItem(dialog, Colours::kApply);
         PressItem(dialog, Colours::kCancel);
       },
       0, 77, 30},
      {"reset, then OK without apply",
       [](HWND dialog, Colours& colours) {
         // Reset changes only the current colour and the slider. Without Apply the working entry
         // stays 77, and that is what OK stores.
         PressItem(dialog, Colours::kReset);
         EXPECT_EQ(colours.CurrentColor().hue, KWTCCustomColors::GetDefault(4).hue);
         EXPECT_EQ(SliderPosition(dialog, Colours::kHueSlider), KWTCCustomColors::GetDefault(4).hue);
         EXPECT_EQ(colours.WorkingEntry(4).hue, 77);
         PressItem(dialog, Colours::kOk);
       },
       1, 77, 30},
      {"another camp drops a moved hue",
       [](HWND dialog, Colours& colours) {
         ClickCamp(dialog, 1);
         DragThumb(dialog, Colours::kHueSlider, 40);
         EXPECT_NE(colours.CurrentColor().hue, 30);
         // Going to another camp and back reloads the hue from the working table, so the 30
         // returns.
         ClickCamp(dialog, 0);
         ClickCamp(dialog, 1);
         EXPECT_EQ(colours.CurrentColor().hue, 30);
         EXPECT_EQ(SliderPosition(dialog, Colours::kHueSlider), 30);
         PressItem(dialog, Colours::kOk);
       },
       1, 77, 30},
      {"the far right is 360, a full turn stored as 0",
       [](HWND dialog, Colours& colours) {
         // The drag is longer than the slider, so the thumb stops at its right end.
         DragThumb(dialog, Colours::kHueSlider, 400);
         EXPECT_EQ(colours.CurrentColor().hue, 360);
         PressItem(dialog, Colours::kApply);
         PressItem(dialog, Colours::kOk);
       },
       1, 0, 30},
      {"the close box",
       [](HWND dialog, Colours&) {
         DragThumb(dialog, Colours::kHueSlider, 50);
         PressItem(dialog, Colours::kApply);
         // Posted, not sent, so the dialog's own loop handles it after the buttons. The applied
         // hue is lost just as with Cancel.
         PostMessageA(dialog, WM_CLOSE, 0, 0);
       },
       0, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunColours(c.script), c.result);
    EXPECT_EQ(Hue(4), c.hue4);
    EXPECT_EQ(Hue(5), c.hue5);
  }
  // What OK wrote can be read back.
  ASSERT_TRUE(std::filesystem::exists(ColourFile()));
  KWTCCustomColors saved;
  EXPECT_NO_THROW(saved.Load(ColourFile().parent_path().string() + "/"));
  EXPECT_EQ(saved.GetEntry(4).hue, 0);
}

TEST_F(CustomColorDialogTest, ItsFaceOnTheProbeArt) {
  OpenMain();
  const int result = RunColours([&](HWND dialog, Colours&) {
    // A camp other than the first shows the selection mark away from its starting place.
    ClickCamp(dialog, 5);
    window_testing::ExpectStoredScreenshot(dialog, "custom_color_dialog");
    PressItem(dialog, Colours::kCancel);
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
