// The main window's menu bar (menu 102) with its first contents, and accelerator table 130.
#include "screen/main_window_menu.h"

#include "platform/resources.h"
#include "platform/window_input.h"
#include "platform/window_types.h"

namespace {

// Builds the menu bar bottom up: lists of ids and texts become popups, popups are hung into other
// popups or into the bar, and the finished bar goes back to the caller. Nothing is greyed or
// checked here; that is left to UpdateMenuPopup, which recognises popups by their place in the bar
// and by the id of their first item, so both are part of the contract. The function keys are
// registered separately, as a table that shares the menu's command numbers.
struct KWTCMenuItem {
  UINT id;           // 0: separator
  const char* text;  // with the accelerator's text after a tab
};

// Id 0 is taken as a separator before the text is looked at, so a separator may carry a null text
// and no command can use 0. The new popup belongs to the caller until it is hung into another
// menu, which then destroys it along with itself.
HMENU BuildPopup(std::initializer_list<KWTCMenuItem> items) {
  HMENU popup = CreatePopupMenu();
  for (const KWTCMenuItem& item : items) {
    if (item.id == 0) {
      AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(popup, MF_STRING, item.id, item.text);
    }
  }
  return popup;
}

// The texts are fixed in layer order 0-5, so ids must come in the same order: ids[3] always gets
// the ground item.
HMENU BuildLayerPopup(const UINT (&ids)[6]) {
  return BuildPopup({{ids[0], "超高空(&P)"},
                     {ids[1], "高空(&H)"},
                     {ids[2], "低空(&L)"},
                     {ids[3], "地上(&A)"},
                     {ids[4], "海上(&S)"},
                     {ids[5], "海中(&U)"}});
}

// With MF_POPUP the id parameter of AppendMenuA carries the submenu's handle, hence the cast.
void AppendPopup(HMENU menu, HMENU popup, const char* text) {
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text);
}

}  // namespace

// The order of the AppendPopup calls on bar has to match kMenuFile (0) to kMenuVersion (6),
// because UpdateMenuPopup chooses its case by that position. A popup put in between needs the
// constants moved as well.
HMENU BuildMainMenu() {
  HMENU bar = CreateMenu();
  AppendPopup(bar,
              BuildPopup({{kCmdSave, "上書きで保存(&S)"},
                          {kCmdSaveAs, "ｾｰﾌﾞﾃﾞｰﾀを選択して保存(&A)"},
                          {0, nullptr},
                          {kCmdReturnToTitle, "ﾀｲﾄﾙに戻る(&E)"},
                          {0, nullptr},
                          {kCmdOptions, "環境設定(&T)"},
                          {0, nullptr},
                          {kCmdQuit, "終了(&X)"}}),
              "ﾌｧｲﾙ(&F)");
  AppendPopup(bar,
              BuildPopup({{kCmdWeaponList, "兵器一覧(&W)"},
                          {kCmdTerrainInfo, "地形情報(&L)"},
                          {kCmdTerrainMove, "地形移動表(&M)"},
                          {kCmdTerrainAvoid, "地形回避表(&A)"},
                          {kCmdTransportTerrain, "輸送可能地形(&Y)"},
                          {kCmdTroopList, "部隊表(&T)\tF7"},
                          {kCmdCountryInfo, "陣営情報(&C)\tF3"},
                          {kCmdCondition, "状況表(&O)"},
                          {kCmdResults, "戦果(&P)"},
                          {kCmdGenerals, "将官情報(&G)"},
                          {0, nullptr},
                          {kCmdOperationDetails, "指令書(&B)"}}),
              "情報(&I)");
  AppendPopup(bar, BuildPopup({{kCmdNextTroop, "次の部隊(&T)\tF1"}, {kCmdNextBuilding, "次の建物(&B)\tF2"}}),
              "検索(&S)");
  AppendPopup(bar, BuildPopup({{kCmdTool, "ﾂｰﾙ(&T)\tF5"}, {kCmdAutoMarchWindow, "自動行軍(&A)\tF6"}}), "ｳｨﾝﾄﾞｳ(&W)");

  // These four items survive every rebuild of the View popup. The large zoom item has to stay
  // first, as UpdateMenuPopup rebuilds the popup only when it finds that id at the top.
  HMENU view = BuildPopup({{kCmdZoomLarge, "大範囲表示(&L)"},
                           {kCmdZoomMiddle, "中範囲表示(&M)"},
                           {kCmdZoomSmall, "小範囲表示(&S)"},
                           {0, nullptr}});
  AppendPopup(view, BuildLayerPopup(kSearchLayerCommands), "索敵(&V)");
  AppendPopup(view, BuildLayerPopup(kTroopLayerCommands), "部隊(&T)");
  AppendMenuA(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(view, MF_STRING, kCmdHexGrid, "ヘックス枠(&F)");
  AppendMenuA(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(view, MF_STRING, kCmdTerrainLabels, "地形ﾗﾍﾞﾙ(&P)");
  AppendMenuA(view, MF_STRING, kCmdVictoryLabels, "勝敗条件ﾗﾍﾞﾙ(&V)");
  AppendPopup(bar, view, "表示(&V)");

  // UpdateGamePopup empties this popup before filling it by the state of the game, so a change to
  // an item here does not reach the menu the player opens.
  HMENU game = BuildPopup({{kCmdEndPhase, "行動ﾌｪｲｽﾞ終了(&E)"}, {kCmdEndTurn, "ﾀｰﾝ終了(&E)"}, {40031, "全補給(&S)"}});
  AppendPopup(game,
              BuildPopup({{kCmdAutoMarchSetup, "部隊選択(&T)"},
                          {40098, "移動設定(&M)"},
                          {40099, "設定終了(&E)"},
                          {0, nullptr},
                          {40100, "設定ｷｬﾝｾﾙ(&C)"}}),
              "自動行軍設定(&M)");
  AppendMenuA(game, MF_STRING, kCmdRunAutoMarch, "自動行軍実行(&A)");
  AppendMenuA(game, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(game, MF_STRING, kCmdResume, "再開(&R)");
  AppendMenuA(game, MF_STRING, kCmdStop, "停止(&P)");
  AppendMenuA(game, MF_STRING, kCmdChangePlayer, "ﾌﾟﾚｲﾔｰ変更(&C)");
  AppendMenuA(game, MF_STRING, kCmdDelegate, "行動ﾌｪｲｽﾞ委任(&P)");
  AppendMenuA(game, MF_STRING, kCmdUndelegate, "委任解除(&R)");
  AppendMenuA(game, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(game, MF_STRING, kCmdForceGreatVictory, "大勝利終了");
  AppendMenuA(game, MF_STRING, kCmdForceVictory, "勝利終了");
  AppendMenuA(game, MF_STRING, kCmdForceDraw, "引き分け終了");
  AppendMenuA(game, MF_STRING, kCmdForceDefeat, "敗北終了");
  AppendPopup(bar, game, "ｹﾞｰﾑ(&G)");

  AppendPopup(bar, BuildPopup({{kCmdWebPage, "Vendrel WEBﾍﾟｰｼﾞへ(&S)"}, {0, nullptr}, {kCmdAbout, "ﾊﾞｰｼﾞｮﾝ情報(&A)"}}),
              "ﾊﾞｰｼﾞｮﾝ情報(&A)");
  return bar;
}

// The F-key texts after the tabs in the menu are only display; this table is what makes the keys
// work. The numbers are those of the kCmd constants, e.g. F1 sends 40032, kCmdNextTroop. F12 sends
// 40069, kCmdQuickEnd, and not the end-phase or end-turn command whose items show F12. F10 is left
// out; Windows itself uses it to activate the menu bar.
void RegisterMainAccelerators() {
  constexpr BYTE kFlags = FVIRTKEY | FNOINVERT;
  static const ACCEL kTable[] = {
      {kFlags, VK_F1, 40032}, {kFlags, VK_F2, 40033},  {kFlags, VK_F3, 40004},  {kFlags, VK_F4, 40063},
      {kFlags, VK_F5, 40021}, {kFlags, VK_F6, 40104},  {kFlags, VK_F7, 40001},  {kFlags, VK_F8, 40108},
      {kFlags, VK_F9, 40067}, {kFlags, VK_F11, 40107}, {kFlags, VK_F12, 40069},
  };
  platform::RegisterAcceleratorResource(MAKEINTRESOURCEA(kMainAcceleratorTable), kTable,
                                        static_cast<int>(sizeof kTable / sizeof kTable[0]));
}
