// The plain popup menus of the View menu and the developer menus: the six layers, for the map's sight, its
// troops and the analysis maps.
#include "screen/main_window_menu.h"
#include "screen/popup_menu.h"

namespace {

const char* const kLayerTexts[6] = {"超高空(&P)", "高空(&H)", "低空(&L)", "地上(&A)", "海上(&S)", "海中(&U)"};
const char* const kAnalysisLayerTexts[6] = {"超高空(&V)", "高空(&H)", "低空(&L)", "地上(&A)", "海上(&S)", "海中(&U)"};

}  // namespace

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
  const UINT first = kCmdAnalysisFirst + 1;
  const UINT ids[6] = {first, first + 1, first + 2, first + 3, first + 4, first + 5};
  BuildLayers(ids, kAnalysisLayerTexts);
}

void KWTCPopupMenu::BuildStrengthMapMenu(int side) {
  const UINT first = kCmdAnalysisFirst + 8 + static_cast<UINT>(side) * 6;
  const UINT ids[6] = {first, first + 1, first + 2, first + 3, first + 4, first + 5};
  BuildLayers(ids, kAnalysisLayerTexts);
}
