// The main window's menu bar (menu 102), its command numbers and accelerator table 130.
#pragma once

#include "platform/menu.h"

constexpr int kMainMenuId = 102;
constexpr int kMainAcceleratorTable = 130;

// Commands of the menu bar and the accelerators.
constexpr UINT kCmdTroopList = 40001;
constexpr UINT kCmdWeaponList = 40002;
constexpr UINT kCmdTerrainInfo = 40003;
constexpr UINT kCmdCountryInfo = 40004;
constexpr UINT kCmdCondition = 40005;
constexpr UINT kCmdQuit = 40008;
constexpr UINT kCmdZoomMiddle = 40009;
constexpr UINT kCmdHexGrid = 40010;
constexpr UINT kCmdZoomLarge = 40011;
constexpr UINT kCmdSave = 40013;
constexpr UINT kCmdSaveAs = 40014;
constexpr UINT kCmdOptions = 40015;
constexpr UINT kCmdEndPhase = 40018;
constexpr UINT kCmdEndTurn = 40019;
constexpr UINT kCmdTool = 40021;
constexpr UINT kCmdCycleLabels = 40022;
constexpr UINT kCmdLayerPlaceholder = 40023;
constexpr UINT kCmdNextTroop = 40032;
constexpr UINT kCmdNextBuilding = 40033;
constexpr UINT kCmdResume = 40042;
constexpr UINT kCmdChangePlayer = 40043;
constexpr UINT kCmdAbout = 40045;
constexpr UINT kCmdReturnToTitle = 40049;
constexpr UINT kCmdTerrainMove = 40055;
constexpr UINT kCmdStop = 40056;
constexpr UINT kCmdHelp = 40059;
constexpr UINT kCmdTransportTerrain = 40060;
constexpr UINT kCmdOperationDetails = 40061;
constexpr UINT kCmdDelegate = 40063;
constexpr UINT kCmdUndelegate = 40064;
constexpr UINT kCmdWebPage = 40065;
constexpr UINT kCmdTerrainAvoid = 40066;
constexpr UINT kCmdCycleZoom = 40067;
constexpr UINT kCmdQuickEnd = 40069;
constexpr UINT kCmdTerrainLabels = 40070;
constexpr UINT kCmdVictoryLabels = 40071;
constexpr UINT kCmdRunAutoMarch = 40074;
constexpr UINT kCmdAutoMarchSetup = 40097;
constexpr UINT kCmdResults = 40101;
constexpr UINT kCmdAutoMarchWindow = 40104;
constexpr UINT kCmdZoomSmall = 40105;
constexpr UINT kCmdLabelMode = 40107;
constexpr UINT kCmdTroopDetails = 40108;
constexpr UINT kCmdForceGreatVictory = 40114;
constexpr UINT kCmdForceVictory = 40115;
constexpr UINT kCmdForceDraw = 40116;
constexpr UINT kCmdForceDefeat = 40117;
constexpr UINT kCmdGenerals = 40118;
constexpr UINT kCmdAnalysisFirst = 41000;
constexpr UINT kCmdAnalysisLast = 41026;

// The layer popups' commands in layer order 0-5.
inline constexpr UINT kSearchLayerCommands[6] = {40112, 40026, 40027, 40028, 40029, 40030};
inline constexpr UINT kTroopLayerCommands[6] = {40113, 40050, 40051, 40052, 40053, 40054};

// Positions of the popups in the menu bar.
constexpr int kMenuFile = 0;
constexpr int kMenuInfo = 1;
constexpr int kMenuSearch = 2;
constexpr int kMenuWindow = 3;
constexpr int kMenuView = 4;
constexpr int kMenuGame = 5;
constexpr int kMenuVersion = 6;

// Builds menu 102 with its first contents (the Game popup and the View popup from its fourth item on
// are rebuilt each time they open).
HMENU BuildMainMenu();
// Registers accelerator table 130 (F1-F12 without modifiers) as a resource of the program.
void RegisterMainAccelerators();
// Whether a page of the maker's web site can be opened (the 40065 item checks it first).
bool ProbeInternetConnection();
