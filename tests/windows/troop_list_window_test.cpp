// The troop list window opened from its menu command: its rows of a small game, sorting by the headers,
// showing a troop on the map and in the panel, the details, the disband with its questions and refusals,
// the option strip toggled, docked and choosing the columns, and the country message.
#include "windows/troop_list_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/window_manager.h"
#include "screen/child_window_messages.h"
#include "screen/info_panel.h"
#include "screen/main_window_menu.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/popup_test_support.h"
#include "windows/troop_list_box.h"
#include "windows/troop_list_option_window.h"
#include "windows/troop_rename_dialog.h"

using small_game::StockWeapon;

namespace {

using screen_kit::PressAt;
using screen_kit::Pump;

// The main window with the troop details it was asked to run.
class ListMainWindow : public popup_testing::SoundMainWindow {
 public:
  using SoundMainWindow::SoundMainWindow;
  std::vector<std::pair<int, int>> details;
  bool realDetails = false;

 protected:
  void RunTroopInfoDialog(int country, int troop) override {
    details.emplace_back(country, troop);
    if (realDetails) NRXCMainWindow::RunTroopInfoDialog(country, troop);
  }
  // The end of the country's last troop ends its game: no notice runs a modal loop here.
  void ShowGameEndNotice(int /*kind*/, int /*country*/) override {}
  void ShowEventMessage(int /*kind*/, int /*first*/, int /*second*/) override {}
};

// Troop indices of country 0: three on the map, one still to appear; the limit makes six rows.
constexpr int kBravo = 0, kCharlie = 1, kWaiting = 2, kAlpha = 3;

class TroopListTest : public popup_testing::PopupTest {
 protected:
  TroopListTest() {
    KWTCTroopListWindow::ResetSortMemory();
    KWTCInfoPanelWindow::ResetState();
    small.TakePart({.country = 0, .participation = kCountryUserPlayed, .troopLimit = 6});
    small.AddWeapon(StockWeapon(1, 4).Type(2).Named("戦車"));
    small.AddWeapon(StockWeapon(2, 4).Type(1).Named("歩兵"));
    small.AddWeapon(StockWeapon(3, 4).Type(0).Named("砲兵"));
    Add(1, 3, 1, 3, "Bravo", 0);
    Add(2, 1, 2, 1, "Charlie", kTroopActed);
    const int waiting = Add(3, 0, 4, 2, "Delta", 0);
    small.TroopRecord(0, waiting).state = 232;
    small.TroopRecord(0, waiting).offMap = 3;
    Add(3, 2, 0, 5, "Alpha", 0);
    game().progress->currentCountry = 0;
    game().progress->phase = kActionPhase;
    game().SetPlayerCountry(0);
    game().options.troopListOption = -1;
  }
  ~TroopListTest() override { KWTCInfoPanelWindow::ResetState(); }

  int Add(int weapon, int column, int row, int number, const char* name, std::uint16_t flags) {
    const int index = small.AddTroop({.country = 0, .weapon = weapon, .column = column, .row = row, .flags = flags});
    KWTCTroopRecord& troop = small.TroopRecord(0, index);
    troop.troopNumber = static_cast<std::uint16_t>(number);
    std::strncpy(troop.name, name, sizeof troop.name - 1);
    return index;
  }

  // The main window and the list opened by its menu command, as the player opens it.
  void OpenList() {
    main = list = new ListMainWindow(&small.Game(), "TEST_TROOPLIST_MAINWINDOW_CNAME");
    ASSERT_TRUE(main->Create());
    SetWindowLongA(main->window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    MoveWindow(main->window, 0, 0, popup_testing::kMainWidth, popup_testing::kMainHeight, TRUE);
    ShowWindow(main->window, SW_SHOW);
    SendMessageA(main->window, WM_COMMAND, kCmdTroopList, 0);
    Pump();
    platform::headless::WaitIdle();
    window = FindWindowA(KWTC_TROOPLISTWINDOW_CNAME, nullptr);
    ASSERT_NE(window, nullptr);
    object = dynamic_cast<KWTCTroopListWindow*>(tqCWindow::FromHandle(window));
    ASSERT_NE(object, nullptr);
    option = FindWindowA(KWTC_TROOPLISTOPTIONWINDOW_CNAME, nullptr);
  }

  HWND Item(int id) const { return GetDlgItem(window, id); }
  HWND ListBox() const { return Item(KWTCTroopListWindow::kList); }
  std::string Text(HWND control) const {
    char text[64] = {};
    GetWindowTextA(control, text, sizeof text);
    return text;
  }
  // A click in the middle of a control of the window, through the display's input routing.
  void Click(HWND control) {
    RECT rect{};
    GetClientRect(control, &rect);
    PressAt(control, rect.right / 2, rect.bottom / 2);
    platform::headless::WaitIdle();
    Pump();
  }
  void ClickHeader(int key) { Click(Item(KWTCTroopListWindow::kFirstHeader + key)); }
  void ClickRow(int row) {
    PressAt(ListBox(), 100, row * kTroopListRowHeight + kTroopListRowHeight / 2);
    platform::headless::WaitIdle();
    Pump();
  }
  // Troop indices of the rows, top down.
  std::vector<int> Rows() const {
    std::vector<int> rows;
    const LRESULT count = SendMessageA(ListBox(), LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) rows.push_back(TroopIdIndex(object->GetList()->EntryAt(int(row))));
    return rows;
  }
  int RowOf(int troop) const {
    const std::vector<int> rows = Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row] == troop) return static_cast<int>(row);
    }
    return -1;
  }
  bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
  int OuterWidth(HWND handle) const {
    RECT rect{};
    GetWindowRect(handle, &rect);
    return rect.right - rect.left;
  }

  ListMainWindow* list = nullptr;
  HWND window = nullptr;
  HWND option = nullptr;
  KWTCTroopListWindow* object = nullptr;
};

TEST_F(TroopListTest, TheMenuCommandOpensTheListOfThePlayedCountryWithEverySlotAndTheCount) {
  OpenList();
  EXPECT_TRUE(IsWindowVisible(window));
  ASSERT_NE(option, nullptr);
  EXPECT_FALSE(IsWindowVisible(option));
  EXPECT_EQ(object->GetCountry(), 0);
  // Placed troops by number, then the troop still to appear and the free slots in slot order.
  EXPECT_EQ(Rows(), (std::vector<int>{kCharlie, kBravo, kAlpha, kWaiting, 4, 5}));
  EXPECT_EQ(Text(Item(KWTCTroopListWindow::kCount)), "部隊数   3/  6");
  // Nothing is selected: only the sort headers and the option button do anything.
  for (int id : {KWTCTroopListWindow::kDetails, KWTCTroopListWindow::kLocate, KWTCTroopListWindow::kRename,
                 KWTCTroopListWindow::kDisband}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  // The same command closes it and its strip; a right click on the list does too.
  SendMessageA(main->window, WM_COMMAND, kCmdTroopList, 0);
  Pump();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(option));
  SendMessageA(main->window, WM_COMMAND, kCmdTroopList, 0);
  Pump();
  window = FindWindowA(KWTC_TROOPLISTWINDOW_CNAME, nullptr);
  ASSERT_NE(window, nullptr);
  PressAt(ListBox(), 100, 10, VK_RBUTTON);
  platform::headless::WaitIdle();
  Pump();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindWindowA(KWTC_TROOPLISTOPTIONWINDOW_CNAME, nullptr), nullptr);
}

TEST_F(TroopListTest, HeadersSortByTheirColumnAndASecondClickReversesOnlyThePlacedTroops) {
  OpenList();
  struct Case {
    const char* name;
    std::vector<int> clicks;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {"weapon type", {1}, {kAlpha, kCharlie, kBravo, kWaiting, 4, 5}},
      {"weapon type reversed", {1, 1}, {kBravo, kCharlie, kAlpha, kWaiting, 4, 5}},
      {"a new header starts ascending", {1, 1, 3}, {kCharlie, kAlpha, kBravo, kWaiting, 4, 5}},
      {"state: the acted troop last", {2}, {kBravo, kAlpha, kCharlie, kWaiting, 4, 5}},
      {"troop name", {5}, {kAlpha, kBravo, kCharlie, kWaiting, 4, 5}},
      {"number reversed turns the whole list", {0, 0}, {5, 4, kWaiting, kAlpha, kBravo, kCharlie}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickHeader(9);  // fatigue, all equal: back to number order, ascending
    for (int key : c.clicks) ClickHeader(key);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(KWTCTroopListWindow::CurrentSortKey(), c.clicks.back());
  }
  // The key and the direction outlive the window.
  SendMessageA(main->window, WM_COMMAND, kCmdTroopList, 0);
  SendMessageA(main->window, WM_COMMAND, kCmdTroopList, 0);
  Pump();
  window = FindWindowA(KWTC_TROOPLISTWINDOW_CNAME, nullptr);
  object = dynamic_cast<KWTCTroopListWindow*>(tqCWindow::FromHandle(window));
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsReversed());
  EXPECT_EQ(Rows(), cases.back().rows);
}

TEST_F(TroopListTest, ARowShowsItsTroopOnTheMapAndInThePanelAndOpensItsDetails) {
  OpenList();
  main->CreateInfoPanel();
  ClickRow(RowOf(kAlpha));
  EXPECT_TRUE(Enabled(KWTCTroopListWindow::kLocate));
  EXPECT_TRUE(Enabled(KWTCTroopListWindow::kDetails));
  Click(Item(KWTCTroopListWindow::kLocate));
  int country = -1, troop = -1;
  main->GetSelectedTroop(country, troop);
  EXPECT_EQ(country, 0);
  EXPECT_EQ(troop, kAlpha);

  Click(Item(KWTCTroopListWindow::kDetails));
  EXPECT_EQ(list->details, (std::vector<std::pair<int, int>>{{0, kAlpha}}));

  // The main window's troop detail dialog runs modally over it.
  list->realDetails = true;
  const auto run = screen_kit::RunCommand(window, KWTCTroopListWindow::kDetails,
                                          [](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); });
  EXPECT_TRUE(run.shown);
  EXPECT_FALSE(run.forced);
  list->realDetails = false;
  list->details.pop_back();

  // A troop that has not appeared yet is neither shown nor opened.
  ClickRow(RowOf(kWaiting));
  EXPECT_FALSE(Enabled(KWTCTroopListWindow::kLocate));
  SendMessageA(window, WM_COMMAND, KWTCTroopListWindow::kDetails, 0);
  EXPECT_EQ(list->details.size(), 1u);
}

TEST_F(TroopListTest, DisbandAsksTheRightQuestionAndRefusesWhileAnOrderIsEntered) {
  game().waitingForUser = 1;
  small.TroopRecord(0, kBravo).keyTroopBits = 0x01;
  OpenList();
  struct Case {
    const char* name;
    int troop;
    bool orderEntry;
    int answer;
    const char* text;
    const char* caption;
    bool gone;
  };
  const std::vector<Case> cases = {
      {"a key troop, answered no", kBravo, false, IDNO,
       "部隊を解散します。\n勝敗条件が設定されていますがよろしいですか？", "解散確認", false},
      {"another troop acting", kBravo, true, IDOK, "部隊行動処理中は、部隊表から解散を行うことはできません。", "注意",
       false},
      {"this troop acting", kAlpha, true, IDOK, "行動中の部隊は、部隊表から解散を行うことはできません。", "注意",
       false},
      {"a plain troop, answered yes", kAlpha, false, IDYES, "部隊を解散します。\nよろしいですか？", "解散確認", true},
  };
  platform::TakeShownMessageBoxes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game().orderEntry = c.orderEntry ? 1 : 0;
    game().actingCountry = 0;
    game().actingTroop = kAlpha;
    ClickRow(RowOf(c.troop));
    ASSERT_TRUE(Enabled(KWTCTroopListWindow::kDisband));
    platform::ScriptMessageBoxAnswers({c.answer});
    Click(Item(KWTCTroopListWindow::kDisband));
    const auto boxes = platform::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(small.TroopRecord(0, c.troop).IsOnMap(), !c.gone);
  }
  // The acted troop cannot be disbanded, and nothing can when the phase is not the user's to play.
  ClickRow(RowOf(kCharlie));
  EXPECT_FALSE(Enabled(KWTCTroopListWindow::kDisband));
  game().waitingForUser = 0;
  ClickRow(RowOf(kBravo));
  EXPECT_FALSE(Enabled(KWTCTroopListWindow::kDisband));
  EXPECT_FALSE(Enabled(KWTCTroopListWindow::kRename));
  SendMessageA(window, WM_COMMAND, KWTCTroopListWindow::kDisband, 0);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST_F(TroopListTest, TheLastTroopIsDisbandedOnlyAfterItsOwnQuestion) {
  game().waitingForUser = 1;
  for (int troop : {kBravo, kCharlie, kWaiting}) small.TroopRecord(0, troop) = KWTCTroopRecord{};
  OpenList();
  ClickRow(RowOf(kAlpha));
  platform::TakeShownMessageBoxes();
  platform::ScriptMessageBoxAnswers({IDYES});
  Click(Item(KWTCTroopListWindow::kDisband));
  const auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "部隊を解散します。\n最後の部隊ですがよろしいですか？");
  EXPECT_FALSE(small.TroopRecord(0, kAlpha).IsOnMap());
  EXPECT_FALSE(Enabled(KWTCTroopListWindow::kDisband));
}

TEST_F(TroopListTest, TheOptionButtonTogglesTheDockedStripWhoseBoxesChooseTheColumns) {
  OpenList();
  HWND toggle = Item(KWTCTroopListWindow::kOption);
  Click(toggle);
  EXPECT_TRUE(IsWindowVisible(option));
  EXPECT_EQ(Text(toggle), "<<");
  RECT outer{}, strip{};
  POINT clientTop{0, 0};
  GetWindowRect(window, &outer);
  GetWindowRect(option, &strip);
  ClientToScreen(window, &clientTop);
  EXPECT_EQ(strip.left, outer.right);
  EXPECT_EQ(strip.top, clientTop.y);

  // The weapon name column off: the window narrows by its width and the columns after it move left.
  const int wide = OuterWidth(window);
  HWND weaponName = GetDlgItem(option, KWTCTroopListOptionWindow::kFirstBox + 4);
  EXPECT_EQ(SendMessageA(weaponName, BM_GETCHECK, 0, 0), BST_CHECKED);
  Click(weaponName);
  platform::headless::WaitIdle();
  Pump();
  EXPECT_EQ(game().options.troopListOption, ~(1 << 4));
  EXPECT_EQ(OuterWidth(window), wide - kTroopListColumns[4].width);
  EXPECT_FALSE(IsWindowVisible(Item(KWTCTroopListWindow::kFirstHeader + 4)));
  RECT name{};
  GetWindowRect(Item(KWTCTroopListWindow::kFirstHeader + 5), &name);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  EXPECT_EQ(name.left - origin.x, 36 + 36 + 56 + 64);
  // The strip follows the narrower window.
  GetWindowRect(window, &outer);
  GetWindowRect(option, &strip);
  EXPECT_EQ(strip.left, outer.right);

  // With no column at all the window keeps its smallest width.
  game().options.troopListOption = 0;
  PostMessageA(window, WM_USER + 108, 0, 0);
  Pump();
  EXPECT_EQ(OuterWidth(window), wide - kTroopListAllColumnsWidth + KWTCTroopListWindow::kMinimumWidth);

  Click(toggle);
  EXPECT_FALSE(IsWindowVisible(option));
  EXPECT_EQ(Text(toggle), ">>");
}

TEST_F(TroopListTest, TheCountryResetAndButtonMessagesChangeTheListAndNoCountryLeavesItEmpty) {
  OpenList();
  main->PostTroopListCountry(-1);
  Pump();
  EXPECT_EQ(object->GetCountry(), -1);
  EXPECT_EQ(SendMessageA(ListBox(), LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Text(Item(KWTCTroopListWindow::kCount)), "部隊数");
  // No country: the headers sort nothing and nothing happens.
  ClickHeader(1);
  EXPECT_EQ(KWTCTroopListWindow::CurrentSortKey(), 1);
  EXPECT_EQ(SendMessageA(ListBox(), LB_GETCOUNT, 0, 0), 0);

  main->PostTroopListCountry(0);
  Pump();
  EXPECT_EQ(object->GetCountry(), 0);
  EXPECT_EQ(Rows(), (std::vector<int>{kAlpha, kCharlie, kBravo, kWaiting, 4, 5}));
  // The refresh rewrites the count after a change of the troops.
  small.TroopRecord(0, kBravo) = KWTCTroopRecord{};
  PostMessageA(window, child_messages::KWTM_ChildRefresh, 0, 0);
  Pump();
  EXPECT_EQ(Text(Item(KWTCTroopListWindow::kCount)), "部隊数   2/  6");

  // The start of a game shows the country whose turn it is only when the user plays it.
  game().progress->currentCountry = 1;
  PostMessageA(window, child_messages::KWTM_ChildReset, 0, 0);
  Pump();
  EXPECT_EQ(object->GetCountry(), -1);
  game().progress->currentCountry = 0;
  PostMessageA(window, child_messages::KWTM_ChildReset, 0, 0);
  Pump();
  EXPECT_EQ(object->GetCountry(), 0);

  // The buttons follow the user's phase when the main window says so. The window kept the height of no
  // rows, so the row is chosen as the list box reports a choice.
  SendMessageA(ListBox(), LB_SETCURSEL, static_cast<WPARAM>(RowOf(kAlpha)), 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(KWTCTroopListWindow::kList, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(ListBox()));
  EXPECT_TRUE(Enabled(KWTCTroopListWindow::kLocate));
  EXPECT_FALSE(Enabled(KWTCTroopListWindow::kRename));
  game().waitingForUser = 1;
  main->PostRefreshAll();
  Pump();
  EXPECT_TRUE(Enabled(KWTCTroopListWindow::kRename));
  EXPECT_TRUE(Enabled(KWTCTroopListWindow::kDisband));
}

TEST_F(TroopListTest, RenameTakesTheTrimmedNameAndRefusesBlanks) {
  game().waitingForUser = 1;
  OpenList();
  ClickRow(RowOf(kAlpha));
  ASSERT_TRUE(Enabled(KWTCTroopListWindow::kRename));
  platform::TakeShownMessageBoxes();
  std::vector<platform::ShownMessageBox> refusals;
  const auto accepted = screen_kit::RunCommand(window, KWTCTroopListWindow::kRename, [&](HWND dialog) {
    HWND name = GetDlgItem(dialog, KWTCTroopRenameDialog::kName);
    EXPECT_EQ(Text(name), "Alpha");
    SetWindowTextA(name, " 　 ");
    SendMessageA(dialog, WM_COMMAND, KWTCTroopRenameDialog::kAccept, 0);
    refusals = platform::TakeShownMessageBoxes();
    EXPECT_TRUE(IsWindow(dialog));
    SetWindowTextA(name, "第一部隊　 ");
    SendMessageA(dialog, WM_COMMAND, KWTCTroopRenameDialog::kAccept, 0);
  });
  EXPECT_TRUE(accepted.shown);
  EXPECT_FALSE(accepted.forced);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].text, "部隊名が空白です。\n部隊名を入力してください。");
  EXPECT_STREQ(small.TroopRecord(0, kAlpha).name, "第一部隊");

  // A name longer than the record is cut before a character, never inside one.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "名";
  screen_kit::RunCommand(window, KWTCTroopListWindow::kRename, [&](HWND dialog) {
    SetWindowTextA(GetDlgItem(dialog, KWTCTroopRenameDialog::kName), ("a" + wide).c_str());
    SendMessageA(dialog, WM_COMMAND, KWTCTroopRenameDialog::kAccept, 0);
  });
  EXPECT_EQ(std::string(small.TroopRecord(0, kAlpha).name), "a" + wide.substr(0, 32));
  std::strcpy(small.TroopRecord(0, kAlpha).name, "第一部隊");

  // Refused, closed or right-clicked, the name stays.
  for (const char* way : {"reject", "close", "right button"}) {
    SCOPED_TRACE(way);
    screen_kit::RunCommand(window, KWTCTroopListWindow::kRename, [&](HWND dialog) {
      SetWindowTextA(GetDlgItem(dialog, KWTCTroopRenameDialog::kName), "other");
      if (std::string(way) == "reject") SendMessageA(dialog, WM_COMMAND, KWTCTroopRenameDialog::kReject, 0);
      if (std::string(way) == "close") SendMessageA(dialog, WM_CLOSE, 0, 0);
      if (std::string(way) == "right button") SendMessageA(dialog, WM_RBUTTONDOWN, 0, 0);
    });
    EXPECT_STREQ(small.TroopRecord(0, kAlpha).name, "第一部隊");
  }
}

TEST_F(TroopListTest, ANumberClickOffersTheFreeNumbersWithTheTroopsOwnAndAppliesTheChoice) {
  game().waitingForUser = 1;
  OpenList();
  HWND box = GetDlgItem(ListBox(), KWTCTroopListWindow::kRenumber);
  ASSERT_NE(box, nullptr);
  auto items = [box] {
    std::vector<int> numbers;
    const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) numbers.push_back(int(SendMessageA(box, CB_GETITEMDATA, WPARAM(i), 0)));
    return numbers;
  };
  auto closeUp = [&] {
    SendMessageA(ListBox(), WM_COMMAND, MAKEWPARAM(KWTCTroopListWindow::kRenumber, CBN_CLOSEUP),
                 reinterpret_cast<LPARAM>(box));
    Pump();
  };
  // Numbers in use: 1, 2, 3 and 5 of six; the troop's own 5 goes before the first free number above it.
  PressAt(ListBox(), 10, RowOf(kAlpha) * kTroopListRowHeight + 10);
  Pump();
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_EQ(items(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 1);
  SendMessageA(box, CB_SETCURSEL, 2, 0);
  closeUp();
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_EQ(small.TroopRecord(0, kAlpha).troopNumber, 6);

  // A number above every free one is left out and nothing is selected: closing keeps the number.
  small.TroopRecord(0, kBravo).troopNumber = 9;
  PressAt(ListBox(), 10, RowOf(kBravo) * kTroopListRowHeight + 10);
  Pump();
  EXPECT_EQ(items(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), CB_ERR);
  closeUp();
  EXPECT_EQ(small.TroopRecord(0, kBravo).troopNumber, 9);

  // Away from the number column, or a refresh: no box, or the box closed without its choice.
  ClickRow(RowOf(kCharlie));
  EXPECT_FALSE(IsWindowVisible(box));
  PressAt(ListBox(), 10, RowOf(kBravo) * kTroopListRowHeight + 10);
  Pump();
  ASSERT_TRUE(IsWindowVisible(box));
  SendMessageA(box, CB_SETCURSEL, 0, 0);
  PostMessageA(window, child_messages::KWTM_ChildRefresh, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(box));
  closeUp();
  EXPECT_EQ(small.TroopRecord(0, kBravo).troopNumber, 9);
}

TEST_F(TroopListTest, TheHeightKeepsToWholeRowsBetweenNoRowAndEveryRow) {
  OpenList();
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const int frame = (outer.bottom - outer.top) - client.bottom;
  MINMAXINFO limits{};
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.y, frame + 40);
  EXPECT_EQ(limits.ptMaxTrackSize.y, frame + 40 + 6 * kTroopListRowHeight);
  EXPECT_EQ(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
  struct Case {
    WPARAM edge;
    int height;
    int top, bottom;
  };
  constexpr WPARAM kBottom = 6, kTop = 3;
  for (const Case& c : std::vector<Case>{{kBottom, frame + 40 + 59, 100, 100 + frame + 40 + 40},
                                         {kBottom, frame + 20, 100, 100 + frame + 40},
                                         {kTop, frame + 40 + 61, 101, 100 + frame + 40 + 61}}) {
    RECT rect{0, 100, 300, 100 + c.height};
    SendMessageA(window, WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.top, c.top) << c.height;
    EXPECT_EQ(rect.bottom, c.bottom) << c.height;
  }
}

TEST_F(TroopListTest, TheRowsLookAsStored) {
  small.TroopRecord(0, kBravo).fuel = 20;
  small.TroopRecord(0, kBravo).fatigue = 30;
  OpenList();
  ClickRow(RowOf(kAlpha));
  platform::headless::WaitIdle();
  window_testing::ExpectStoredScreenshot(window, "troop_list_window");
}

}  // namespace
