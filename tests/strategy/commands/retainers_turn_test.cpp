// The retainer commands in the player's turn of a loaded game, as the player gives them: the
// command palette's button, a click on the list's row, the confirmation or the organisation
// window, and the list still open for the next pick.

#include <gtest/gtest.h>

#include <QPointF>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/text_helpers.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "platform/scroll_bar.h"
#include "resources/resource_ids.h"
#include "support/cell_clicks.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/recording_audio.h"
#include "support/seed_search.h"
#include "support/tiny_world.h"
#include "tests/support/military_tabs.h"
#include "ui/confirm.h"
#include "windows/cmd_palette.h"
#include "windows/list_palette.h"
#include "windows/organize_palette.h"
#include "windows/province_map_palette.h"

namespace {

constexpr uint32_t HeldStep = 0x03000000;

// The tiny world saved at a season's start and loaded, run to the data check, where the player's
// military turn is opened as its input step opens it.
class RetainersInTheTurn : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    BuildTinyWorld(1565, 0);
    Game.playerHouse = 1;
    Game.phase = 7;
    Houses[1].cp = 10;
    GeneralRecord& shibata = Generals[11];
    shibata.loyalty = 200;  // no rebel
    shibata.soldiers = 100;
    shibata.military = 80;
    shibata.intellect = 40;
    shibata.politics = 20;
    shibata.age = 40;
    ArrangeWorld();
    WriteSavedFolder(folder, "D0");
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == HeldStep; }));
    Game.phase = 2;
    Game.curProvince = 0;
    Client().BeginCommandInput();
    Client().HoldForCommands();
  }
  // What a fixture adds to the tiny world before it is saved.
  virtual void ArrangeWorld() {}
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  void Give(int button) {
    Commands().ClickTab(UsrCmd::TabControlId, CorpsTab);
    Commands().PressButton(UsrCmd::FirstCommandButton + button);
  }
  ListClient& List() const { return Client().listPalette->Client(); }
  // A click of the player's mouse on a visible line of the list. The game is the active
  // application while he clicks in it (offscreen nothing activates it again after a wait closes).
  void ClickLine(int line) {
    Ui.appActive = 1;
    Click(List(), QPointF(100, 30 + 20 * line));
  }
  // The visible line of the open list that shows the general; -1 when none does.
  static int LineOf(uint16_t general) {
    for (int line = 0; line < ListClient::LineCount; ++line)
      if (Game.listRows[Game.listTop + line].id == general) return line;
    return -1;
  }
  // The packed rows, read by value.
  static uint16_t RowId(int entry) { return Game.listRows[entry].id; }
  static uint8_t RowState(int entry) { return Game.listRows[entry].state; }
  static void ExpectNoProblems() {
    for (const std::string& p : WorldInvariantProblems()) ADD_FAILURE() << p;
  }
};

TEST_F(RetainersInTheTurn, AnExiledGeneralLeavesAndTheListStaysOpenForTheNext) {
  Give(2);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_EQ(int{Game.commandId}, 18);
  ASSERT_EQ(RowId(1), 11);
  modals.Press(ConfirmDialogId, IDOK);
  ClickLine(1);
  EXPECT_EQ(Generals[11].corps, NoCorps);
  EXPECT_EQ(Generals[11].soldiers, 1);
  EXPECT_EQ(Houses[1].cp, 9);
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 1) << "open for the next pick";
  EXPECT_EQ(RowId(1), NoGeneral) << "the list shows him no more";
  EXPECT_STREQ(LastMessage.text, "追放する武将を選択して下さい(CP 1)");
  ExpectNoProblems();

  List().finishButton->Click();
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0);
  EXPECT_EQ(Ui.commandBusy, 0) << "the command ended with its list";
}

TEST_F(RetainersInTheTurn, OrganisingACastleFoundsACorpsAndRefillsTheCastleList) {
  Give(0);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  ASSERT_EQ(RowId(0), 2);
  bool listedMeanwhile = false;
  modals.Then([&](ModalRun& run) {
    EXPECT_EQ(run.caption, "軍団編成");
    OrganizeClient& organize = static_cast<OrganizePalette&>(run.window).Client();
    listedMeanwhile = RowId(1) == 11;  // the grid uses the rows
    for (int cell : {1, 4}) {
      const TRect r = OrganizeClient::GetCellRect(cell);
      Release(organize, QPointF(r.left + 40, r.top + 10));
    }
    organize.doneButton->Click();
  });
  ClickLine(0);
  EXPECT_TRUE(listedMeanwhile);
  ASSERT_NE(Generals[11].corps, 64u);
  EXPECT_EQ(Corps[Generals[11].corps].members[0], 11);
  EXPECT_EQ(Castles[2].garrison[1], Generals[11].corps);
  EXPECT_EQ(Houses[1].cp, 9);
  EXPECT_EQ(Game.cpTotal, 0);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_EQ(RowId(0), 2) << "the castle list is back";
  EXPECT_EQ(RowState(0), 0);
  ExpectNoProblems();
}

// The organisation window draws its grid from the list table: while it is open, neither the castle
// list's scroll bar nor a castle clicked on the province map may move the table's top.
TEST_F(RetainersInTheTurn, TheCastleListHoldsStillWhileTheOrganisationWindowIsOpen) {
  Give(0);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  ASSERT_EQ(RowId(1), 3) << "a second castle to scroll to";
  SenClient& map = Client().senPalette->Client();
  for (CastleMarker& marker : ProvinceMap.markers) marker = {NoCastle, 0, 0};
  ProvinceMap.markers[0] = {2, 48 / 8, 64 / 8};
  // Meanwhile the table holds the grid's generals: a click on castle 11 would find general 11's row.
  ProvinceMap.markers[1] = {11, 200 / 8, 120 / 8};
  uint16_t topAfterBar = 0xFFFF, topAfterMap = 0xFFFF;
  int barAfter = -1;
  modals.Then([&](ModalRun& run) {
    OrganizeClient& organize = static_cast<OrganizePalette&>(run.window).Client();
    Click(map, QPointF(200 + 8, 120 + 8));
    topAfterMap = Game.listTop;
    Game.listTop = 0;  // as the grid has it
    List().scrollBar->Request(SB_LINEDOWN);
    topAfterBar = Game.listTop;
    barAfter = List().scrollBar->GetPosition();
    organize.cancelButton->Click();
  });
  ClickLine(0);
  EXPECT_EQ(topAfterMap, 0);
  EXPECT_EQ(topAfterBar, 0);
  EXPECT_EQ(barAfter, 0) << "the bar stays with the lines it shows";
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  List().scrollBar->Request(SB_LINEDOWN);
  EXPECT_EQ(Game.listTop, 1) << "with the window closed the list scrolls again";
}

// Five more of the player's generals, all of an age to retire, in his other castle 那古野: corps 0
// of 40 (leading 41-43) and corps 1 of 44 alone.
class RetainersOfAFullerHouse : public RetainersInTheTurn {
 protected:
  void ArrangeWorld() override {
    const char* const names[] = {"前田  利家", "佐々  成政", "丹羽  長秀", "池田  恒興", "森    可成"};
    for (uint16_t i = 0; i < 5; ++i) {
      GeneralRecord& g = Generals[40 + i];
      g = Generals[11];
      std::memset(g.name, 0, sizeof g.name);
      std::memcpy(g.name, names[i], std::strlen(names[i]));
      g.age = 50;
      g.appearHouse = 1;
    }
    Corps[0].members[0] = 40;
    Corps[0].members[1] = 41;
    Corps[0].members[2] = 42;
    Corps[0].members[3] = 43;
    Corps[1].members[0] = 44;
    Corps[1].members[1] = Corps[1].members[2] = Corps[1].members[3] = NoGeneral;
    for (uint16_t c : {uint16_t{0}, uint16_t{1}}) {
      Corps[c].castle = 3;
      Corps[c].morale = 60;
      Corps[c].lenderHouse = NoHouse;
      Castles[3].garrison[c] = c;
      Houses[1].corpsList[1 + c] = c;
    }
    for (uint16_t g = 40; g < 44; ++g) Generals[g].corps = 0;
    Generals[44].corps = 1;
    Houses[1].cp = 5;
  }
  // The texts of the questions asked so far.
  std::vector<std::string> Questions() const {
    std::vector<std::string> asked;
    for (std::size_t i = 0; i < modals.Captions().size(); ++i)
      if (modals.Captions()[i] == "確認") asked.push_back(modals.Texts()[i]);
    return asked;
  }
  // The message line each time a sound starts: every result is shown and sounded together.
  class MessagesAtEachSound : public RecordingAudio {
   public:
    bool Load(MciDeviceId device, const std::string& hostPath) override {
      said.emplace_back(LastMessage.text);
      return RecordingAudio::Load(device, hostPath);
    }
    std::vector<std::string> said;
  };
};

// A command that acts on one general a pick at a time, and how his record shows it done.
struct OneByOneCommand {
  const char* name;
  int button;
  bool (*done)(uint16_t general);
  const char* promptAfter;  // the message line after each, nullptr when it names the successor
};

class RetainersOneByOne : public RetainersOfAFullerHouse, public ::testing::WithParamInterface<OneByOneCommand> {};

// Each exile or retirement spends the CP its pick counted and no more: with 5 CP five picks go
// through, one by one, and only the sixth finds none left.
TEST_P(RetainersOneByOne, EveryConfirmedPickSpendsOnlyItsOwnCp) {
  Give(GetParam().button);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  int cp = 5;
  for (uint16_t general : {41, 42, 43, 44, 40}) {
    SCOPED_TRACE(general);
    const int line = LineOf(general);
    ASSERT_NE(line, -1);
    modals.Press(ConfirmDialogId, IDOK);
    ClickLine(line);
    EXPECT_EQ(Questions().size(), static_cast<std::size_t>(6 - cp)) << "asked";
    EXPECT_TRUE(GetParam().done(general));
    EXPECT_EQ(Houses[1].cp, --cp);
    EXPECT_EQ(Game.cpTotal, 0);
    if (GetParam().promptAfter) {
      EXPECT_STREQ(LastMessage.text, GetParam().promptAfter);
    }
  }
  const int line = LineOf(11);
  ASSERT_NE(line, -1);
  ClickLine(line);
  EXPECT_STREQ(LastMessage.text, "ＣＰが、足りません");
  EXPECT_EQ(Generals[11].corps, 64u);
  ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(
    ExileAndRetirement, RetainersOneByOne,
    ::testing::Values(
        OneByOneCommand{"Exile", 2, [](uint16_t g) { return Generals[g].corps == NoCorps; },
                        "追放する武将を選択して下さい(CP 1)"},
        // Retired: gone, or his son in his place.
        OneByOneCommand{"Retirement", 3,
                        [](uint16_t g) { return Generals[g].corps == NoCorps || Generals[g].age < 45; }, nullptr}),
    [](const ::testing::TestParamInfo<OneByOneCommand>& info) { return std::string(info.param.name); });

// 武将追放's texts: the prompt under the command's title, the question for a corps and for one
// general, and what became of them.
TEST_F(RetainersOfAFullerHouse, TheExilesQuestionsAndResultsNameTheirMen) {
  MessagesAtEachSound sounds;
  Give(2);
  EXPECT_STREQ(LastMessage.speaker, "［軍備：武将追放］");
  EXPECT_STREQ(LastMessage.text, "追放する武将を選択して下さい(CP 1)");
  modals.Press(ConfirmDialogId, IDCANCEL);
  ClickLine(LineOf(40));
  EXPECT_EQ(Generals[40].corps, 0u) << "declined";
  modals.Press(ConfirmDialogId, IDOK);
  ClickLine(LineOf(41));
  modals.Press(ConfirmDialogId, IDOK);
  ClickLine(LineOf(40));
  EXPECT_EQ(Generals[42].corps, NoCorps) << "his corps went with him";
  EXPECT_EQ(Questions(), (std::vector<std::string>{"  前田  利家軍団を追放しますか", "  佐々  成政を追放しますか",
                                                   "  前田  利家軍団を追放しますか"}));
  EXPECT_EQ(sounds.said,
            (std::vector<std::string>{"  佐々  成政は、浪人になりました", "  前田  利家軍団は、浪人になりました"}));
  ExpectNoProblems();
}

// 俸禄加増 through its list: the head's row is refused, a click on another asks and raises him at once.
TEST_F(RetainersOfAFullerHouse, AStipendIsRaisedByAClickOnTheGeneralsRow) {
  Give(1);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_EQ(int{Game.commandId}, 17);
  EXPECT_STREQ(LastMessage.speaker, "［軍備：俸禄加増］");
  EXPECT_STREQ(LastMessage.text, "加増する武将を選択して下さい(CP 1)");
  ClickLine(LineOf(10));
  EXPECT_STREQ(LastMessage.text, "当主・世継は、できません");
  EXPECT_EQ(LastMessage.colour, 0x0000FF);
  EXPECT_TRUE(Questions().empty()) << "nothing asked";

  const uint8_t stipend = Generals[41].stipend;
  modals.Press(ConfirmDialogId, IDOK);
  ClickLine(LineOf(41));
  EXPECT_EQ(Questions(), std::vector<std::string>{"  佐々  成政の俸禄を加増しますか"});
  EXPECT_GT(Generals[41].stipend, stipend);
  EXPECT_EQ(Houses[1].cp, 4);
  EXPECT_EQ(Game.cpTotal, 0);
  EXPECT_EQ(RowState(Game.listTop + LineOf(41)) & 0x80, 0) << "unpicked again";

  Houses[1].cp = 0;
  ClickLine(LineOf(42));
  EXPECT_STREQ(LastMessage.text, "ＣＰが、足りません");
  EXPECT_EQ(Questions().size(), 1u);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1) << "open for the next pick";
}

// A refused pick leaves its red text on the line; the question about the next pick, taken, is asked
// under the command's prompt again.
TEST_F(RetainersOfAFullerHouse, NoQuestionIsAskedUnderAnEarlierRefusal) {
  struct Case {
    int button;
    const char* refusal;
    const char* prompt;
  };
  const Case cases[] = {
      {1, "当主・世継は、できません", "加増する武将を選択して下さい(CP 1)"},
      {2, "当主・世継武将は、追放できません", "追放する武将を選択して下さい(CP 1)"},
      {3, "当主・世継武将は、隠居できません", "隠居させる武将を選択して下さい(CP 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    Give(c.button);
    ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
    ClickLine(LineOf(10));  // the head
    EXPECT_STREQ(LastMessage.text, c.refusal);
    std::string said;
    int32_t colour = -1;
    modals.Then([&](ModalRun& run) {
      said = LastMessage.text;
      colour = LastMessage.colour;
      run.window.CloseWindow(IDCANCEL);
    });
    ClickLine(LineOf(41));
    EXPECT_EQ(said, c.prompt) << "while the question is open";
    EXPECT_EQ(colour, 0);
    List().finishButton->Click();
    OneLoopPass();
  }
}

// 武将隠居 through its list: a man too young is refused; the retired man's son takes over, or no
// one does and he leaves his corps.
TEST_F(RetainersOfAFullerHouse, ARetirementAsksAndTellsWhoTookOver) {
  MessagesAtEachSound sounds;
  Give(3);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_EQ(int{Game.commandId}, 19);
  EXPECT_STREQ(LastMessage.speaker, "［軍備：武将隠居］");
  EXPECT_STREQ(LastMessage.text, "隠居させる武将を選択して下さい(CP 1)");
  ClickLine(LineOf(11));  // 40 years old
  EXPECT_STREQ(LastMessage.text, "隠居可能な武将は、４５歳以上です");
  sounds.said.clear();  // the refusal's sound comes before its text

  modals.Press(ConfirmDialogId, IDOK);
  FirstSeedWhere([] { return Random(100) < 80; });
  ClickLine(LineOf(42));
  char successor[sizeof GeneralRecord::name + 4] = {};
  std::memcpy(successor, Generals[42].name, sizeof Generals[42].name - 1);
  FormatFamilyName(successor);
  EXPECT_EQ(Generals[42].corps, 0u);
  EXPECT_EQ(std::string(successor, 8), "  丹羽  ") << "of the same family";

  modals.Press(ConfirmDialogId, IDOK);
  FirstSeedWhere([] { return Random(100) >= 80; });
  ClickLine(LineOf(43));
  EXPECT_EQ(Generals[43].corps, NoCorps);
  EXPECT_STREQ(LastMessage.text, "隠居させる武将を選択して下さい(CP 1)");

  EXPECT_EQ(Questions(),
            (std::vector<std::string>{"  丹羽  長秀に、隠居を命じますか", "  池田  恒興に、隠居を命じますか"}));
  EXPECT_EQ(sounds.said,
            (std::vector<std::string>{"  丹羽  長秀は、隠居しました",
                                      std::string("代わりに") + successor + "が、あとを継ぎました",
                                      "  池田  恒興は、隠居しました", "  池田  恒興の跡継ぎは、いませんでした"}));
  EXPECT_EQ(Houses[1].cp, 3);
  ExpectNoProblems();
}

}  // namespace
