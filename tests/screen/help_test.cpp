// The help: command 40059 opens the program folder's manual with the desktop's opener, and the manual names every
// menu item and every button of the troop command window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "platform/host_path.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/shell.h"
#include "platform/sjis.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "screen/troop_command_window.h"
#include "support/recording_opener.h"
#include "support/test_support.h"
#include "tests/support/screen_input.h"

namespace {

// A menu text as the player reads it: without its access key "(&X)" and its shortcut after the tab, in UTF-8.
std::string ShownText(const std::string& item) {
  std::string text = item.substr(0, item.find('\t'));
  if (const std::size_t key = text.find("(&"); key != std::string::npos) text.erase(key);
  return platform::SjisToUtf8(text);
}

// Every item of the menu and its popups, the popups' own titles included.
void CollectMenuTexts(HMENU menu, std::vector<std::string>& texts) {
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    char text[256] = {};
    if (GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION) > 0) {
      texts.push_back(ShownText(text));
    }
    if (HMENU popup = GetSubMenu(menu, position)) CollectMenuTexts(popup, texts);
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Help, TheManualNamesEveryMenuItemAndEveryCommandButton) {
  const std::string manual = ReadFile(std::string(HALVORAN_GAME_DIR) + "/help/index.html");
  ASSERT_FALSE(manual.empty()) << "help/index.html is shipped in the program folder";
  std::vector<std::string> names;
  HMENU menu = BuildMainMenu();
  CollectMenuTexts(menu, names);
  DestroyMenu(menu);
  ASSERT_GT(names.size(), 40u);
  for (const KWTCTroopCommandButton& button : kTroopCommandButtons) names.push_back(platform::SjisToUtf8(button.tip));
  for (const std::string& name : names) EXPECT_NE(manual.find(name), std::string::npos) << name;
}

TEST(Help, TheHelpCommandOpensTheProgramFoldersManualWithTheDesktopsOpener) {
  testing_support::BundledProgramFolder folder;
  KWTCGameHolder holder;
  holder.State().Init();
  SetGameData(holder.Game());
  auto* main = new NRXCMainWindow(holder.Game(), "TEST_HELP_MAIN_CNAME");
  ASSERT_TRUE(main->Create());
  {
    testing_support::RecordingOpener opener;
    opener.Install();
    SendMessageA(main->GetMainWindow(), WM_COMMAND, kCmdHelp, 0);
    platform::WaitForShellOpeners();
    EXPECT_EQ(opener.Opened(), platform::ProgramFolder() + "help/index.html\n");
  }
  main->Destroy();
  SetGameData(nullptr);
  screen_kit::DropMessages();
}

}  // namespace
