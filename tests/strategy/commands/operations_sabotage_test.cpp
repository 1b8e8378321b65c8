// 城の破壊, 兵糧減少 and 敵の混乱 through their corps list and castle list: the refusals, what every
// attempt costs and spends, and what it can and cannot do to a castle, over many draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "support/list_world.h"
#include "support/world_snapshot.h"
#include "tests/support/tiny_world_names.h"
#include "ui/confirm.h"

namespace {

// 清洲's castle list: 稲葉山 (castle 6, corps 65), then 岩倉 (castle 4, corps 67 and 68).
constexpr int InabayamaEntry = 0, IwakuraEntry = 1;

class Sabotage : public list_world::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    Prepare();
    modals.Always([this](ModalRun& run) {
      if (run.resourceId != ConfirmDialogId) return;  // the waits end by themselves
      asked.push_back(static_cast<TDialog&>(run.window).ControlText(1000));
      static_cast<TDialog&>(run.window).PressButton(answer);
    });
  }
  static void Prepare() {
    list_world::BuildListWorld();
    MarkCastleRelations(1);
    HouseRecord& h = Houses[1];
    h.rank = 3;
    h.cp = 10;
    h.money = 500;
    Castles[IwakuraCastle].level = 5;
    Castles[IwakuraCastle].provisions = 50;
  }
  void Start(uint8_t command) {
    Ui.commandBusy = 1;
    Game.commandId = command;
    Client().DoCommand(command);
  }
  bool CorpsListOpen() const { return Ui.openFlags[OpenFlag::CommandList] != 0; }
  bool CastleListOpen() const { return Ui.openFlags[OpenFlag::SubList] != 0; }
  void Close() {
    while (Client().listPalette) {
      Client().listPalette->Client().finishButton->Click();
      OneLoopPass();
    }
  }
  static std::string Said() { return LastMessage.text; }

  int answer = IDOK;
  std::vector<std::string> asked;
};

TEST_F(Sabotage, EachCommandOpensItsCorpsListWithThePriceOfAnAttempt) {
  const struct {
    uint8_t command;
    const char *corpsTitle, *castleTitle, *title;
  } cases[] = {
      {52, "軍団一覧(城の破壊)", "城一覧(城の破壊)", "［作戦：城の破壊］"},
      {53, "軍団一覧(兵糧減少)", "城一覧(兵糧減少)", "［作戦：兵糧減少］"},
      {54, "軍団一覧(敵の混乱)", "城一覧(敵の混乱)", "［作戦：敵の混乱］"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corpsTitle);
    Prepare();
    Start(c.command);
    ASSERT_TRUE(CorpsListOpen());
    EXPECT_EQ(Client().listPalette->Title(), c.corpsTitle);
    EXPECT_EQ(std::string(Game.cmdTitle), c.title);
    EXPECT_EQ(Said(), "どの軍団に実行させますか");
    EXPECT_EQ(Game.costTotal, 80);
    EXPECT_EQ(Game.cpTotal, 3);
    EXPECT_EQ(Game.listRows[NagoyaCorpsEntry].state, 2) << "那古野 has no foreign neighbour";
    List().OnRowLeft(KiyosuCorpsEntry);
    ASSERT_TRUE(CastleListOpen());
    EXPECT_EQ(Client().listPalette->Title(), c.castleTitle);
    EXPECT_EQ(+Game.listRows[InabayamaEntry].id, InabayamaCastle);
    EXPECT_EQ(+Game.listRows[IwakuraEntry].id, IwakuraCastle);
    EXPECT_NE(Said().find("軍団に、どの城を工作させますか"), std::string::npos);
    EXPECT_EQ(Game.costTotal, 80);
    EXPECT_EQ(Game.cpTotal, 3);
    Close();
    EXPECT_EQ(Ui.commandBusy, 0);
  }
}

TEST_F(Sabotage, AStartWhileAListIsOpenDoesNothing) {
  Start(44);
  ListPalette* open = Client().listPalette;
  Start(52);
  EXPECT_EQ(Client().listPalette, open);
  EXPECT_EQ(Client().listPalette->Title(), "作戦行動");
  EXPECT_FALSE(CastleListOpen());
}

TEST_F(Sabotage, CorpsRefusalsInTheirOrder) {
  for (uint8_t command : {52, 53, 54}) {
    SCOPED_TRACE(command);
    const struct {
      int entry;
      bool acted;
      const char* text;
    } cases[] = {{NagoyaCorpsEntry, true, "行動済みです"},
                 {NagoyaCorpsEntry, false, "謀略可能な敵城に隣接していません"}};
    for (const auto& c : cases) {
      Prepare();
      if (c.acted) Corps[66].flags |= CorpsFlag::Acted;
      Start(command);
      const WorldSnapshot before;
      List().OnRowLeft(c.entry);
      EXPECT_EQ(Said(), c.text);
      EXPECT_FALSE(CastleListOpen());
      EXPECT_TRUE(before.Unchanged());
      Close();
    }
  }
}

// Each case also breaks the later tests, so only the first may speak; the castle list stays.
TEST_F(Sabotage, CastleRefusalsInTheirOrder) {
  const struct {
    uint8_t command;
    void (*arrange)();
    const char* text;
  } cases[] = {
      {52, [] { Castles[IwakuraCastle].actionFlag = 1, Castles[IwakuraCastle].relation = 2; }, "謀略済みです"},
      {52, [] { Castles[IwakuraCastle].relation = 2; }, "この城は同盟大名の城です"},
      {53, [] { Castles[IwakuraCastle].relation = 3; }, "この城は従属大名の城です"},
      {54, [] { Castles[IwakuraCastle].garrison[0] = Castles[IwakuraCastle].garrison[1] = NoCorps; },
       "敵軍団がいません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Prepare();
    Start(c.command);
    List().OnRowLeft(KiyosuCorpsEntry);
    c.arrange();
    const WorldSnapshot before;
    List().OnRowLeft(IwakuraEntry);
    EXPECT_EQ(Said(), c.text);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(CastleListOpen());
    EXPECT_TRUE(before.Unchanged());
    Close();
  }
}

TEST_F(Sabotage, DecliningKeepsTheCastleList) {
  answer = IDCANCEL;
  Start(52);
  List().OnRowLeft(KiyosuCorpsEntry);
  const WorldSnapshot before;
  List().OnRowLeft(IwakuraEntry);
  EXPECT_EQ(asked, std::vector<std::string>{"  岩倉城に工作します"});
  EXPECT_TRUE(CastleListOpen());
  EXPECT_TRUE(before.Unchanged());
  EXPECT_EQ(Game.listRows[IwakuraEntry].state & RowPicked, 0);
  Close();
}

// Over many draws: each attempt costs 3 CP and 80, spends the corps and the castle and closes both
// lists, success or not; what it takes keeps the castle at 1 at least and the fatigue at 99 at most.
TEST_F(Sabotage, EveryAttemptPaysSpendsAndStaysInBounds) {
  const struct {
    uint8_t command;
    uint8_t value;  // 岩倉's level (52), provisions (53) or its corps' fatigue (54)
    bool canChange;
  } cases[] = {
      {52, 5, true},  {52, 1, false}, {52, 0, false},  {53, 50, true}, {53, 1, false},
      {54, 60, true}, {54, 95, true}, {54, 100, true},  // kept as the rule has it: a success brings 100 down to 99
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.command} << " at " << int{c.value});
    int successes = 0, failures = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
      Prepare();
      CastleRecord& iwakura = Castles[IwakuraCastle];
      if (c.command == 52) iwakura.level = c.value;
      if (c.command == 53) iwakura.provisions = c.value;
      if (c.command == 54) Corps[67].fatigue = Corps[68].fatigue = c.value;
      RuntimeSrand(seed);
      Start(c.command);
      List().OnRowLeft(KiyosuCorpsEntry);
      List().OnRowLeft(IwakuraEntry);
      for (int pass = 0; pass < 3; ++pass) OneLoopPass();  // the castle list, then the corps list
      EXPECT_FALSE(CorpsListOpen());
      EXPECT_FALSE(CastleListOpen());
      EXPECT_EQ(Ui.commandBusy, 0);
      EXPECT_EQ(Houses[1].cp, 7);
      EXPECT_EQ(+Houses[1].money, 420u);
      EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, CorpsFlag::Acted);
      EXPECT_EQ(iwakura.actionFlag, 1);
      const int after = c.command == 52 ? iwakura.level : c.command == 53 ? iwakura.provisions : Corps[67].fatigue;
      const bool changed = after != c.value;
      if (!c.canChange) {
        EXPECT_FALSE(changed);
      }
      if (c.command == 54) {
        EXPECT_LE(after, 99);
        EXPECT_EQ(Corps[68].fatigue != c.value, changed) << "the whole garrison or none";
        EXPECT_EQ(Corps[65].fatigue, 0) << "another castle's corps";
      } else {
        EXPECT_LE(after, c.value);
        EXPECT_GE(after, std::min<int>(c.value, 1));
      }
      ++(changed ? successes : failures);
    }
    EXPECT_GT(c.canChange ? successes : failures, 0);
  }
}

}  // namespace
