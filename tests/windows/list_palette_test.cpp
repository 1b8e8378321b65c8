// The list palette: where it opens and how it closes, its two button forms, lines and their hit
// test, the highlight, picks on press or release with the held press repeating on the main loop's
// ticks, scrolling, the page switch, and how the province map marks its lines and answers clicks.

#include "windows/list_palette.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/format_sjis.h"
#include "platform/qt/window_host.h"
#include "platform/scroll_bar.h"
#include "support/game_app.h"
#include "support/grabbed_picture.h"
#include "support/line_colours.h"
#include "support/list_pictures.h"
#include "support/tiny_world.h"
#include "ui/palette_places.h"
#include "windows/list_rows.h"
#include "windows/province_map_palette.h"

namespace {

// The high bit of a row's state marks the row as picked. The low seven bits are its class: Show
// uses the class to choose a colour, and Pick accepts only class 0.
constexpr uint8_t Picked = 0x80;

// A list of generals as a command would show it: each line an entry of the table from the top,
// picks of pickable entries (class 0) accepted and marked, every hook call noted.
template <class Base>
class Rows : public Base {
 public:
  // Each hook call is recorded in order, as "L5", "R5", "decide", "page", "castle 2" and so on.
  // The tests compare this whole sequence, so a hook that fires twice or out of order fails them.
  std::vector<std::string> calls;

  // Returns what Pick returns: 0 accepts the pick and 1 refuses it. The repeat test expects a
  // refused press to start no repeat countdown.
  int32_t OnRowLeft(int32_t entry) override { return Pick("L", entry); }
  int32_t OnRowRight(int32_t entry) override { return Pick("R", entry); }
  void OnDecide() override { calls.push_back("decide"); }
  void OnCancel() override { calls.push_back("cancel"); }
  void OnFinish() override { calls.push_back("finish"); }
  void OnMapCastle(int32_t castle) override { calls.push_back("castle " + std::to_string(castle)); }
  // Toggling listPage between 0 and 1 before redrawing means a second click brings back the first
  // columns, as ThePageSwitchShowsTheOtherColumns checks.
  void OnPageSwitch() override {
    calls.push_back("page");
    Game.listPage ^= 1;
    Show();
  }
  // The palette has already moved Game.listTop when this hook runs, so redrawing makes the lines
  // start at the new top. After the bar steps, a top of 3 puts entry 4 (" 4") on the first line.
  void OnScroll() override {
    calls.push_back("scroll");
    Show();
  }
  // Each visible line shows the table entry at listTop plus the line's index. An entry past the
  // table, or one holding NoListEntry, gets an empty white line (type 7), so leftover text from an
  // earlier top is cleared.
  void Show() {
    for (int i = 0; i < ListClient::LineCount; ++i) {
      const unsigned entry = Game.listTop + i;
      // The index falls back to 0 when the entry is past the table, so the reference never reads
      // outside listRows. The check just below then blanks that line anyway.
      const ListRow& row = Game.listRows[entry < ListRowCount ? entry : 0];
      if (entry >= ListRowCount || row.id == NoListEntry) {
        this->Item(i, "", 7);
        continue;
      }
      char text[FormatSjisCap];
      const GeneralRecord& g = Generals[row.id];
      // Page 0 shows military, intellect and soldiers times ten; page 1 shows age and loyalty. For
      // the first general the page 0 numbers are entry 1, military 40, intellect 90 and 500
      // soldiers.
      if (Game.listPage == 0)
        FormatSjis(text, "%2u %-12s武%3d 知%3d兵%5d", entry + 1, g.name, g.military, g.intellect, g.soldiers * 10);
      else
        FormatSjis(text, "%2u %-12s年齢%3d 忠誠%3d", entry + 1, g.name, g.age, g.loyalty);
      // A picked row always takes rowColours[7]; any other row takes the colour of its class. With
      // the fixture's table, class 0 maps to 7 (white), classes 1 and 2 map to 6 (yellow), and a
      // picked row maps to 2 (red).
      const int colour = (row.state & Picked) ? Game.rowColours[7] : Game.rowColours[row.state & 0x7F];
      this->Item(i, text, colour);
    }
  }

 private:
  // Records the button letter and the entry before deciding. A row with a nonzero class is refused
  // with 1 and left unchanged. An accepted row has its mark toggled, so a second accepted pick on
  // the same row unmarks it.
  int32_t Pick(const char* button, int32_t entry) {
    calls.push_back(button + std::to_string(entry));
    ListRow& row = Game.listRows[entry];
    if ((row.state & 0x7F) != 0) return 1;
    row.state ^= Picked;
    Show();
    return 0;
  }
};
using PlainRows = Rows<ListClient>;
using CommandRows = Rows<CommandListClient>;

// Stands in for the main script's input step: the game object's hold on every 100 ms tick.
class InputStep : public TWindow {
 public:
  // Timer 1 fires every 100 ms and calls HoldForCommands, so each Ticks() step in the repeat tests
  // reaches the palette through the game object. The destructor kills the timer, so no tick
  // reaches the game through a step that has gone out of scope.
  explicit InputStep(TGxMDIClient& game) : TWindow(nullptr), game_(game) { SetTimer(1, 100); }
  ~InputStep() override { KillTimer(1); }
  void EvTimer(unsigned) override { game_.HoldForCommands(); }

 private:
  // This holds only a reference, so the game object must outlive the step. The tests create the
  // step inside a scope where Client() stays alive.
  TGxMDIClient& game_;
};

const char* const Names[] = {"柴田  勝家", "丹羽  長秀", "前田  利家", "佐々  成政", "森    可成",
                             "滝川  一益", "池田  恒興", "佐久間信盛", "蜂須賀正勝", "村井  貞勝",
                             "金森  長近", "河尻  秀隆", "坂井  政尚", "簗田  政綱"};
// NameCount follows the size of the array, so FillRows(NameCount) and the loop over the generals
// cover exactly the fourteen names.
constexpr int NameCount = static_cast<int>(std::size(Names));
// Row i of a filled table names general FirstGeneral + i. In the map-click test, ids 30 to 33 are
// therefore the corps 64 generals and ids from 34 on are the corps 66 generals.
constexpr uint16_t FirstGeneral = 30;

class ListPaletteTest : public GameAppTest {
 protected:
  // The frame is built and shown before the world is set up, so opening a list can place itself
  // beside the frame and open the province map.
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Client().Sequencer().Hold();  // no main step runs: the test is the player's input step
    Game.playerHouse = 1;
    Game.curProvince = 0;
    // Every marker is cleared to NoCastle first, so only castles 2 and 3 can be hit on the map.
    // Their coordinates are stored divided by 8, and the highlight test expects the marker back at
    // 48,64 and 200,120.
    for (CastleMarker& marker : ProvinceMap.markers) marker = {NoCastle, 0, 0};
    ProvinceMap.markers[0] = {2, 48 / 8, 64 / 8};
    ProvinceMap.markers[1] = {3, 200 / 8, 120 / 8};
    // The first four generals serve in corps 64 at castle 2, the others in corps 66 at castle 3.
    Corps[66].castle = 3;
    // The stats rise or fall by a fixed step per general, so every line's text differs. For
    // example, general 13 gets military 92, intellect 51 and soldiers 375.
    for (int i = 0; i < NameCount; ++i) {
      GeneralRecord& g = Generals[FirstGeneral + i];
      std::strncpy(g.name, Names[i], sizeof g.name - 1);
      g.military = static_cast<uint8_t>(40 + 4 * i);
      g.intellect = static_cast<uint8_t>(90 - 3 * i);
      g.soldiers = static_cast<uint16_t>(50 + 25 * i);
      g.age = static_cast<uint8_t>(20 + i);
      g.loyalty = static_cast<uint8_t>(60 + i);
      g.corps = i < 4 ? 64 : 66;
    }
    // Index by row class, with index 7 used for picked rows: class 0 shows white, classes 1 and 2
    // yellow, and picked rows red.
    const uint8_t colours[8] = {7, 6, 6, 7, 7, 7, 7, 2};
    std::memcpy(Game.rowColours, colours, sizeof colours);
    FillRows(NameCount);
    // hoverRow is static and shared by every list, so a value left by an earlier test would decide
    // which line counts as highlighted. It is reset to -1 here.
    ListClient::hoverRow = -1;
  }
  void TearDown() override {
    // Many tests end with a list still open, so its palette is deleted here. The rows client is
    // never deleted by the tests; it goes with the palette.
    if (Ui.openFlags[OpenFlag::CommandList]) delete Client().listPalette;
  }

  // Entries 0..count-1 name the generals from FirstGeneral on; the rest of the table is empty.
  static void FillRows(int count) {
    // Every row is cleared to NoListEntry and listTop is set back to 0, so refilling also starts
    // the list from its top.
    for (ListRow& row : Game.listRows) row = {NoListEntry, 0, 0, 0, 0, 0};
    for (int i = 0; i < count; ++i) Game.listRows[i] = {static_cast<uint16_t>(FirstGeneral + i), 0, 0, 0, 0, 0};
    Game.listTop = 0;
  }

  // Opens a list as the command factory does: palette held by the game object, window created,
  // then the count and the lines.
  template <class RowsClient = PlainRows>
  RowsClient& Open(bool closeOnly = true, int count = NameCount, uint8_t autoRepeat = 0) {
    // The client is created with new and handed to the palette below. After that, only the palette
    // is ever deleted.
    auto* rows = new RowsClient;
    // The button form is chosen when the window is created, so close-only must be set before
    // Create, as TheTwoButtonForms also does with the caption.
    rows->SetCloseOnly(closeOnly);
    // A nonzero autoRepeat makes a press pick at once and repeat on ticks. Zero makes picks happen
    // on release.
    rows->autoRepeat = autoRepeat;
    // The palette is stored where the command factory keeps it. Closing it sets the pointer back
    // to nullptr after the next loop pass.
    Client().listPalette = new ListPalette(&Client(), "［軍備：武将一覧］", rows);
    Client().listPalette->Create();
    // The count is set only after the window exists, because it sets the scroll bar's range. A
    // count of 0 gives a range of 0 to 0.
    rows->SetCount(count);
    rows->SetHeader("番 名前        武力 知力  兵数");
    rows->Show();
    return *rows;
  }
  ListClient& List() const { return Client().listPalette->Client(); }
  SenClient& Map() const { return Client().senPalette->Client(); }

  // A mouse message as the player's mouse sends it to the list window.
  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const TPoint& at) {
    // sendEvent delivers the event synchronously to the list's surface widget. The palette's
    // handlers have therefore run by the time Press, Release or Hover returns.
    QWidget* surface = List().Host()->Surface();
    const QPointF local(at.x, at.y);
    QMouseEvent event(type, local, surface->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
  }
  // The pressed button is also passed as the held button, as a real press reports it.
  void Press(int line, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, button, button, OnLine(line));
  }
  void Release(int line, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, OnLine(line));
  }
  // This move holds no buttons. Only such a move changes the highlight; a move with a button held
  // leaves it alone.
  void Hover(int line) { Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, OnLine(line)); }
  // Line -1 is a point of the window beside the lines.
  static TPoint OnLine(int line) { return line == -1 ? TPoint(150, 10) : TPoint(100, 30 + 20 * line); }
};

// Opening with no map open also opens the province map and sets ownsMap. The palette's top left is
// the parent's window corner plus PalettePlace::CommandList, and the same point is recorded in
// palettePos.
TEST_F(ListPaletteTest, OpensBesideTheMapItOpenedAndClosesBoth) {
  Open();
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  const TRect parent = Client().GetWindowRect();
  const TPoint at(parent.left + PalettePlace::CommandList.x, parent.top + PalettePlace::CommandList.y);
  EXPECT_EQ(Client().listPalette->GetWindowRect().TopLeft(), at);
  EXPECT_EQ(TPoint(Ui.palettePos[PaletteSlot::CommandList].x, Ui.palettePos[PaletteSlot::CommandList].y), at);
  EXPECT_EQ(List().GetClientRect().Size(), TSize(304, 276));
  ASSERT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 1);
  EXPECT_EQ(Client().listPalette->ownsMap, 1);

  // The close takes effect only after one pass of the main loop, so the flags and pointers are
  // checked after OneLoopPass.
  List().finishButton->Click();
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0);
  EXPECT_EQ(Client().listPalette, nullptr);
  EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 0) << "the map the list opened goes with it";
  EXPECT_EQ(Client().senPalette, nullptr);
}

// With a map opened beforehand, ownsMap stays 0 and closing the list keeps the same map. Its mark
// mode returns to CastleInfo and its marker is cleared to -1.
TEST_F(ListPaletteTest, AMapOpenBeforeStaysAndShowsCastlesAgain) {
  Client().OpenProvinceMap();
  SenPalette* map = Client().senPalette;
  Open();
  EXPECT_EQ(Client().listPalette->ownsMap, 0);
  EXPECT_EQ(Client().senPalette, map);
  List().SetMapMode(ListKind::Generals);
  Hover(0);
  ASSERT_NE(Map().markerX, -1);
  List().finishButton->Click();
  OneLoopPass();
  ASSERT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 1);
  EXPECT_EQ(Client().senPalette, map);
  EXPECT_EQ(Map().markMode, MarkMode::CastleInfo);
  EXPECT_EQ(Map().markerX, -1);
}

// Each way of closing calls at most one hook: 決定 calls decide, 中止 cancel, 終了 finish, and the close
// box none. commandBusy and cmdTitle are cleared only on the loop pass that removes the list.
TEST_F(ListPaletteTest, ClosingACommandsListInAnyWayEndsTheCommand) {
  struct Case {
    const char* way;
    bool closeOnly;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"決定", false, {"decide"}},
      {"中止", false, {"cancel"}},
      {"終了", true, {"finish"}},
      {"the close box", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    Ui.commandBusy = 1;
    std::strcpy(Game.cmdTitle, "［軍備：俸禄加増］");
    CommandRows& rows = Open<CommandRows>(c.closeOnly);
    const std::string way = c.way;
    if (way == "決定") rows.decideButton->Click();
    if (way == "中止") rows.cancelButton->Click();
    if (way == "終了") rows.finishButton->Click();
    if (way == "the close box") Client().listPalette->CloseWindow(IDCANCEL);
    // The hook calls are copied before the loop pass, because the pass deletes the client with its
    // palette.
    const std::vector<std::string> calls = rows.calls;  // the client is gone after the loop pass
    EXPECT_EQ(Ui.commandBusy, 1) << "the command ends with the list, not before";
    OneLoopPass();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0);
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_STREQ(Game.cmdTitle, "");
  }
}

// With closeOnly false, 決定 and 中止 are shown; with it true, only the finish button is shown,
// captioned 終了 unless finishCaption was set before Create. The page button is shown in both forms.
TEST_F(ListPaletteTest, TheTwoButtonForms) {
  struct Case {
    bool closeOnly;
    const char* caption;
    bool decide, cancel, finish;
  };
  const Case cases[] = {
      {false, nullptr, true, true, false},
      {true, nullptr, false, false, true},
      {true, "閉じる", false, false, true},  // a second-level list's caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption ? c.caption : c.closeOnly ? "close only" : "decide and cancel");
    auto* rows = new PlainRows;
    rows->SetCloseOnly(c.closeOnly);
    if (c.caption) std::strcpy(rows->finishCaption, c.caption);
    Client().listPalette = new ListPalette(&Client(), "一覧", rows);
    Client().listPalette->Create();
    EXPECT_EQ(rows->decideButton->IsWindowVisible(), c.decide);
    EXPECT_EQ(rows->cancelButton->IsWindowVisible(), c.cancel);
    EXPECT_EQ(rows->finishButton->IsWindowVisible(), c.finish);
    EXPECT_TRUE(rows->pageButton->IsWindowVisible());
    if (c.finish) {
      EXPECT_EQ(rows->finishButton->Title(), c.caption ? c.caption : "終了");
    }
    delete Client().listPalette;
  }
}

TEST_F(ListPaletteTest, LinesUnderThePoint) {
  struct Case {
    TPoint at;
    int line;
  };
  const Case cases[] = {
      {{4, 22}, 0},    {{276, 22}, 0},  {{100, 41}, 0},  {{100, 42}, 0},  // the shared edge is the upper line's
      {{100, 43}, 1},  {{100, 102}, 3}, {{100, 103}, 4}, {{100, 222}, 9}, {{100, 223}, -1},
      {{100, 21}, -1}, {{3, 30}, -1},   {{277, 30}, -1}, {{290, 30}, -1},  // the scroll bar
  };
  for (const Case& c : cases) EXPECT_EQ(ListClient::RowAt(c.at), c.line) << c.at.x << ", " << c.at.y;
  EXPECT_EQ(ListClient::RowRect(3), TRect(4, 82, 276, 102));
  EXPECT_EQ(ListClient::RowRect(12), ListClient::RowRect(9));
  EXPECT_EQ(ListClient::RowRect(-1), TRect(4, 22, 276, 222));
}

TEST_F(ListPaletteTest, LinesTakeTheirTextAndColourOrTellWhyNot) {
  ListClient& list = Open();
  const std::string longest(ListClient::LineBytes - 1, 'a');
  const std::string tooLong(ListClient::LineBytes, 'a');
  struct Case {
    int line;
    const char* text;
    int colourType;
    bool taken;
    TColor colour;
  };
  const Case cases[] = {
      {0, "白", 7, true, White}, {1, "赤", 2, true, Red},  {2, "黄", 6, true, Yellow},
      {3, "他", 0, true, Cyan},  {4, "他", 5, true, Cyan}, {9, longest.c_str(), 7, true, White},
      {10, "外", 7, false, {}},  {-1, "外", 7, false, {}}, {5, tooLong.c_str(), 7, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The line is copied before the call so that a rejected call can be checked to have left its
    // text unchanged.
    ListLine before = c.line >= 0 && c.line < 10 ? list.lines[c.line] : ListLine{};
    modals.Answer("", IDOK);
    const size_t boxes = modals.Texts().size();
    list.Item(c.line, c.text, c.colourType);
    if (c.taken) {
      EXPECT_STREQ(list.lines[c.line].text, c.text);
      EXPECT_EQ(list.lines[c.line].colour, c.colour);
      EXPECT_EQ(modals.Texts().size(), boxes);
    } else {
      ASSERT_EQ(modals.Texts().size(), boxes + 1);
      EXPECT_EQ(modals.Texts().back(), "Error : ListClient::Item()");
      if (c.line >= 0 && c.line < 10) {
        EXPECT_STREQ(list.lines[c.line].text, before.text);
      }
    }
  }
  EXPECT_FALSE(Client().Sequencer().IsState(1)) << "the box let the sequencer go on";

  // Header and footers keep a text shorter than 120 bytes and ignore a longer one silently.
  const std::string fits(ListClient::TextBytes - 1, 'b');
  // A header or footer as long as TextBytes is dropped without a box, so the earlier text that
  // fits stays.
  const std::string over(ListClient::TextBytes, 'c');
  list.SetHeader(fits.c_str());
  list.SetLeftFooter(fits.c_str());
  list.SetRightFooter(fits.c_str());
  list.SetHeader(over.c_str());
  list.SetLeftFooter(over.c_str());
  list.SetRightFooter(over.c_str());
  EXPECT_EQ(list.header, fits);
  EXPECT_EQ(list.leftFooter, fits);
  EXPECT_EQ(list.rightFooter, fits);
}

TEST_F(ListPaletteTest, TheHighlightFollowsThePointerAndIsSharedByEveryList) {
  ListClient::hoverRow = 3;  // left by a list before
  ListClient& list = Open();
  // Builds one character per line, '#' for framed and '.' for not, so each check compares all ten
  // lines at once.
  const auto framed = [&] {
    std::string f;
    for (const ListLine& line : list.lines) f += line.framed ? '#' : '.';
    return f;
  };
  Hover(3);
  EXPECT_EQ(framed(), "..........") << "the line the shared value names is not framed";
  Hover(4);
  EXPECT_EQ(framed(), "....#.....");
  Hover(3);
  EXPECT_EQ(framed(), "...#......");
  list.HighlightRow(3, true);
  EXPECT_EQ(framed(), "..........") << "forcing the framed line unframes it";
  EXPECT_EQ(ListClient::hoverRow, 3);
  Hover(-1);
  EXPECT_EQ(framed(), "..........");
  EXPECT_EQ(ListClient::hoverRow, -1);
  // A move with a button held leaves the highlight alone.
  Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, OnLine(6));
  EXPECT_EQ(framed(), "..........");
}

// Without repeat, a pick happens on release; with repeat, on press. A point past the count, in an
// empty list or beside the lines calls no hook. pressedRow keeps the pressed line, or -1 beside
// the lines.
TEST_F(ListPaletteTest, ClicksPickOnReleaseUnlessTheListRepeats) {
  Game.listRows[2].state = 1;  // refused: the pick is tried, the hook says no
  struct Case {
    const char* what;
    uint8_t autoRepeat;
    int count;
    int line;
    Qt::MouseButton button;
    std::vector<std::string> onPress, onRelease;
  };
  const Case cases[] = {
      {"left on a line", 0, NameCount, 5, Qt::LeftButton, {}, {"L5"}},
      {"right on a line", 0, NameCount, 5, Qt::RightButton, {}, {"R5"}},
      {"on a refused line", 0, NameCount, 2, Qt::LeftButton, {}, {"L2"}},
      {"past the end of the list", 0, 3, 4, Qt::LeftButton, {}, {}},
      {"in an empty list", 0, 0, 0, Qt::LeftButton, {}, {}},
      {"beside the lines", 0, NameCount, -1, Qt::LeftButton, {}, {}},
      {"left on a repeating list", 1, NameCount, 5, Qt::LeftButton, {"L5"}, {}},
      {"right on a repeating list", 1, NameCount, 5, Qt::RightButton, {"R5"}, {}},
      {"past the end of a repeating list", 1, 3, 4, Qt::LeftButton, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillRows(c.count);
    // Row 2 is refused only where the list has a third entry; the empty-list case leaves it at
    // class 0.
    Game.listRows[2].state = c.count > 2 ? 1 : 0;
    PlainRows& rows = Open(true, c.count, c.autoRepeat);
    Press(c.line, c.button);
    EXPECT_EQ(rows.calls, c.onPress);
    rows.calls.clear();
    Release(c.line, c.button);
    EXPECT_EQ(rows.calls, c.onRelease);
    EXPECT_EQ(rows.pressedRow, c.line);
    delete Client().listPalette;
  }
}

// An empty list has a bar range of 0 to 0, so a page down leaves listTop at 0.
TEST_F(ListPaletteTest, AnEmptyListScrollsNowhere) {
  FillRows(0);
  Open(true, 0);
  EXPECT_EQ(List().scrollBar->RangeMin(), 0);
  EXPECT_EQ(List().scrollBar->RangeMax(), 0);
  List().scrollBar->Request(SB_PAGEDOWN);
  EXPECT_EQ(Game.listTop, 0);
}

// An accepted press picks once, then counts down four ticks, then picks on every tick until
// release or a move off the lines. With 7 ticks the first four only count down and ticks 5 to 7
// pick, which makes four calls in all. Release stops the countdown where it stands, so 2 ticks
// would leave it at 2.
TEST_F(ListPaletteTest, AHeldPressRepeatsOnTheMainLoopsTicks) {
  Game.listRows[2].state = 1;
  struct Case {
    const char* what;
    int line;
    Qt::MouseButton button;
    // After the press: ticks, then how the press ends ("release", "leave", "release outside" or
    // none), then ticks again.
    int ticksBefore;
    const char* end;
    int ticksAfter;
    std::vector<std::string> calls;  // every call from the press on
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {"released before the first repeat", 5, Qt::LeftButton, 4, "release", 5, {"L5"}},
      {"repeating from the fifth tick", 5, Qt::LeftButton, 7, "release", 5, {"L5", "L5", "L5", "L5"}},
      {"with the right button", 5, Qt::RightButton, 6, "release", 3, {"R5", "R5", "R5"}},
      {"leaving the lines with the button held", 5, Qt::LeftButton, 5, "leave", 5, {"L5", "L5"}},
      {"a refused press", 2, Qt::LeftButton, 8, "", 0, {"L2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillRows(NameCount);
    Game.listRows[2].state = 1;
    PlainRows& rows = Open(false, NameCount, 1);
    // The step is created after the press target exists and ends with the iteration, after that
    // iteration's palette is deleted.
    InputStep step(Client());
    Press(c.line, c.button);
    Ticks(c.ticksBefore);
    const std::string end = c.end;
    if (end == "release") Release(c.line, c.button);
    if (end == "leave") Mouse(QEvent::MouseMove, Qt::NoButton, c.button, OnLine(-1));
    Ticks(c.ticksAfter);
    // Every accepted pick flips the entry's mark; the mark tells how many there were.
    EXPECT_EQ(rows.calls, c.calls);
    if (end == "release") {
      EXPECT_EQ(rows.repeatCountdown, c.ticksBefore >= 4 ? 0 : 4 - c.ticksBefore);
    }
    delete Client().listPalette;
  }

  // A refused press starts nothing, and no tick picks until an accepted press.
  PlainRows& rows = Open(false, NameCount, 1);
  InputStep step(Client());
  Press(2);
  Ticks(10);
  EXPECT_EQ(rows.repeatCountdown, -1);
  EXPECT_EQ(rows.calls, (std::vector<std::string>{"L2"}));
}

// With 25 entries the bar runs from 0 to 24, a line step is 1 and a page step is 10. anchorTop is
// the place last set through SetTop. It stays while the top is below it in the list, and it is
// pulled up to the top whenever the top rises above it. For example, a page up from 11 gives 1 and
// moves an anchor of 11 to 1.
TEST_F(ListPaletteTest, TheBarScrollsTheListAndAPlaceSetByTheMapGoesAlongUpward) {
  PlainRows& rows = Open(true, 25);
  FillRows(25);
  Game.listTop = 0;
  struct Step {
    const char* what;
    int setTop;  // -1: a request on the bar
    ScrollCode code;
    int thumb;
    int bar, top, anchor;
  };
  const Step steps[] = {
      {"line down", -1, SB_LINEDOWN, 0, 1, 1, 0},
      {"page down", -1, SB_PAGEDOWN, 0, 11, 11, 0},
      {"page down to the end", -1, SB_PAGEDOWN, 0, 21, 21, 0},
      {"past the end", -1, SB_PAGEDOWN, 0, 24, 24, 0},
      {"dragged", -1, SB_THUMBTRACK, 7, 7, 7, 0},
      {"line up", -1, SB_LINEUP, 0, 6, 6, 0},
      {"moved by the map", 12, SB_ENDSCROLL, 0, 12, 12, 12},
      {"line down from there", -1, SB_LINEDOWN, 0, 13, 13, 12},
      {"line up to the place", -1, SB_LINEUP, 0, 12, 12, 12},
      {"line up past it takes it along", -1, SB_LINEUP, 0, 11, 11, 11},
      {"page up below it moves it by ten", -1, SB_PAGEUP, 0, 1, 1, 1},
      {"moved by the map again", 5, SB_ENDSCROLL, 0, 5, 5, 5},
      {"page up stops at the first entry", -1, SB_PAGEUP, 0, 0, 0, 0},
      {"moved by the map once more", 9, SB_ENDSCROLL, 0, 9, 9, 9},
      {"dragged above it", -1, SB_THUMBTRACK, 3, 3, 3, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    rows.calls.clear();
    if (s.setTop >= 0) {
      Game.listTop = static_cast<uint16_t>(s.setTop);
      rows.SetTop(s.setTop);
    } else {
      rows.scrollBar->Request(s.code, s.thumb);
      // Each request on the bar calls OnScroll exactly once, whether or not the position actually
      // changes.
      EXPECT_EQ(rows.calls, (std::vector<std::string>{"scroll"}));
    }
    EXPECT_EQ(rows.scrollBar->GetPosition(), s.bar);
    EXPECT_EQ(Game.listTop, s.top);
    EXPECT_EQ(rows.anchorTop, s.anchor);
  }
  // The lines show the entries from the top.
  EXPECT_EQ(std::string(rows.lines[0].text, 2), " 4");

  // The player's own click on the bar's trough goes the same way.
  auto* bar = static_cast<QScrollBar*>(rows.scrollBar->Host()->Outer());
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(Game.listTop, 13);
  EXPECT_EQ(bar->value(), 13);
}

// FillRows already sets listTop to 0. This test checks that SetCount also puts the bar and the
// anchor back to 0, so a line down goes to 1 instead of continuing from 20.
TEST_F(ListPaletteTest, ANewCountStartsTheListFromItsTop) {
  PlainRows& rows = Open(true, 25);
  Game.listTop = 20;
  rows.SetTop(20);  // the map moved the list there
  FillRows(5);      // the list refilled, shorter
  rows.SetCount(5);
  EXPECT_EQ(rows.anchorTop, 0);
  rows.scrollBar->Request(SB_LINEDOWN);
  EXPECT_EQ(Game.listTop, 1) << "one line down from the top, not to the end";
  EXPECT_EQ(rows.scrollBar->GetPosition(), 1);
}

// A command's list whose left pick asks the player first, as the rules that confirm do; the
// script answers the question after trying what a player could click meanwhile.
class AskingRows : public CommandRows {
 public:
  // When this is set, the hook cancels the list itself after the answer, which ends the command
  // through the cancel path.
  bool closeAfterAnswer = false;
  int32_t OnRowLeft(int32_t entry) override {
    calls.push_back("L" + std::to_string(entry));
    TGxMDIClient* game = FindGameObject(this);
    const int answer = game->ConfirmOnClient("追放しますか", " 決定 ", " 中止 ");
    calls.push_back(answer == 0 ? "yes" : "no");
    if (closeAfterAnswer) CmCancel();
    return 1;
  }
};

// While the question's box is up, clicks on 終了, the close box, a line, the page button and a
// castle forwarded from the map, and even a loop pass, all reach nothing. The list stays open.
// Once the box is answered, the list takes clicks again.
TEST_F(ListPaletteTest, AListWhoseHookAsksTakesNoClickAndStaysOpenMeanwhile) {
  Ui.commandBusy = 1;
  AskingRows& rows = Open<AskingRows>(true);
  // Castle-pick mode would turn a forwarded castle into an OnMapCastle call, so an empty call list
  // shows the forward was held back.
  rows.SetMapMode(ListKind::CastlePick);
  bool stillOpen = false;
  modals.Then([&](ModalRun& run) {
    rows.finishButton->Click();
    Client().listPalette->CloseWindow(IDCANCEL);  // the close box
    Release(3);
    Press(3);
    rows.pageButton->Click();
    Map().ForwardCastleToList(2);
    OneLoopPass();
    stillOpen = Ui.openFlags[OpenFlag::CommandList] == 1;
    // Pressing OK ends the box, so ConfirmOnClient returns 0 and the hook records "yes".
    static_cast<TDialog&>(run.window).PressButton(IDOK);
  });
  // Without repeat, the pick happens on release, so this release is what opens the question.
  Release(5);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(rows.calls, (std::vector<std::string>{"L5", "yes"})) << "nothing reached the list while it asked";
  OneLoopPass();
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_EQ(Ui.commandBusy, 1);

  // Once the question is answered the list takes clicks again, and its hook may close it itself.
  rows.closeAfterAnswer = true;
  modals.Press(5, IDCANCEL);
  Release(4);
  // The cancel comes from CmCancel inside the hook. The list and the command end only on the
  // following loop pass.
  EXPECT_EQ(rows.calls, (std::vector<std::string>{"L5", "yes", "L4", "no", "cancel"}));
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0);
  EXPECT_EQ(Ui.commandBusy, 0);
}

TEST_F(ListPaletteTest, ThePageSwitchShowsTheOtherColumns) {
  PlainRows& rows = Open();
  const std::string first = rows.lines[0].text;
  rows.pageButton->Click();
  EXPECT_EQ(rows.calls, (std::vector<std::string>{"page"}));
  EXPECT_NE(rows.lines[0].text, first);
  rows.pageButton->Click();
  EXPECT_EQ(rows.lines[0].text, first);
  delete Client().listPalette;

  // Disabled before the window exists, it is disabled once it does.
  auto* disabled = new PlainRows;
  disabled->EnablePageButton(false);
  Client().listPalette = new ListPalette(&Client(), "一覧", disabled);
  Client().listPalette->Create();
  EXPECT_FALSE(disabled->pageButton->IsWindowEnabled());
  disabled->pageButton->Click();
  EXPECT_TRUE(disabled->calls.empty());
  disabled->EnablePageButton(true);
  EXPECT_TRUE(disabled->pageButton->IsWindowEnabled());
}

TEST_F(ListPaletteTest, TheKindOfListSetsTheMapsMarkMode) {
  Open();
  struct Case {
    int kind;
    int32_t mode;
  };
  // Only Generals, Castles, Corps and CastlePick give a marking mode. Provinces and the
  // out-of-range kinds 5 and -1 all give Inert.
  for (const Case& c :
       {Case{ListKind::Generals, MarkMode::ListGenerals}, Case{ListKind::Castles, MarkMode::ListCastles},
        Case{ListKind::Corps, MarkMode::ListCorps}, Case{ListKind::CastlePick, MarkMode::ListCastle},
        Case{ListKind::Provinces, MarkMode::Inert}, Case{5, MarkMode::Inert}, Case{-1, MarkMode::Inert}}) {
    List().SetMapMode(c.kind);
    EXPECT_EQ(Map().markMode, c.mode) << c.kind;
  }
}

TEST_F(ListPaletteTest, TheHighlightedLineIsMarkedOnTheMapWhileTheListFollows) {
  Open();
  List().SetMapMode(ListKind::Generals);
  Hover(1);
  EXPECT_EQ(TPoint(Map().markerX, Map().markerY), TPoint(48, 64)) << "a general of castle 2";
  Hover(6);
  EXPECT_EQ(TPoint(Map().markerX, Map().markerY), TPoint(200, 120)) << "a general of castle 3";
  List().SetMapFollow(false);
  EXPECT_EQ(Map().markerX, -1);
  Hover(1);
  EXPECT_EQ(Map().markerX, -1);
  EXPECT_EQ(List().lines[1].framed, 1);
}

// A click on a castle scrolls a general list to its first general there (ids 30 to 33 are at
// castle 2, so castle 3 gives top 4), and a castle list to that castle's row. A corps list goes to
// row 1. A castle pick calls the hook instead. A click between the icons, a missing castle or a
// province list changes nothing.
TEST_F(ListPaletteTest, ACastleClickedOnTheMapScrollsTheListOrIsPicked) {
  struct Case {
    const char* what;
    int kind;
    std::vector<uint16_t> ids;
    TPoint click;
    int top;  // -1: the list stays where it was
    std::vector<std::string> calls;
  };
  const TPoint castle2(50, 70), castle3(210, 130), nowhere(100, 100);
  const Case cases[] = {
      {"a general list, to the first of castle 3",
       ListKind::Generals,
       {30, 31, 32, 33, 34, 35, 36},
       castle3,
       4,
       {"scroll"}},
      {"a castle list", ListKind::Castles, {4, 2, 6, 3}, castle3, 3, {"scroll"}},
      {"a castle list without it", ListKind::Castles, {4, 6, 3}, castle2, -1, {}},
      {"a corps list", ListKind::Corps, {65, 64, 66}, castle2, 1, {"scroll"}},
      {"between the icons", ListKind::Castles, {4, 2, 6, 3}, nowhere, -1, {}},
      {"a castle pick", ListKind::CastlePick, {4, 2, 6, 3}, castle2, -1, {"castle 2"}},
      {"a list of provinces", ListKind::Provinces, {0, 1, 2, 3}, castle2, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListClient::hoverRow = -1;
    FillRows(0);
    // Only the ids are written over the cleared rows, and FillRows has set listTop to 0, so every
    // case starts from the top.
    for (size_t i = 0; i < c.ids.size(); ++i) Game.listRows[i].id = c.ids[i];
    PlainRows& rows = Open(true, static_cast<int>(c.ids.size()));
    rows.SetMapMode(c.kind);
    rows.calls.clear();
    // The release is sent straight to the map client, the same path a player's click on the map
    // takes.
    Map().EvLButtonUp(0, c.click);
    EXPECT_EQ(rows.calls, c.calls);
    EXPECT_EQ(Game.listTop, c.top == -1 ? 0 : c.top);
    EXPECT_EQ(rows.scrollBar->GetPosition(), c.top == -1 ? 0 : c.top);
    if (c.top != -1) {
      EXPECT_EQ(rows.lines[0].framed, 1) << "the first line is highlighted";
    }
    if (c.kind == ListKind::Generals) {
      EXPECT_EQ(Map().markerX, 200) << "and its castle marked";
    }
    delete Client().listPalette;
  }
  EXPECT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 0) << "no click opened a castle's information";
}

// Where a button form's buttons stand: each shown button covers its place (its corners aside), and
// the list's navy shows wherever no button of the form stands along the bottom.
void ExpectButtonsAt(const QImage& picture, ListPalette& palette, const std::vector<TRect>& buttons) {
  ListClient& list = palette.Client();
  const QColor navy = Shown(ListClient::Navy);
  const auto isNavy = [&](QColor c) { return c == navy; };
  for (const TRect& button : buttons)
    EXPECT_EQ(CountPixels(picture, InPicture(palette, list, button).adjusted(1, 1, -1, -1), isNavy), 0)
        << "a button at " << button.left << ", " << button.top;
  const TSize size = ListClient::Size;
  for (int x = 0; x < size.cx; ++x) {
    bool covered = false;
    for (const TRect& button : buttons) covered = covered || (x >= button.left && x < button.right);
    if (covered) continue;
    const QRect column = InPicture(palette, list, TRect(x, 252, x + 1, size.cy));
    EXPECT_EQ(CountPixels(picture, column, isNavy), column.height()) << "no button at x " << x;
  }
}

// Both forms' pictures: the lines in their colours, the line under the mouse framed in white, and
// the buttons where the form puts them.
TEST_F(ListPaletteTest, PicturesOfBothButtonForms) {
  Game.listRows[1].state = Picked;
  Game.listRows[3].state = 1;
  Game.listRows[4].state = 2;
  PlainRows& rows = Open(false);
  rows.SetLeftFooter("選択 1人");
  rows.SetRightFooter("CP 2");
  rows.SetMapMode(ListKind::Generals);
  rows.Show();
  Hover(5);
  PumpWaitingMessages();
  const QImage decideCancel = GrabbedPicture(*Client().listPalette, "list_palette_decide_cancel.png");
  ASSERT_FALSE(decideCancel.isNull());
  ExpectLinesInTheirRows(decideCancel, *Client().listPalette, List());
  const QRect hovered = InPicture(*Client().listPalette, List(), ListClient::RowRect(5));
  const QColor white = Shown(TColor::White());
  EXPECT_EQ(CountPixels(decideCancel, QRect(hovered.topLeft(), QSize(hovered.width(), 1)),
                        [&](QColor c) { return c == white; }),
            hovered.width())
      << "the line under the mouse is framed";
  ExpectButtonsAt(decideCancel, *Client().listPalette, {TRect(4, 252, 148, 276), TRect(156, 252, 300, 276)});
  // The whole frame is saved too, so the picture shows the list beside the map it opened.
  ASSERT_TRUE(Frame().GrabToPng(ArtifactPath("list_palette_with_map.png")));
  delete Client().listPalette;

  // SetCount starts the bar from the top, so the thumb is moved back to 4 to match listTop. The
  // hover beside the lines then clears the highlight before the close-only picture is grabbed.
  Game.listTop = 4;
  PlainRows& closing = Open(true);
  closing.SetCount(NameCount);
  closing.scrollBar->Request(SB_THUMBTRACK, 4);
  Hover(-1);
  PumpWaitingMessages();
  const QImage closeOnly = GrabbedPicture(*Client().listPalette, "list_palette_close_only.png");
  ASSERT_FALSE(closeOnly.isNull());
  ExpectLinesInTheirRows(closeOnly, *Client().listPalette, List());
  ExpectButtonsAt(closeOnly, *Client().listPalette, {TRect(84, 252, 228, 276)});
}

}  // namespace
