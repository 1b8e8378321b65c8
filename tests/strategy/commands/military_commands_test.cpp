// The player's military commands that hand out units or build: 兵の募集 and 鉄炮購入 pay at the
// first start and hand out one unit a pick, 城の普請 and 兵糧増加 gather castles until 決定, and
// 兵農分離 and 郷士制度 ask, act and end. Each runs from its start through its real list, built from
// the world's generals and castles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "support/list_world.h"
#include "support/world_snapshot.h"
#include "ui/confirm.h"

namespace {


// The player's generals are the list's entries 0-4 in the list world: 10 (the head) 11 12 13 in
// castle 2, 14 in castle 3. His castles are entries 0 (castle 2) and 1 (castle 3).
constexpr int Niwa = 2;  // general 12, 80 soldiers and 80 guns
constexpr int KiyosuEntry = 0;

class MilitaryCommands : public list_world::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    Prepare();
  }
  // The list world afresh, with a purse, recruits and guns on offer.
  static void Prepare() {
    list_world::BuildListWorld();
    HouseRecord& h = Player();
    h.rank = 0;
    h.cp = 10;
    h.money = 500;
    ProvinceRecord& q = Provinces[0];
    q.recruits = 30;
    q.troopQuality = 40;
    q.gunLevel = 5;
    q.gunStock = 1000;
  }
  static HouseRecord& Player() { return Houses[1]; }

  // Starts a command as its palette button does.
  void Start(uint8_t command) {
    Ui.commandBusy = 1;
    Game.commandId = command;
    Client().DoCommand(command);
  }
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  void Decide() {
    List().decideButton->Click();
    OneLoopPass();
  }
  void Cancel() {
    List().cancelButton->Click();
    OneLoopPass();
  }
  int Questions() const {
    return static_cast<int>(std::count(modals.Captions().begin(), modals.Captions().end(), "確認"));
  }
  static std::string Said() { return LastMessage.text; }
  static void ForgetMessage() { std::memset(&LastMessage, 0, sizeof LastMessage); }
};

// ---- 兵の募集

TEST_F(MilitaryCommands, RecruitingAsksOnceAndPaysOneCp) {
  modals.Press(ConfirmDialogId, IDOK);
  Start(12);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(+Provinces[0].recruitDone, 1);
  EXPECT_EQ(+Player().cp, 9);
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Client().listPalette->Title(), "武将一覧(兵の募集)");
  EXPECT_EQ(Game.costTotal, 30);
  EXPECT_EQ(Game.cpTotal, 19);
  EXPECT_EQ(Game.uiMode, 2);
  EXPECT_EQ(Said(), "募集兵は、300人います。武将に兵を与えて下さい。");
  EXPECT_EQ(+Game.listRows[Niwa].id, 12);
  Cancel();
  EXPECT_EQ(Ui.commandBusy, 0);

  // Started again in the same turn: straight to the list, nothing paid.
  Start(12);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(+Player().cp, 9);
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Game.costTotal, 30);
}

TEST_F(MilitaryCommands, RecruitingDeclinedChangesNothingAndEnds) {
  const WorldSnapshot before;
  modals.Press(ConfirmDialogId, IDCANCEL);
  Start(12);
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_TRUE(before.Unchanged());
}

TEST_F(MilitaryCommands, RecruitsCostTwentiethsOfMoneyAndTheRestStayInTheProvince) {
  struct Case {
    int picks;
    uint32_t money;  // paid at 決定, rank 0
    uint8_t morale;  // corps 64's, (650 x 80 + picks x 40) / (650 + picks)
  };
  for (const Case& c : {Case{0, 0, 80}, Case{20, 1, 78}, Case{21, 2, 78}}) {
    SCOPED_TRACE(c.picks);
    Prepare();
    Provinces[0].recruitDone = 1;
    Start(12);
    ASSERT_TRUE(ListOpen());
    for (int i = 0; i < c.picks; ++i) ASSERT_EQ(List().OnRowLeft(Niwa), 0);
    EXPECT_EQ(+Game.listRows[Niwa].amount, c.picks);
    EXPECT_EQ(+Game.listRows[Niwa].state & RowPicked, c.picks ? RowPicked : 0);
    Decide();
    EXPECT_EQ(+Player().money, 500 - c.money);
    EXPECT_EQ(+Generals[12].soldiers, 80 + c.picks);
    EXPECT_EQ(+Provinces[0].recruits, 30 - c.picks);
    EXPECT_EQ(+Corps[64].morale, c.morale);
    EXPECT_EQ(Game.uiMode, 1);
    EXPECT_EQ(Ui.commandBusy, 0);
  }
}

TEST_F(MilitaryCommands, AnUnpickGivesAUnitBack) {
  Provinces[0].recruitDone = 1;
  Start(12);
  List().OnRowLeft(Niwa);
  List().OnRowLeft(Niwa);
  EXPECT_EQ(List().OnRowRight(Niwa), 0);
  EXPECT_EQ(+Game.listRows[Niwa].amount, 1);
  EXPECT_EQ(Game.costTotal, 29);
  EXPECT_EQ(Game.cpTotal, 20);
  EXPECT_EQ(List().OnRowRight(Niwa), 0);
  EXPECT_EQ(+Game.listRows[Niwa].state & RowPicked, 0);
  EXPECT_EQ(List().OnRowRight(Niwa), 1) << "none left to take back";
  EXPECT_EQ(Game.costTotal, 30);
}

TEST_F(MilitaryCommands, RecruitRefusalsInTheirOrderChangeNothing) {
  struct Case {
    const char* what;
    uint16_t costTotal;
    uint32_t money;
    uint16_t soldiers, cap;
    uint8_t page;
    const char* text;  // nullptr: only the error sound
  };
  const Case cases[] = {
      {"no recruits left, and the rest", 0, 0, 500, 400, 0, "募集兵が、いません"},
      {"money short, and the rest", 30, 0, 500, 400, 0, "残金が、足りません"},
      {"the most a general leads, and the cap", 30, 500, 500, 400, 0, "兵数が、最大です"},
      {"the year's cap", 30, 500, 120, 120, 0, "現在の年度では、これ以上配分することはできません"},
      {"on the second page", 30, 500, 80, 150, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Provinces[0].recruitDone = 1;
    Start(12);
    ASSERT_TRUE(ListOpen());
    Game.costTotal = c.costTotal;
    Player().money = c.money;
    Generals[12].soldiers = c.soldiers;
    Game.soldierCap = c.cap;
    Game.listPage = c.page;
    ForgetMessage();
    const WorldSnapshot before;
    const ListRow row = Game.listRows[Niwa];
    const uint16_t cpTotal = Game.cpTotal;
    EXPECT_EQ(List().OnRowLeft(Niwa), 1);
    EXPECT_EQ(Said(), c.text ? c.text : "");
    EXPECT_TRUE(before.Unchanged());
    EXPECT_EQ(+Game.listRows[Niwa].amount, row.amount);
    EXPECT_EQ(+Game.listRows[Niwa].state, row.state);
    EXPECT_EQ(Game.costTotal, c.costTotal);
    EXPECT_EQ(Game.cpTotal, cpTotal);
    Cancel();
  }
}

TEST_F(MilitaryCommands, RecruitsAreLimitedByTheHousesRoomButNeverToNone) {
  // The room the house will have once the levy has taken 3 of 尾張's koku.
  Provinces[0].koku = 568;
  HouseKoku(1);
  const auto limit = static_cast<int32_t>(HouseSoldierLimit(1));
  const int32_t others = 120 + 150 + 80 + 60;  // every soldier of the house but general 13's
  struct Case {
    const char* what;
    int32_t room;  // the limit less the house's soldiers
    uint16_t left;
  };
  for (const Case& c : {Case{"room for all", 30, 30}, Case{"room for ten", 10, 10}, Case{"no room", 0, 1},
                        Case{"over the limit", -50, 1}}) {
    SCOPED_TRACE(c.what);
    Prepare();
    Generals[13].soldiers = static_cast<uint16_t>(limit - c.room - others);
    modals.Press(ConfirmDialogId, IDOK);
    Start(12);
    EXPECT_EQ(+Provinces[0].koku, 568);
    EXPECT_EQ(+Provinces[0].recruits, c.left);
    EXPECT_EQ(Game.costTotal, c.left);
    if (ListOpen()) Cancel();
  }
}

// ---- 鉄炮購入

TEST_F(MilitaryCommands, GunsArePaidOnceAndNoGeneralTakesMoreThanHeMayCarry) {
  const GunRow& price = GunRowOf(5);
  modals.Press(ConfirmDialogId, IDOK);
  Start(13);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(+Player().cp, 10 - price.cp);
  EXPECT_EQ(+Player().money, 500 - price.money);
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Client().listPalette->Title(), "武将一覧(鉄炮購入)");
  EXPECT_EQ(Said(), "武将に鉄炮を与えて下さい");
  EXPECT_EQ(Game.costTotal, 1000);
  // Every general as many guns as he will take.
  for (int entry = 0; entry < 5; ++entry)
    for (int i = 0; i < 300; ++i) List().OnRowLeft(entry);
  EXPECT_EQ(Said(), "鉄炮が、多過ぎます");
  Decide();
  // Up to his soldiers; 丹羽 had as many already, 佐久間 the most any general may carry.
  const uint16_t guns[][2] = {{10, 120}, {11, 150}, {12, 80}, {13, 250}, {14, 60}};
  for (const auto& g : guns) EXPECT_EQ(+Generals[g[0]].guns, g[1]) << g[0];
  EXPECT_EQ(+Provinces[0].gunStock, 1000 - 90 - 140 - 60);

  // Again this turn: no question, no price, the rest of the stock.
  Start(13);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(+Player().cp, 10 - price.cp);
  EXPECT_EQ(+Player().money, 500 - price.money);
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Game.costTotal, 710);
}

// What the player reads while each purchase is asked: the command's title over the line, the offer
// (for guns) and the question with its price.
TEST_F(MilitaryCommands, TheRecruitAndGunQuestionsNameTheirPrice) {
  const GunRow& price = GunRowOf(5);
  const std::string offer = "鉄炮は、" + std::to_string(price.count) + "0丁購入可能です";
  char question[64];
  std::snprintf(question, sizeof question, "鉄炮を購入しますか(CP %d,費用 %2d)", price.cp, price.money);
  struct Case {
    uint8_t command;
    const char* title;
    std::string line, question;
  };
  const Case cases[] = {
      {12, "［軍備：兵の募集］", "", "  尾張国で兵を集めますか(CP 1)"},
      {13, "［軍備：鉄炮購入］", offer, question},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Prepare();
    std::strcpy(LastMessage.text, "before");
    std::string speaker, line, asked;
    modals.Then([&](ModalRun& run) {
      speaker = LastMessage.speaker;
      line = LastMessage.text;
      asked = run.text;
      static_cast<TDialog&>(run.window).PressButton(IDCANCEL);
    });
    Start(c.command);
    EXPECT_EQ(speaker, c.title);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(asked, c.question);
  }
}

// A slot edited by hand can fill the byte after a province's six name bytes: the question still
// names the province by those six.
TEST_F(MilitaryCommands, AProvinceNameWithoutItsNulIsAskedByItsSixBytes) {
  Provinces[0].name[6] = 'X';
  std::string asked;
  modals.Then([&](ModalRun& run) {
    asked = run.text;
    static_cast<TDialog&>(run.window).PressButton(IDCANCEL);
  });
  Start(12);
  EXPECT_EQ(asked, "  尾張国で兵を集めますか(CP 1)");
}

TEST_F(MilitaryCommands, AUsedUpStockOpensNoList) {
  Provinces[0].gunsBought = 1;
  Provinces[0].gunStock = 0;
  Start(13);
  EXPECT_EQ(Questions(), 0);
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Ui.commandBusy, 0) << "the command has ended";
}

TEST_F(MilitaryCommands, TheLastGunLeftIsRefused) {
  Provinces[0].gunsBought = 1;
  Provinces[0].gunStock = 1;
  Start(13);
  EXPECT_EQ(List().OnRowLeft(0), 0);
  EXPECT_EQ(List().OnRowLeft(0), 1);
  EXPECT_EQ(Said(), "残鉄炮が、ありません");
}

// ---- 城の普請

TEST_F(MilitaryCommands, CastleWorksTakeUpToThreeLevelsForOneCp) {
  // 清洲: level 5, terrain 3; a level costs 18, 27 and 36 as the first, second and third.
  struct Case {
    const char* what;
    uint8_t levelMax;
    int tries;
    uint8_t taken;
    uint32_t money;
    const char* refusal;
  };
  const Case cases[] = {
      {"three levels, a fourth refused", 12, 4, 3, 18 + 27 + 36, "一回の普請は、３レベルまでです"},
      {"one level below the top", 6, 2, 1, 18, "これ以上の普請は、できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    Castles[2].levelMax = c.levelMax;
    Start(24);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Client().listPalette->Title(), "城一覧(城の普請)");
    ASSERT_EQ(+Game.listRows[KiyosuEntry].id, 2);
    int accepted = 0;
    for (int i = 0; i < c.tries; ++i) accepted += List().OnRowLeft(KiyosuEntry) == 0;
    EXPECT_EQ(accepted, c.taken);
    EXPECT_EQ(Said(), c.refusal);
    EXPECT_EQ(+Game.listRows[KiyosuEntry].tag, c.taken);
    EXPECT_EQ(Game.costTotal, c.money);
    EXPECT_EQ(Game.cpTotal, 1);
    Decide();
    EXPECT_EQ(+Castles[2].level, 5 + c.taken);
    EXPECT_EQ(+Castles[2].actionCount, 1);
    EXPECT_EQ(+Player().money, 500 - c.money);
    EXPECT_EQ(+Player().cp, 9);
  }
  // Built this turn: refused.
  Start(24);
  EXPECT_EQ(List().OnRowLeft(KiyosuEntry), 1);
  EXPECT_EQ(Said(), "この城は、普請済みです");
}

TEST_F(MilitaryCommands, CastleWorksUnpickTakesBackTheLastLevel) {
  Castles[2].levelMax = 12;
  Start(24);
  List().OnRowLeft(KiyosuEntry);
  List().OnRowLeft(KiyosuEntry);
  EXPECT_EQ(List().OnRowRight(KiyosuEntry), 0);
  EXPECT_EQ(Game.costTotal, 18);
  EXPECT_EQ(Game.cpTotal, 1);
  EXPECT_EQ(List().OnRowRight(KiyosuEntry), 0);
  EXPECT_EQ(Game.costTotal, 0);
  EXPECT_EQ(Game.cpTotal, 0);
  EXPECT_EQ(+Game.listRows[KiyosuEntry].state & RowPicked, 0);
  EXPECT_EQ(List().OnRowRight(KiyosuEntry), 1);
}

TEST_F(MilitaryCommands, CastleWorksRefuseWhatThePurseCannotPay) {
  struct Case {
    uint32_t money;
    uint8_t cp;
    const char* text;
  };
  for (const Case& c : {Case{17, 5, "残金が、足りません"}, Case{500, 0, "ＣＰが、足りません"}}) {
    SCOPED_TRACE(c.text);
    Player().money = c.money;
    Player().cp = c.cp;
    Start(24);
    EXPECT_EQ(List().OnRowLeft(KiyosuEntry), 1);
    EXPECT_EQ(Said(), c.text);
    EXPECT_EQ(+Game.listRows[KiyosuEntry].tag, 0);
    Cancel();
  }
}

// ---- 兵糧増加

TEST_F(MilitaryCommands, ProvisionsRiseATenthAtMostAndStopAtFull) {
  struct Case {
    uint8_t provisions;
    uint8_t added;
  };
  for (const Case& c : {Case{60, 10}, Case{90, 10}, Case{95, 5}}) {
    SCOPED_TRACE(int(c.provisions));
    Prepare();
    Castles[2].provisions = c.provisions;
    Start(25);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Client().listPalette->Title(), "城一覧(兵糧増加)");
    EXPECT_STREQ(LastMessage.speaker, "［軍備：兵糧加増］");
    EXPECT_EQ(List().OnRowLeft(KiyosuEntry), 0);
    EXPECT_EQ(List().OnRowLeft(KiyosuEntry), 1);
    EXPECT_EQ(Said(), "一回の加増は、10％までです");
    EXPECT_EQ(+Game.listRows[KiyosuEntry].tag, c.added);
    Decide();
    EXPECT_EQ(+Castles[2].provisions, c.provisions + c.added);
    EXPECT_EQ(+Castles[2].actionFlag, 1);
    EXPECT_EQ(+Player().money, 500 - (5 + 3) * 1);
    EXPECT_EQ(+Player().cp, 9);
  }
  Castles[2].actionFlag = 0;
  Start(25);
  EXPECT_EQ(List().OnRowLeft(KiyosuEntry), 1);
  EXPECT_EQ(Said(), "これ以上の加増は、できません");
}

// ---- 兵農分離 and 郷士制度

TEST_F(MilitaryCommands, ReformsMoveMobilisationWithinItsBounds) {
  struct Case {
    const char* what;
    uint8_t command;
    uint8_t mobilisation, step;
    int answer;
    uint8_t after, cpAfter, reformDone;
    const char* said;
  };
  const Case cases[] = {
      {"兵農分離", 20, 40, 10, IDOK, 50, 5, 1, "動員率が、 50％に上がりました"},
      {"兵農分離 up to full", 20, 95, 10, IDOK, 100, 5, 1, "動員率が、100％に上がりました"},
      {"兵農分離 declined", 20, 40, 10, IDCANCEL, 40, 10, 0, ""},
      {"郷士制度", 21, 40, 10, IDOK, 30, 8, 1, "動員率が、 30％に下がりました"},
      {"郷士制度 down to none", 21, 7, 10, IDOK, 0, 8, 1, "動員率が、  0％に下がりました"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player().cp = 10;
    Player().reformDone = 0;
    Player().mobilisation = c.mobilisation;
    Player().mobilisationStep = c.step;
    std::string said;
    modals.Press(ConfirmDialogId, c.answer);
    if (c.answer == IDOK) modals.Then([&](ModalRun&) { said = LastMessage.text; });  // the wait
    Start(c.command);
    EXPECT_EQ(+Player().mobilisation, c.after);
    EXPECT_EQ(+Player().cp, c.cpAfter);
    EXPECT_EQ(+Player().reformDone, c.reformDone);
    EXPECT_EQ(said, c.said) << "told during the wait";
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Ui.commandBusy, 0) << "the command ends whatever the answer";
  }
}

}  // namespace
