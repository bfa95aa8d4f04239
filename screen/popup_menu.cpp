// Popup menus that own their handle: the layer popups of the View menu and the analysis submenus.
#include "screen/popup_menu.h"

#include "screen/main_window_menu.h"

namespace {

const char* const kLayerTexts[6] = {"超高空(&P)", "高空(&H)", "低空(&L)", "地上(&A)", "海上(&S)", "海中(&U)"};
const char* const kAnalysisLayerTexts[6] = {"超高空(&V)", "高空(&H)", "低空(&L)", "地上(&A)", "海上(&S)", "海中(&U)"};

}  // namespace

KWTCPopupMenu::~KWTCPopupMenu() { Destroy(); }

void KWTCPopupMenu::Destroy() {
  if (menu_ != nullptr) DestroyMenu(menu_);
  menu_ = nullptr;
}

HMENU KWTCPopupMenu::Create() {
  Destroy();
  menu_ = CreatePopupMenu();
  return menu_;
}

void KWTCPopupMenu::BuildLayers(const UINT (&ids)[6], const char* const (&texts)[6]) {
  Create();
  for (int layer = 0; layer < 6; ++layer) AppendMenuA(menu_, MF_STRING, ids[layer], texts[layer]);
}

void KWTCPopupMenu::BuildSearchLayerMenu() { BuildLayers(kSearchLayerCommands, kLayerTexts); }

void KWTCPopupMenu::BuildTroopLayerMenu() { BuildLayers(kTroopLayerCommands, kLayerTexts); }

void KWTCPopupMenu::BuildSearchRateMenu() {
  const UINT ids[6] = {41001, 41002, 41003, 41004, 41005, 41006};
  BuildLayers(ids, kAnalysisLayerTexts);
}

void KWTCPopupMenu::BuildStrengthMapMenu(int side) {
  const UINT first = kCmdAnalysisFirst + 8 + static_cast<UINT>(side) * 6;
  const UINT ids[6] = {first, first + 1, first + 2, first + 3, first + 4, first + 5};
  BuildLayers(ids, kAnalysisLayerTexts);
}
