// The command palette: its tabs and buttons by phase, a command's run from button to end, the
// player's turn it holds, its header and where it opens.

#include "windows/cmd_palette.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <cstring>
#include <string>
#include <vector>

#include "app/gx_window.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/tiny_world.h"
#include "ui/palette_places.h"
#include "windows/command_tables.h"
#include "support/grabbed_picture.h"

namespace {

constexpr int Tabs = UsrCmd::TabControlId;
constexpr int EndTurn = UsrCmd::EndTurnButton;

class CommandPalette : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.era = 7;  // 永禄
    Game.eraYear = 8;
    Game.playerHouse = 1;
    Game.curProvince = 0;
    Houses[1].cp = 10;
    Houses[1].money = 500;
  }
  void Open(uint8_t phase) {
    Game.phase = phase;
    Client().OpenCommandPalette();
  }
  UsrCmd& Dialog() const { return Client().cmdPalette->Client(); }
  // The captions of the visible command buttons, "-" for a hidden one, "x" marking a disabled one.
  std::vector<std::string> Buttons() const {
    std::vector<std::string> shown;
    for (int i = 0; i < UsrCmd::CommandButtons; ++i) {
      const int id = UsrCmd::FirstCommandButton + i;
      if (!Dialog().IsControlVisible(id)) {
        shown.push_back("-");
        continue;
      }
      shown.push_back((Dialog().IsControlEnabled(id) ? "" : "x") + Dialog().ControlText(id));
    }
    return shown;
  }
  std::vector<std::string> TabCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < Dialog().TabCount(Tabs); ++i) captions.push_back(Dialog().TabCaption(Tabs, i));
    return captions;
  }
};

TEST_F(CommandPalette, TabsAndFirstGroupOfEachPhase) {
  struct Case {
    uint8_t phase;
    std::vector<std::string> tabs;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {2, {" 軍備 ", " 軍団 ", " 動員 ", "  城  ", " 諜報 ", " 状況 "}, {"x兵の募集 1", "x鉄炮購入 -", "-", "-"}},
      {3,
       {" 内政 ", " 配備 ", " 外交 ", " 工作 ", " 諜報 ", " 状況 "},
       {"x治水開墾 2", "x楽市楽座 1", "x鉱山開発 1", "-"}},
      // A group of one command shows one button.
      {4, {" 作戦 ", " 動員 ", " 謀略 ", " 諜報 ", " 状況 "}, {"作戦行動 0", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.phase));
    Open(c.phase);
    EXPECT_EQ(TabCaptions(), c.tabs);
    EXPECT_EQ(Dialog().TabSelection(Tabs), 0);
    EXPECT_EQ(Buttons(), c.buttons);
    delete Client().cmdPalette;
  }
}

TEST_F(CommandPalette, IntelligenceTabOfOperationsShowsTheInformationCommands) {
  Open(4);
  Houses[1].cp = 0;
  Houses[1].money = 0;
  Dialog().ClickTab(Tabs, 3);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"大名情報 1", " 国情報  1", "軍団情報 0", "武将情報 0"}));
  modals.Always([](ModalRun& run) { run.window.CloseWindow(0); });  // the corps list, closed at once
  Dialog().PressButton(UsrCmd::FirstCommandButton + 2);
  EXPECT_EQ(int{Game.commandId}, 10);
}

TEST_F(CommandPalette, ARefusedCommandKeepsItsLabelButCannotBePressed) {
  Open(2);
  Dialog().ClickTab(Tabs, 1);  // 軍団: the head's corps holds two generals, but no one else may retire
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"軍団編成 1", "俸禄加増 1", "武将追放 1", "x武将隠居 1"}));
  EXPECT_EQ(Game.reasonCodes[19], 16);
  Game.commandId = 0;
  Dialog().PressButton(UsrCmd::FirstCommandButton + 3);
  EXPECT_EQ(int{Game.commandId}, 0);
  EXPECT_EQ(Ui.commandBusy, 0);
  // The reasons are checked again whenever the buttons are refreshed.
  Generals[11].age = 60;
  Client().OpenCommandPalette();
  EXPECT_EQ(Buttons()[3], "武将隠居 1");
}

TEST_F(CommandPalette, ACommandRunsFromItsButtonUntilEndCommand) {
  RecordingAudio audio;
  Open(2);
  Dialog().ClickTab(Tabs, 1);
  TGxWindow& map = *Client().MapWindow();
  map.leftMode = 5;
  map.rightMode = 3;
  std::strcpy(Game.cmdTitle, "［軍備：軍団編成］");
  Dialog().PressButton(UsrCmd::FirstCommandButton);
  EXPECT_EQ(int{Game.commandId}, 16);
  EXPECT_EQ(Ui.commandBusy, 1);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"x軍団編成 1", "x俸禄加増 1", "x武将追放 1", "x武将隠居 1"}));
  EXPECT_FALSE(Dialog().IsControlEnabled(EndTurn));
  EXPECT_EQ(map.leftMode, -1);
  EXPECT_EQ(map.rightMode, -1);

  // 終了 during a command keeps the turn, whether from the button or the close box.
  Dialog().EvCommand(EndTurn);
  Client().cmdPalette->EvSysCommand(SC_CLOSE);
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 1);
  EXPECT_EQ(int{Game.commandId}, 16);
  EXPECT_EQ(audio.Opened(), (std::vector<std::string>{"ERROR.WAV", "ERROR.WAV"})) << "each try only sounds the error";

  Client().EndCommand();
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_EQ(std::string(Game.cmdTitle), "");
  EXPECT_EQ(std::string(LastMessage.text), "");
  EXPECT_EQ(Buttons()[0], "軍団編成 1");
  EXPECT_TRUE(Dialog().IsControlEnabled(EndTurn));
  EXPECT_EQ(map.leftMode, 5);
  EXPECT_EQ(map.rightMode, -1);
}

TEST_F(CommandPalette, EndTurnClosesThePaletteAndReleasesTheInputStep) {
  Game.phase = 2;
  Client().BeginCommandInput();
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 1);
  EXPECT_EQ(Client().MapWindow()->leftMode, 5);
  Client().HoldForCommands();
  EXPECT_TRUE(Client().Sequencer().IsState(4));
  Dialog().PressButton(EndTurn);
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 0);
  EXPECT_EQ(int{Game.commandId}, 5);
  EXPECT_TRUE(Client().Sequencer().IsState(8)) << "the input step is let go";
  Client().EndCommandInput();
  EXPECT_EQ(Client().MapWindow()->leftMode, -1);
}

// 終了 in the tick that opened the palette, before the input step has held the script once: the
// next ticks go on to the end of the turn, as after any 終了.
class CommandPaletteInTheProgram : public GameAppTest {};

TEST_F(CommandPaletteInTheProgram, EndTurnBeforeTheFirstHoldEndsTheTurn) {
  constexpr uint32_t PaletteOpens = 0x05020000, InputHold = 0x05020001;
  WriteTinyGame(folder);
  BuildTinyWorld(1565, 1);
  Game.playerHouse = 1;
  Game.phase = 7;  // a game saved at the start of a season
  WriteSavedFolder(folder, "D0");
  modals.Press(DialogStart, 102).Press(DialogSlots, 101);
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == PaletteOpens && Ui.openFlags[OpenFlag::Command]; }))
      << Seasons().problem();
  Client().cmdPalette->Client().PressButton(EndTurn);
  OneLoopPass();
  ASSERT_EQ(Ui.openFlags[OpenFlag::Command], 0);
  Ticks(3);
  EXPECT_NE(CurrentStep(), InputHold);
  EXPECT_TRUE(Client().Sequencer().IsState(8)) << "nothing holds the script";
}

TEST_F(CommandPalette, EscapeDoesNotEndTheTurn) {
  Open(3);
  Dialog().EvCommand(IDCANCEL);
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 1);
}

TEST_F(CommandPalette, AVassalSeesItsMastersLands) {
  Open(3);
  Dialog().ClickTab(Tabs, 5);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{" 自国領　0", " 同盟国  0", " 従属国  0", " 鉄炮国  0"}));
  Houses[1].overlord = 2;
  Dialog().ClickTab(Tabs, 0);
  Dialog().ClickTab(Tabs, 5);
  EXPECT_EQ(Buttons()[2], "  主家   0");
}

TEST_F(CommandPalette, ReopensWhereThePlayerLeftIt) {
  Open(2);
  const TRect area = Client().GetWindowRect();
  EXPECT_EQ(Client().cmdPalette->GetWindowRect().TopLeft(),
            TPoint(area.left + PalettePlace::Command.x, area.top + PalettePlace::Command.y));
  const TRect placed = Client().cmdPalette->GetWindowRect();
  Client().cmdPalette->MoveWindow(TRect(TPoint(120, 200), placed.Size()));
  PumpWaitingMessages();
  Dialog().PressButton(EndTurn);
  OneLoopPass();
  ASSERT_EQ(Ui.openFlags[OpenFlag::Command], 0);
  Open(3);
  EXPECT_EQ(Client().cmdPalette->GetWindowRect().TopLeft(), TPoint(120, 200));
}

TEST_F(CommandPalette, AtMostSixTabs) {
  UsrCmd dialog;
  for (int i = 0; i < UsrCmd::MaxTabs; ++i) EXPECT_EQ(dialog.AddTab(" 諜報 "), i);
  EXPECT_EQ(dialog.AddTab(" 諜報 "), -1);
}

// The pictures show the header's date and phase, each shown button with its caption in black while
// it is enabled and greyed while it is not, and no button where the group has no command.
TEST_F(CommandPalette, PictureOfThePalette) {
  const auto dark = [](QColor c) { return c.red() < 64 && c.green() < 64 && c.blue() < 64; };
  const auto expectPictured = [&](const char* name, int shownCommands) {
    Client().cmdPalette->UpdateWindow();
    PumpWaitingMessages();
    const QImage picture = GrabbedPicture(*Client().cmdPalette, name);
    ASSERT_FALSE(picture.isNull()) << name;
    QWidget* surface = Dialog().Host()->Surface();
    const QList<QPushButton*> buttons = surface->findChildren<QPushButton*>();
    int shown = 0;
    for (QPushButton* button : buttons) {
      const QRect face = InPicture(*Client().cmdPalette, *button).adjusted(3, 3, -3, -3);
      const int black = CountPixels(picture, face, dark);
      const std::string caption = button->text().toStdString();
      if (!button->isVisible()) {
        EXPECT_EQ(black, 0) << name << ": a hidden button is drawn";
        continue;
      }
      ++shown;
      if (button->isEnabled())
        EXPECT_GT(black, 20) << name << ": " << caption << " is drawn enabled";
      else
        EXPECT_EQ(black, 0) << name << ": " << caption << " is drawn greyed";
    }
    EXPECT_EQ(shown, shownCommands + 1) << name << ": the group's commands and 終了";
    // The header band above the tabs: the date on the left, the phase on the right.
    const QRect header = InPicture(*Client().cmdPalette, Dialog(), TRect(0, 0, Dialog().GetClientRect().right, 18));
    EXPECT_GT(CountPixels(picture, header.adjusted(0, 0, -header.width() / 2, 0), dark), 50) << name << ": the date";
    EXPECT_GT(CountPixels(picture, header.adjusted(header.width() * 3 / 4, 0, 0, 0), dark), 50)
        << name << ": the phase";
  };
  Open(2);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"x兵の募集 1", "x鉄炮購入 -", "-", "-"}));
  expectPictured("command_palette_military.png", 2);
  delete Client().cmdPalette;
  Open(4);
  Dialog().ClickTab(Tabs, 3);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"大名情報 1", " 国情報  1", "軍団情報 0", "武将情報 0"}));
  expectPictured("command_palette_operations.png", 4);
}

}  // namespace
