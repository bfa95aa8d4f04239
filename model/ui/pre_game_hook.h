// The screens a map game shows before it starts (map details, operation details, map set-up), behind one interface.
#pragma once

class KWTCGameData;

// Answers of the operation-details screen.
constexpr int kOperationDetailsGoOn = 0;        // on to the map set-up
constexpr int kOperationDetailsGameLoaded = 1;  // a saved game was loaded from the screen
constexpr int kOperationDetailsToTitle = 2;     // any other answer: back to the title

// Answer of the map set-up screen that starts the game.
constexpr int kMapSetupStart = 1;
// The set-up screen's mode before a new game.
constexpr int kMapSetupModeNewGame = 3;

// The pre-game screens as the game object runs them; the main screen puts its dialogs behind it.
// This class itself is the headless answer: nothing is shown and every screen answers "go on",
// so a loaded map starts at once.
class KWTCPreGameHook {
 public:
  virtual ~KWTCPreGameHook();

  // The map-details screen, shown once.
  virtual void ShowMapDetails(KWTCGameData& game);
  // The operation-details screen: kOperationDetails...; when a saved game was loaded, betweenMaps
  // tells whether the game was saved between two maps of a campaign.
  virtual int ShowOperationDetails(KWTCGameData& game, bool& betweenMaps);
  // The map set-up screen in the mode; kMapSetupStart starts the game.
  virtual int ShowMapSetup(KWTCGameData& game, int mode);
  // The user went back to the title; a running map game is to be abandoned.
  virtual void LeaveToTitle(KWTCGameData& game);
};

// The headless answers, used while the game object has no hook of its own.
KWTCPreGameHook& GetHeadlessPreGameHook();
