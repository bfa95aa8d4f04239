// The battle scene's layout: canvas, backgrounds, weather region, approach time, pictures, flags and camera.
#include "battle/real_fight_layout.h"

#include <algorithm>
#include <cstdio>

#include "battle/real_fight_file.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_sound.h"
#include "battle/real_fight_window.h"
#include "model/lists/real_fight_unit_table.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"

namespace {

// Builds the stage of a film and then moves the view over it. LoadSceneLayout clears the window,
// paints the backgrounds of a plan chosen mainly by side 0's scene kind, and loads the two sides'
// pictures and the category strip. MoveCamera later passes the window's camera and fade through
// CameraAt for a frame and stores the result. The plan, the approach time and the camera schedule
// branch on the same kinds and share sizes and start positions, so a change to one must be matched
// in the others.
const char* const kBackgroundFiles[kBackgroundCount] = {
    "back01.dat", "back02.dat", "back03.dat", "back04.dat", "back05.dat", "back07.dat", "back08.dat", "back06.dat",
    "back09.dat", "back10.dat", "back11.dat", "back12.dat", "back13.dat", "back14.dat", "back15.dat", "back16.dat",
    "back20.dat", "back21.dat", "back22.dat", "back23.dat", "back24.dat", "back25.dat", "back26.dat", "back27.dat",
    "back28.dat", "back29.dat", "back30.dat", "back17.dat", "back18.dat", "back19.dat", "back35.dat", "back36.dat",
    "back37.dat", "back38.dat", "back39.dat", "back40.dat", "back41.dat", "back42.dat", "back43.dat", "back44.dat",
    "back45.dat", "back47.dat", "back46.dat", "back50.dat", "back31.dat", "back32.dat", "back33.dat", "back34.dat",
    "back48.dat", "back49.dat", "back51.dat", "back51.dat", "back53.dat", "back52.dat", "back51.dat", "back54.dat",
    "back55.dat", "back71.dat", "back61.dat", "back61.dat", "back62.dat", "back81.dat", "back82.dat", "back83.dat",
    "back84.dat", "back85.dat", "back86.dat", "back87.dat", "back88.dat", "back89.dat", "back90.dat", "back91.dat",
    "back92.dat", "back93.dat", "back94.dat", "back95.dat"};

constexpr int kCanvasId = 0;

bool IsWideKind(int kind) { return IsOneOf(kind, {5, 6, 11, 17, 19, 21, 22, 24}); }

// A picture of the rf folder as 15-bit pixels, each channel scaled by the brightness.
struct Picture16 {
  int width = 0, height = 0;
  std::vector<std::uint16_t> pixels;
  std::uint16_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A file that cannot be read or decoded leaves the output untouched; the decoded bitmap is owned
// here and deleted after conversion.
bool LoadPicture16(const std::string& path, int brightness, Picture16& out) {
  std::string bytes;
  if (!ReadRealFightFile(path, bytes)) return false;
  std::string error;
  platform::Bitmap* bitmap = platform::ReadBmp(bytes, path, &error);
  if (bitmap == nullptr) return false;
  out.width = bitmap->Width();
  out.height = bitmap->Height();
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  std::vector<std::uint32_t> row(out.width);
  for (int y = 0; y < out.height; ++y) {
    bitmap->GetRow(0, y, out.width, row.data());
    for (int x = 0; x < out.width; ++x) {
      // The shifts keep the top five bits of each 8-bit channel: 0xFF8040 becomes 31, 16 and 8,
      // packed below as 0x7E08.
      int channels[3] = {static_cast<int>((row[x] >> 19) & 31), static_cast<int>((row[x] >> 11) & 31),
                         static_cast<int>((row[x] >> 3) & 31)};
      if (brightness < 100) {
        for (int& c : channels) c = c * brightness / 100;
      }
      out.pixels[static_cast<std::size_t>(y) * out.width + x] =
          static_cast<std::uint16_t>((channels[0] << 10) | (channels[1] << 5) | channels[2]);
    }
  }
  delete bitmap;
  return true;
}

std::string BackgroundPath(const KWTCRealFightScene& scene, int number) {
  const char* name = BackgroundFileName(number);
  return name[0] != '\0' ? scene.folder + name : std::string();
}

int StrikeOrder(const KWTCRealFightScene& scene) { return scene.firstStrike; }

// The extras of an effect kind, kind 3 ids in loading order; the infantry kinds name an "inf" prefix.
std::vector<int> EffectExtras(int effect) {
  // LoadSidePictures fills the slots from 0 in this order, and DrawGroundBlast takes slot 1 for
  // kinds 20, 22 and 23 because 28 stands second there. A list must stay within three ids, since
  // slot 3 holds the ship wake or the infantry picture.
  if ((effect >= 1 && effect <= 10) || (effect >= 45 && effect <= 55)) return {68, 69};
  if (effect >= 59 && effect <= 68) return {effect - 8};
  if (effect >= 71 && effect <= 74) return {effect - 8};
  switch (effect) {
    case 14:
      return {39, 14};
    case 15:
      return {43};
    case 17:
    case 18:
      return {38, 33};
    case 19:
      return {0, 8};
    case 20:
    case 22:
    case 23:
      return {0, 28};
    case 21:
      return {0};
    case 24:
      return {38, 34};
    case 25:
      return {27};
    case 26:
    case 27:
    case 29:
    case 30:
    case 34:
      return {67};
    case 31:
      return {4, 22, 12};
    case 32:
      return {37};
    case 38:
      return {32, 34, 25};
    case 39:
      return {2, 11};
    case 40:
      return {35, 36};
    case 44:
      return {28};
    case 56:
      return {36};
    case 57:
    case 58:
      return {18};
    case 69:
      return {61, 41, 37};
    case 70:
      return {62, 42, 37};
    default:
      return {};
  }
}

// The two extras of a motion type, or none.
bool MotionExtras(const KWTCRealFightScene& scene, int s, int& first, int& second) {
  const KWTCRealFightSideState& side = scene.sides[s];
  const int other = scene.sides[1 - s].effectKind;
  const int motion = side.motionType;
  if (motion == 4) {
    first = 13;
    second = 14;
  } else if (IsOneOf(motion, {36, 37, 42, 45})) {
    first = second = 13;
  } else if (IsOneOf(motion, {17, 18, 19, 38, 39, 40, 41, 43, 44})) {
    first = 20;
    second = 21;
  } else if (motion >= 24 && motion <= 27) {
    if (side.IsUnderwaterView()) {
      first = second = 19;
    } else {
      // These are the effect kinds for which DrawFigure puts the aim point on the target's lower
      // edge, so the picture follows the other side's effect.
      first = IsOneOf(other, {17, 18, 36, 37, 41, 57, 58}) ? 18 : 16;
      second = 21;
    }
  } else {
    return false;
  }
  return true;
}

// The infantry picture of motion type 18 and its frame count.
void InfantryPicture(const KWTCRealFightSideState& side, int& id, int& frames) {
  // The order of the tests matters: weapon 3829 takes picture 49 even with effect 63, and 3831
  // must be caught before the test below 3840, which would give it picture 44.
  const int effect = side.effectKind, weapon = side.weaponId;
  if (effect == 61 || effect == 73 || (weapon >= 3828 && weapon <= 3830)) {
    id = 49;
    frames = 8;
  } else if (effect >= 63 && effect <= 66) {
    id = 48;
    frames = 5;
  } else if (weapon == 3873) {
    id = 47;
    frames = 7;
  } else if (weapon == 3831) {
    id = 50;
    frames = 5;
  } else if (weapon < 3840) {
    id = 44;
    frames = 6;
  } else if (weapon <= 3866) {
    id = 45;
    frames = 8;
  } else {
    id = 46;
    frames = 6;
  }
}

bool LoadSidePictures(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int s) {
  KWTCRealFightSideState& side = scene.sides[s];
  auto load = [&](int kind, int id) {
    return window.pictures.Load(scene.folder, kind, id, side.pictureSet, side.motionType, scene.figureBrightness);
  };
  bool complete = true;
  const int pictureNumber = side.unit != nullptr ? side.unit->pictureId : side.weaponId;
  side.figurePicture = load(kRealFightFigurePicture, pictureNumber);
  if (side.figurePicture < 0) complete = false;
  if (side.motionType >= 24 && side.motionType <= 26) {
    side.effectExtras[3] = load(kRealFightExtraPicture, 29 + side.motionType - 24);
  }
  if (side.effectKind > 0) {
    side.effectPicture = load(kRealFightEffectPicture, side.effectKind);
    int next = 0;
    for (int id : EffectExtras(side.effectKind)) {
      const int slot = load(kRealFightExtraPicture, id);
      if (slot < 0) {
        complete = false;
        // Stopping at the first failure keeps the slots already filled at their list positions;
        // skipping the entry would shift the later ones down.
        break;
      }
      side.effectExtras[next++] = slot;
    }
  }
  if (side.motionType == 18) {
    int id = 0, frames = 0;
    InfantryPicture(side, id, frames);
    side.effectExtras[3] = load(kRealFightExtraPicture, id);
    side.infantryFrames = static_cast<std::int16_t>(frames);
  }
  int first = 0, second = 0;
  if (MotionExtras(scene, s, first, second)) {
    side.extraPictures[0] = load(kRealFightExtraPicture, first);
    side.extraPictures[1] = load(kRealFightExtraPicture, second);
    if (side.extraPictures[0] < 0 || side.extraPictures[1] < 0) complete = false;
  }
  return complete;
}

// The category strip, as a 15-bit DIB section at the figure brightness in its own device context.
bool LoadCategoryStrip(KWTCRealFightScene& scene) {
  ReleaseCategoryStrip(scene);
  Picture16 strip;
  if (!LoadPicture16(scene.folder + "category.dat", scene.figureBrightness, strip)) return false;
  std::uint16_t* bits = nullptr;
  HBITMAP bitmap = CreateDib16(strip.width, strip.height, &bits);
  if (bitmap == nullptr) return false;
  // DIB rows are padded to four bytes, which at two bytes a pixel means an even stride: a strip 33
  // wide has rows of 34. The unpadded picture therefore has to be copied row by row.
  const KWTCPixels16 pixels{bits, strip.width, strip.height, strip.width + (strip.width & 1), true};
  for (int y = 0; y < strip.height; ++y)
    std::copy_n(&strip.pixels[static_cast<std::size_t>(y) * strip.width], strip.width, pixels.Row(y));
  scene.categoryStrip = bitmap;
  scene.categoryDc = CreateCompatibleDC(nullptr);
  scene.categoryPrevious = SelectObject(scene.categoryDc, bitmap);
  return true;
}

}  // namespace

// The number is a table index, not the number in the file name: 5 is back07.dat and 7 is
// back06.dat. Some numbers share a file, such as 58 and 59.
const char* BackgroundFileName(int number) {
  return number >= 0 && number < kBackgroundCount ? kBackgroundFiles[number] : "";
}

// The draws are listed in painting order, so a masked overlay must follow the ground it covers. A
// kind without a branch gets the close view on an 880 by 560 canvas.
KWTCSceneCanvasPlan PlanSceneCanvas(const KWTCRealFightScene& scene) {
  const KWTCRealFightSideState& side0 = scene.sides[0];
  const KWTCRealFightSideState& side1 = scene.sides[1];
  const int k0 = side0.sceneKind, k1 = side1.sceneKind;
  const int b0 = side0.background, b1 = side1.background;
  const bool bridge = b0 == kBackgroundBridge || b1 == kBackgroundBridge;
  const bool ironBridge = b0 == kBackgroundIronBridge || b1 == kBackgroundIronBridge;
  // True when firstStrike is 2. Its effect is to start the camera at the right end of the canvas,
  // where CameraAt begins its leftward move for the same value.
  const bool side0First = StrikeOrder(scene) == 2;
  KWTCSceneCanvasPlan plan;
  auto draw = [&](int number, int x, int y, int sourceX, int width, int mask = 0) {
    plan.draws.push_back({number, x, y, sourceX, width, mask});
  };
  // Reads the canvas size at the moment of the call, so a branch must set width and height before
  // it.
  auto full = [&]() { plan.weather = {0, 0, plan.width, plan.height}; };
  // The close view: a bridge alone, or side 0's ground with side 1's laid over it.
  auto closeView = [&]() {
    // Source column 440 takes the middle 880 of the 1760 columns that the wider scenes use. A
    // bridge replaces both grounds, and the plain bridge wins over the iron one.
    if (bridge) {
      draw(kBackgroundBridge, 0, 0, 440, 880);
    } else if (ironBridge) {
      draw(kBackgroundIronBridge, 0, 0, 440, 880);
    } else {
      draw(b0, 0, 0, 440, 880);
      draw(b1, 0, 0, 440, 880, 1);
    }
  };
  if (k0 == 3 || k0 == 4) {
    draw(kBackgroundAirSky, 0, 0, 0, 880);
    full();
  } else if ((k0 == 1 && k1 == 2) || (k0 == 2 && k1 == 1) || k0 == 14) {
    plan.width = 1760;
    draw(kBackgroundAirSky, 0, 0, 0, 1760);
    full();
  } else if (k0 == 7 || k0 == 9) {
    if (side0.IsSeaSide()) {
      draw(b0, 0, 0, 0, 880);
    } else if (side1.IsSeaSide()) {
      draw(b1, 0, 0, 0, 880);
    } else {
      closeView();
    }
    full();
  } else if (k0 == 10) {
    plan.width = 1760;
    plan.height = 1120;
    // The greater layer value counts as the lower side, and side 1 wins a tie. Layers 1 and 3 put
    // side 1's background at row 560 and start the camera at (0, 0) under effect 16, otherwise at
    // (880, 560).
    const int lower = side0.layer <= side1.layer ? 1 : 0;
    draw(kBackgroundHighSky, 0, 0, 0, 1760);
    draw(scene.sides[lower].background, 0, 560, 0, 1760);
    if (side0.effectKind == 16 || side1.effectKind == 16) {
      plan.cameraX = lower == 0 ? 880 : 0;
    } else {
      plan.cameraX = lower == 1 ? 880 : 0;
      plan.cameraY = 560;
    }
    full();
  } else if (k0 == 12) {
    plan.width = 1760;
    if (side0.effectKind == 58) {
      draw(b0, 0, 0, 0, 1760);
      draw(b1, 0, 0, 0, 1760, 2);
    } else if (side1.effectKind == 58) {
      draw(b0, 0, 0, 0, 1760);
      draw(b1, 0, 0, 0, 1760, 1);
    } else if (side0.effectKind == 44 || side0.effectKind == 57) {
      draw(b1, 0, 0, 0, 1760);
    } else {
      draw(b0, 0, 0, 0, 1760);
    }
    // CameraAt pans leftward first for the same three effects, so the view has to start at the
    // right end.
    if (IsOneOf(side0.effectKind, {58, 44, 57})) plan.cameraX = 880;
    full();
  } else if (IsWideKind(k0)) {
    plan.width = 3520;
    draw(b0, 0, 0, 0, 1760);
    draw(b1, 1760, 0, 0, 1760);
    if (side0First) plan.cameraX = 2640;
    // The weather rectangle is given by its edges, left, top, right and bottom, and leaves out a
    // half that is under water. With both halves under water no branch sets it.
    if (b0 == kBackgroundUnderWater) {
      if (b1 != kBackgroundUnderWater) plan.weather = {1760, 0, 3520, 560};
    } else if (b1 == kBackgroundUnderWater) {
      plan.weather = {0, 0, 1760, 560};
    } else {
      full();
    }
  } else if (k0 == 8 || k0 == 16 || k0 == 20) {
    plan.width = 1760;
    if (bridge) {
      draw(kBackgroundBridge, 0, 0, 0, 1760);
    } else if (ironBridge) {
      draw(kBackgroundIronBridge, 0, 0, 0, 1760);
    } else {
      draw(b0, 0, 0, 0, 1760);
      draw(b1, 0, 0, 0, 1760, 2);
    }
    if (side0First) plan.cameraX = 880;
    full();
  } else if (k0 == 13) {
    plan.height = 1120;
    draw(b0, 0, 0, 0, 880);
    draw(b1, 0, 560, 0, 880);
    plan.weather = {0, 0, 880, 560};
  } else if (k0 == 23) {
    plan.width = 2640;
    draw(b0, 0, 0, 0, 1760);
    draw(b1, 1760, 0, 880, 880);
    if (side0First) plan.cameraX = 1760;
    if (b0 == kBackgroundUnderWater) {
      plan.weather = {880, 0, 2640, 560};
    } else if (b1 == kBackgroundUnderWater) {
      plan.weather = {0, 0, 1760, 560};
    }
  } else {
    closeView();
    full();
  }
  return plan;
}

int ApproachTimeOf(const KWTCRealFightScene& scene) {
  const int k0 = scene.sides[0].sceneKind;
  const int e0 = scene.sides[0].effectKind;
  const bool anyFirst = scene.firstStrike != 0;
  // The time must cover the camera's way across, which takes 90 frames from its start. A start at
  // 60 ends at 150, within 195, and the late start at 120 for a matching kind 11 ends at 210,
  // within 255.
  if (IsWideKind(k0)) {
    if (k0 == 24) return 225;
    return k0 == 11 && real_fight_setup::Side0StrikeMatchesGround(scene) ? 255 : 195;
  }
  if (k0 == 8 || k0 == 16 || k0 == 20) {
    // Later tests override earlier ones: kind 20 without a first strike starts from 120, but
    // effect 32 on side 0 makes it 90 and effect 25 makes it 105.
    int time = k0 == 20 ? 120 : 60;
    if (anyFirst) time = 165;
    if (!anyFirst && e0 == 32) {
      time = 90;
    } else if (IsOneOf(e0, {25, 26, 27, 31})) {
      time = anyFirst ? 150 : 105;
    }
    return time;
  }
  return 60;
}

// Frames outside the listed ranges return the state handed in, so the caller must pass the last
// result back for the camera to hold its place. Fade stays within 0 to 16.
KWTCCameraState CameraAt(const KWTCRealFightScene& scene, int f, KWTCCameraState state) {
  const KWTCRealFightSideState& side0 = scene.sides[0];
  const KWTCRealFightSideState& side1 = scene.sides[1];
  const int k0 = side0.sceneKind;
  const int first = scene.firstStrike;
  const int e0 = side0.effectKind, e1 = side1.effectKind;
  const int t = scene.approachTime;
  state.approachSide = -1;
  if (IsWideKind(k0)) {
    const bool matches = real_fight_setup::Side0StrikeMatchesGround(scene);
    int c = t + (k0 == 11 && !matches ? 30 : 0);
    if (f < c) {
      int s = 60;
      if (k0 == 11) {
        s = matches ? 120 : 60;
      } else if (k0 == 6 && ((e0 == 14 && first != 2) || (e1 == 14 && first == 2))) {
        s = 90;
      }
      const bool d = first != 2;
      if (f >= s && f <= s + 44) {
        // The crossing jumps over the seam between the two halves at full fade. With a start at 60
        // and firstStrike not 2, x runs from 0 to 860 while the fade climbs to 15; frame 105 cuts
        // to 1760 at fade 16, frame 149 is at 2620 with fade 1, and frame 150 settles on 2640.
        const int q = (f - s) * 880 / 45;
        state.x = d ? q : 2640 - q;
        state.fade = (f - s) * 16 / 45;
      } else if (f >= s + 45 && f <= s + 89) {
        const int q = ((f - s - 45) * 880) / 45;
        state.x = d ? q + 1760 : 880 - q;
        state.fade = 16 - (f - s - 45) * 16 / 45;
      } else if (f >= s + 90) {
        state.x = d ? 2640 : 0;
        state.fade = 0;
      }
      return state;
    }
    // The way back is run only when both sides have an effect; otherwise the camera stays on the
    // far side.
    if (e0 == 0 || e1 == 0) return state;
    // With approach time 195 and a first strike, the return starts at frame 255, cuts at 300 and
    // arrives at 345; without one it is 30 frames earlier.
    c += first != 0 ? 60 : 30;
    const int g = first;
    if (f >= c && f <= c + 44) {
      const int q = (f - c) * 880 / 45;
      state.x = g != 2 ? 2640 - q : q;
      state.fade = (f - c) * 16 / 45;
    } else if (f >= c + 45 && f <= c + 89) {
      const int q = ((f - c - 45) * 880) / 45;
      state.x = g != 2 ? 880 - q : q + 1760;
      state.fade = 16 - (f - c - 45) * 16 / 45;
      state.approachSide = first == 2 && !(side0.IsAirSide() && e0 == 23) ? 1 : 0;
    } else if (f >= c + 90) {
      state.fade = 0;
      state.x = g == 2 ? 2640 : 0;
      if (k0 == 6 && ((e1 == 14 && g != 2) || (e0 == 14 && g == 2))) {
        // 39600 is 90 times 440, so this slides another 440 pixels over the 30 frames after
        // arrival: at c + 105 the shift is 220, and from c + 120 it stays 440.
        const int x = f < c + 120 ? ((f - c) * 440 - 39600) / 30 : 440;
        state.x = g == 2 ? 2640 - x : x;
      }
    }
    return state;
  }
  if (k0 == 8 || k0 == 16 || k0 == 20) {
    const bool air0 = side0.IsAirSide();
    // e closes the first pan's window. Kind 8 pans from 30 to 75, kinds 16 and 20 from 60 to 105,
    // and the view then holds until e at 90 or 150.
    const int e = air0 || k0 != 8 ? 150 : (first == 1 ? 150 : 90);
    const int s1 = k0 != 8 ? 60 : 30;
    if (f < e) {
      if (f >= s1 && f <= s1 + 44) {
        const int q = (f - s1) * 880 / 45;
        state.x = first == 2 ? 880 - q : q;
      } else if (f >= s1 + 45) {
        state.x = first != 2 ? 880 : 0;
      }
      return state;
    }
    if (e0 == 0 || e1 == 0) return state;
    // Kind 8 pans back only when side 0 is an air side and firstStrike is 2, or when neither
    // holds; kinds 16 and 20 have no such condition.
    if (!(k0 != 8 || (!air0 && first != 2) || (air0 && first == 2))) return state;
    int s2 = 0;
    if (air0 || k0 != 8) {
      s2 = first == 0 ? e + 30 : e + 60;
    } else {
      s2 = first != 1 ? e : e + 60;
    }
    if (f >= s2 && f <= s2 + 44) {
      const int q = (f - s2) * 880 / 45;
      state.x = first != 2 ? 880 - q : q;
    } else if (f >= s2 + 45) {
      state.x = first == 2 ? 880 : 0;
    }
    return state;
  }
  if (k0 == 10 && (e0 == 16 || e1 == 16)) {
    const bool air0 = side0.IsAirSide();
    if (f >= 90 && f <= 149) {
      // The view sinks diagonally and the fade starts halfway: frame 120 is 440 across and 280
      // down with fade 0, and from frame 150 the fade stays at 16.
      const int c = f - 90;
      state.x = air0 ? c * 880 / 60 : 880 - c * 880 / 60;
      state.y = c * 560 / 60;
      if (c >= 30) state.fade = (f - 120) * 16 / 30;
    } else if (f >= 150) {
      state.fade = 16;
      state.x = air0 ? 880 : 0;
      state.y = 560;
    }
    return state;
  }
  if (k0 == 10) {
    const bool air1 = side1.IsAirSide();
    if (f >= 30 && f <= 74) {
      const int c = (f - 30) * 880 / 45;
      state.y = 560 - (f - 30) * 560 / 45;
      state.x = air1 ? c : 880 - c;
    } else if (f >= 75 && f <= 164) {
      state.x = air1 ? 880 : 0;
      state.y = 0;
    } else if (f >= 165 && f <= 209) {
      const int b = (f - 165) * 880 / 45;
      state.y = (f - 165) * 560 / 45;
      state.x = air1 ? 880 - b : b;
    } else if (f >= 210) {
      state.x = side0.IsAirSide() ? 880 : 0;
      state.y = 560;
    }
    return state;
  }
  if (k0 == 12) {
    const bool m = IsOneOf(e0, {44, 57, 58});
    if (f >= 60 && f <= 89) {
      const int q = (f - 60) * 880 / 30;
      state.x = m ? 880 - q : q;
    } else if (f >= 90 && f <= 119) {
      state.x = m ? 0 : 880;
    } else if (f >= 120 && f <= 149) {
      const int q = (f - 120) * 880 / 30;
      state.x = m ? q : 880 - q;
    }
    return state;
  }
  if (k0 == 13) {
    // The cut from the upper to the lower ground falls at frame 120, under full fade: 119 has fade
    // 15, 120 has 16 with y at 560, and 135 is back to 8.
    if (f >= 90 && f <= 119) {
      state.fade = (f - 90) * 16 / 30;
    } else if (f >= 120 && f <= 149) {
      state.x = 0;
      state.y = 560;
      state.fade = (120 - f) * 16 / 30 + 16;
    } else if (f >= 150) {
      state.x = 0;
      state.y = 560;
      state.fade = 0;
    }
    return state;
  }
  if (k0 == 14) {
    if (f >= 60 && f <= 119) {
      state.x = (f - 60) * 880 / 60;
    } else if (f >= 120 && f <= 179) {
      state.x = (120 - f) * 880 / 60 + 880;
    } else if (f >= 180) {
      state.x = 0;
    }
    return state;
  }
  if (k0 == 23) {
    // The views are cut under fade, at frame 90 to x1 and at d + 30 back to x2. With firstStrike 0
    // that is 90 and 210, and the return needs an effect on side 1.
    const int d = first != 0 ? 210 : 180;
    const int x1 = first == 2 ? 0 : 1760;
    if (f >= 60 && f <= 89) {
      state.fade = (f - 60) * 16 / 30;
    } else if (f >= 90 && f <= 119) {
      state.x = x1;
      state.fade = (90 - f) * 16 / 30 + 16;
    } else if (f >= 120 && f < d) {
      state.x = x1;
      state.fade = 0;
    } else if (f >= d && (first == 2 || e1 != 0)) {
      const int x2 = first == 2 ? 1760 : 0;
      if (f <= d + 29) {
        state.fade = (f - d) * 16 / 30;
      } else if (f <= d + 59) {
        state.x = x2;
        state.fade = (d + 30 - f) * 16 / 30 + 16;
      } else {
        state.x = x2;
        state.fade = 0;
      }
    }
    return state;
  }
  return state;
}

// The copy is opaque and clipped against both picture and canvas, so a rectangle reaching past
// either is cut, not shifted.
void DrawBackground(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int number, int x, int y, int sourceX,
                    int sourceY, int width, int height) {
  Picture16 background;
  if (window.canvas.bits == nullptr ||
      !LoadPicture16(BackgroundPath(scene, number), scene.backgroundBrightness, background)) {
    return;
  }
  const KWTCPixels16 canvas = window.canvas.Pixels();
  for (int i = 0; i < height; ++i) {
    const int from = sourceY + i, to = y + i;
    if (from < 0 || from >= background.height || to < 0 || to >= canvas.height) continue;
    std::uint16_t* out = canvas.Row(to);
    for (int c = 0; c < width; ++c) {
      const int sx = sourceX + c, dx = x + c;
      if (sx < 0 || sx >= background.width || dx < 0 || dx >= canvas.width) continue;
      out[dx] = background.At(sx, from);
    }
  }
}

// The mask is read at canvas coordinates while the background is shifted by sourceX: with sourceX
// 440, canvas column 10 tests mask column 10 and takes background column 450. A mask pixel of 0
// keeps what is already painted, so the ground must be drawn first.
void DrawMaskedBackground(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int number, int sourceX, int sourceY,
                          int width, int rows, int mask) {
  Picture16 background, stencil;
  char maskName[16];
  std::snprintf(maskName, sizeof maskName, "mask%02d.dat", mask);
  if (window.canvas.bits == nullptr ||
      !LoadPicture16(BackgroundPath(scene, number), scene.backgroundBrightness, background) ||
      !LoadPicture16(scene.folder + maskName, scene.backgroundBrightness, stencil)) {
    return;
  }
  const KWTCPixels16 canvas = window.canvas.Pixels();
  for (int i = 0; i < rows && i < canvas.height && i < stencil.height; ++i) {
    const int from = sourceY + i;
    if (from < 0 || from >= background.height) continue;
    std::uint16_t* out = canvas.Row(i);
    for (int c = 0; c < width && c < canvas.width && c < stencil.width; ++c) {
      const int sx = sourceX + c;
      if (sx < 0 || sx >= background.width || stencil.At(c, i) == 0) continue;
      out[c] = background.At(sx, from);
    }
  }
}

// The old bitmap goes back into the context first, because GDI does not delete a bitmap that is
// still selected. Clearing the handles makes a second call do nothing.
void ReleaseCategoryStrip(KWTCRealFightScene& scene) {
  if (scene.categoryDc != nullptr) {
    SelectObject(scene.categoryDc, scene.categoryPrevious);
    DeleteDC(scene.categoryDc);
  }
  if (scene.categoryStrip != nullptr) DeleteObject(scene.categoryStrip);
  scene.categoryDc = nullptr;
  scene.categoryStrip = nullptr;
  scene.categoryPrevious = nullptr;
}

bool LoadSceneLayout(KWTCRealFightScene& scene, KWTCRealFightWindow& window) {
  window.canvas.Release();
  window.pictures.Clear();
  window.cameraX = window.cameraY = 0;
  window.fade = 0;
  scene.approachTime = 60;
  window.weatherRegion = {};
  bool complete = true;
  for (const KWTCRealFightSideState& side : scene.sides) {
    if (side.country != kUnknownSideCountry) continue;
    Picture16 test;
    if (!LoadPicture16(scene.folder + "frame2.dat", kFullBrightness, test)) complete = false;
  }
  const KWTCSceneCanvasPlan plan = PlanSceneCanvas(scene);
  // The canvas must exist before the loop, because both drawing functions return at once without
  // its bits.
  window.canvas.Create(kCanvasId, plan.width, plan.height);
  for (const KWTCBackgroundDraw& draw : plan.draws) {
    if (draw.mask != 0) {
      DrawMaskedBackground(scene, window, draw.number, draw.sourceX, 0, draw.width, kRealFightViewHeight, draw.mask);
    } else {
      DrawBackground(scene, window, draw.number, draw.x, draw.y, draw.sourceX, 0, draw.width, kRealFightViewHeight);
    }
  }
  window.cameraX = plan.cameraX;
  window.cameraY = plan.cameraY;
  window.weatherRegion = plan.weather;
  scene.approachTime = ApproachTimeOf(scene);
  for (int s = 0; s < 2; ++s) {
    if (!LoadSidePictures(scene, window, s)) complete = false;
  }
  if (!LoadCategoryStrip(scene)) complete = false;
  return complete;
}

// The window is the schedule's memory. Seeding the state from it lets frames without an entry keep
// the last camera and fade.
void MoveCamera(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int frame) {
  KWTCCameraState state{window.cameraX, window.cameraY, window.fade, -1};
  state = CameraAt(scene, frame, state);
  window.cameraX = state.x;
  window.cameraY = state.y;
  window.fade = state.fade;
  if (state.approachSide >= 0) PlayApproachSound(scene, state.approachSide);
}
