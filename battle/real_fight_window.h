// The battle window: the 880×560 pop-up the film is shown in, its 16-bit back buffer, the coordinates of the two
// sides, the sprites, weather, fade and name labels drawn into it, and the draw list, canvas and pictures it owns.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/real_fight_back_buffer.h"
#include "battle/real_fight_draw_list.h"
#include "battle/real_fight_picture.h"
#include "platform/gdi_types.h"
#include "platform/win_types.h"
#include "platform/window_types.h"

// The battle window's own messages: destroy, restart the film's clock, end the film. The end message's wParam
// is the number of the film it ends, or 0 for the film now running.
constexpr UINT KWTM_BattleWindowDestroy = WM_USER + 1;  // 1025
constexpr UINT KWTM_BattleSceneRestart = WM_USER + 2;   // 1026
constexpr UINT KWTM_BattleSceneEnd = WM_USER + 3;       // 1027

// The background canvas: a 16-bit DIB section in its own memory device context.
struct KWTCDibSurface {
  int id = -1;  // -1: empty
  HBITMAP bitmap = nullptr;
  std::uint16_t* bits = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
  int width = 0, height = 0;

  KWTCPixels16 Pixels() const;
  // A width × height canvas cleared to black; false when the bitmap cannot be made.
  bool Create(int identifier, int w, int h);
  void Release();
};

// A 16-bit bottom-up DIB section of the size, its bits cleared; null when it cannot be made.
HBITMAP CreateDib16(int width, int height, std::uint16_t** bits);

class KWTCRealFightWindow : public KWTCRealFightDrawTarget {
 public:
  // The classes "防御側" (the notifying procedure) and "攻撃側" (the silent one); false when either fails.
  static bool RegisterClasses(HINSTANCE instance);
  KWTCRealFightWindow() = default;
  ~KWTCRealFightWindow() override;
  KWTCRealFightWindow(const KWTCRealFightWindow&) = delete;
  KWTCRealFightWindow& operator=(const KWTCRealFightWindow&) = delete;

  // The window (hidden, centred in the work area, owned by the owner) and the back buffer; false on failure.
  bool Create(HINSTANCE instance, HWND owner, HFONT font);

  void Show(int command);
  void Send(UINT message);
  void Post(UINT message);
  void Invalidate();
  HWND Handle() const { return window_; }
  HDC BackBufferDc() const { return dc_; }
  KWTCPixels16 BackBuffer() const;

  // Side origins and mirroring for the two sides' scene kinds.
  void SetSideOrigins(int kind0, int kind1);
  POINT SideToCanvas(int side, POINT point) const;
  POINT SideToScreen(int side, POINT point) const;
  POINT CanvasToSide(int side, POINT point) const;
  POINT SideToSide(int from, POINT point, int to) const;

  void DrawSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY, int side,
                  bool flip) override;
  void DrawBlendedSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY, int level,
                         int side) override;
  void DrawLabels(int frame) override;
  // The view of the canvas at the camera, moved by (x, y).
  void CopyCanvas(int x, int y);
  void ResetWeatherPattern() { pattern_.Reset(); }
  void DrawWeather();
  void DrawFade() { real_fight_pixels::DrawFade(BackBuffer(), fade); }

  KWTCRealFightDrawList drawList;
  KWTCDibSurface canvas;
  KWTCRealFightPictureList pictures;
  KWTCCanvasRect weatherRegion;
  int cameraX = 0, cameraY = 0;
  int fade = 0;
  POINT origins[2] = {};
  bool mirrored[2] = {false, false};

 private:
  static LRESULT NotifyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT SilentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool notifying);
  void EndFilm(WPARAM film, bool notifying);

  HBITMAP bitmap_ = nullptr;
  std::uint16_t* bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr, previousFont_ = nullptr;
  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  KWTCWeatherPattern pattern_;
};
