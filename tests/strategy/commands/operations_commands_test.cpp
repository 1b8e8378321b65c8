// The player's operations commands through their real lists: 作戦行動 orders a corps of the focused
// province against a linked castle, picked on the province map; 総動員 asks and mobilises at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "strategy/commands/operations_targets.h"
#include "support/list_world.h"
#include "support/player_clicks.h"
#include "support/tables_only.h"
#include "support/world_snapshot.h"
#include "tests/support/tiny_world_names.h"
#include "ui/confirm.h"
#include "windows/command_list_clients.h"

namespace {

// The castle of the corps list's second entry, 那古野, has its only link to 清洲.
constexpr uint16_t Harbour = 7;

// The world of the commands and what they mark, for the fixture with the program and the one
// without.
struct OperationsCommandsWorld {
  // 清洲 also has a sea link of distance 1 to castle 7 (house 2's): a march cost of 4 at mobilisation 0,
  // 8 by sea. Corps 64 has 650 soldiers, so an order costs 97 at rank 3 (15 %).
  static void Prepare() {
    list_world::BuildListWorld();
    Castles[2].links[3] = MakeLinkWord(Harbour, 1, true);
    Castles[Harbour].ownerHouse = 2;
    std::strcpy(Castles[Harbour].name, "  湊城");
    Houses[2].headGeneral = 20;
    MarkCastleRelations(1);
    HouseRecord& h = Player();
    h.rank = 3;
    h.cp = 10;
    h.money = 500;
    h.mobilisation = 0;
  }
  static HouseRecord& Player() { return Houses[1]; }
  static bool NoMarks() {
    return std::all_of(std::begin(Castles), std::end(Castles), [](const CastleRecord& c) { return c.mapMark == 0; });
  }
  static bool OnlyTheseUngreyed(std::initializer_list<uint16_t> castles) {
    for (uint16_t c = 0; c < CastleCount; ++c) {
      const bool open = std::find(castles.begin(), castles.end(), c) != castles.end();
      if (Castles[c].mapMark != (open ? 0 : 1)) return false;
    }
    return true;
  }
};

class OperationsCommands : public list_world::ListTest, protected OperationsCommandsWorld {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    Prepare();
  }
  void Start(uint8_t command) {
    Ui.commandBusy = 1;
    Game.commandId = command;
    Client().DoCommand(command);
  }
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  CorpsThenCastleClient& Orders() const { return dynamic_cast<CorpsThenCastleClient&>(List()); }
  void Finish() {
    List().finishButton->Click();
    OneLoopPass();
  }
  static std::string Said() { return LastMessage.text; }
  // The next confirmation is answered with the button; its question is kept in asked.
  void Answer(int button) {
    modals.Then([this, button](ModalRun& run) {
      EXPECT_EQ(run.resourceId, ConfirmDialogId);
      asked = static_cast<TDialog&>(run.window).ControlText(1000);
      saidWhileAsked = LastMessage.text;
      static_cast<TDialog&>(run.window).PressButton(button);
    });
  }
  std::string asked, saidWhileAsked;
  int Questions() const {
    return static_cast<int>(std::count(modals.Captions().begin(), modals.Captions().end(), "確認"));
  }
};

// The rules that read and write only the tables, on the same world and without the program.
class OperationsTables : public TablesOnlyTest, protected OperationsCommandsWorld {
 protected:
  void SetUp() override { Prepare(); }
};

// ---- the links and the map marks

TEST_F(OperationsTables, LinksAndSeaLinks) {
  EXPECT_EQ(CastleLinkMissing(2, IwakuraCastle), 0);
  EXPECT_EQ(CastleLinkMissing(2, IshiyamaCastle), 1);
  EXPECT_EQ(CastleLinkMissing(IwakuraCastle, 2), 1) << "a link is one castle's";
  EXPECT_EQ(SeaLinkMissing(2, Harbour), 0);
  EXPECT_EQ(SeaLinkMissing(2, IwakuraCastle), 1);
  EXPECT_EQ(SeaLinkMissing(2, IshiyamaCastle), 1) << "no link, no sea link";
}

TEST_F(OperationsTables, TheAttackableCastlesAreTheLinkedForeignOnesWithRoomForOrders) {
  MarkAttackableCastles(2);
  EXPECT_TRUE(OnlyTheseUngreyed({2, IwakuraCastle, InabayamaCastle, Harbour})) << "the own 那古野 is greyed";
  Castles[InabayamaCastle].actionCount = 3;
  Castles[IwakuraCastle].actionCount = 2;
  MarkAttackableCastles(2);
  EXPECT_TRUE(OnlyTheseUngreyed({2, IwakuraCastle, Harbour})) << "three orders grey a castle";
}

// ---- 作戦行動

// An ally's or a bound house's castle is refused as a target, so it is never offered: the map greys
// it, and a corps that has only such castles beside it is refused at its row, as one beside only
// its own castles is. The player clicks the row.
TEST_F(OperationsCommands, NoCastleTheOrderWouldRefuseIsOffered) {
  struct Case {
    const char* what;
    uint8_t iwakura, inabayama, harbour;  // the relations of 清洲's three foreign neighbours
    bool taken;
    std::initializer_list<uint16_t> offered;
  };
  constexpr uint8_t Other = CastleRelation::Other, Ally = CastleRelation::Ally, Bound = CastleRelation::Bound;
  const Case cases[] = {
      {"all enemies", Other, Other, Other, true, {2, IwakuraCastle, InabayamaCastle, Harbour}},
      {"an ally among enemies", Ally, Other, Other, true, {2, InabayamaCastle, Harbour}},
      {"a vassal among enemies", Other, Other, Bound, true, {2, IwakuraCastle, InabayamaCastle}},
      {"only an ally and vassals", Bound, Ally, Bound, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    Castles[IwakuraCastle].relation = c.iwakura;
    Castles[InabayamaCastle].relation = c.inabayama;
    Castles[Harbour].relation = c.harbour;
    Start(44);
    EXPECT_EQ(Game.listRows[KiyosuCorpsEntry].state, c.taken ? 0 : 1);
    Click(List(), QPointF(100, 30 + 20 * KiyosuCorpsEntry));
    EXPECT_EQ(Orders().waitingForCorps, c.taken ? 0 : 1);
    if (c.taken) {
      EXPECT_TRUE(OnlyTheseUngreyed(c.offered));
    } else {
      EXPECT_EQ(Said(), "攻撃可能な城に隣接していません");
      EXPECT_TRUE(NoMarks()) << "no castle is marked for a corps not taken";
    }
    Finish();
  }
}

TEST_F(OperationsCommands, AnOrderRecordsTheTargetAndPaysItsPriceOnly) {
  Corps[64].fatigue = 10;
  Start(44);
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Client().listPalette->Title(), "作戦行動");
  EXPECT_EQ(std::string(Game.cmdTitle), "［作戦：作戦行動］");
  EXPECT_EQ(Said(), "どの軍団に命令しますか");
  EXPECT_EQ(Game.uiMode, 2);
  EXPECT_EQ(+Game.listRows[KiyosuCorpsEntry].id, 64);
  EXPECT_EQ(Game.listRows[NagoyaCorpsEntry].state, 1) << "every castle linked to 那古野 is the player's";

  List().OnRowLeft(KiyosuCorpsEntry);
  EXPECT_EQ(Orders().waitingForCorps, 0);
  EXPECT_EQ(Game.costTotal, 97);
  EXPECT_EQ(BattleWork.orderCorps, 64);
  EXPECT_EQ(BattleWork.orderCastle, 2);
  EXPECT_TRUE(OnlyTheseUngreyed({2, IwakuraCastle, InabayamaCastle, Harbour}));
  EXPECT_NE(Said().find("軍団に、どの城を攻めさせますか"), std::string::npos) << Said();
  EXPECT_EQ(Game.listRows[KiyosuCorpsEntry].state & RowPicked, 0)
      << "the pick mark goes once the target is asked";

  Answer(IDOK);
  List().PickMapCastle(IwakuraCastle);
  EXPECT_EQ(Questions(), 1);
  EXPECT_NE(asked.find("軍団に、\n  岩倉城を攻めさせます"), std::string::npos) << asked;
  EXPECT_EQ(saidWhileAsked, "") << "the message line is cleared while the question is open";
  EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, CorpsFlag::Acted);
  EXPECT_EQ(Corps[64].targetCastle, IwakuraCastle);
  EXPECT_EQ(Castles[IwakuraCastle].actionCount, 1);
  EXPECT_EQ(+Player().money, 500u - 97);
  EXPECT_EQ(Player().cp, 10) << "no CP";
  EXPECT_EQ(Corps[64].fatigue, 10) << "the march's fatigue waits for the battle phase";
  EXPECT_EQ(Corps[64].castle, 2) << "the corps stays at home";
  // The list again, the corps acted and yellow, the marks gone.
  EXPECT_EQ(Orders().waitingForCorps, 1);
  EXPECT_EQ(Said(), "どの軍団に命令しますか");
  EXPECT_EQ(Game.listRows[KiyosuCorpsEntry].state, 1);
  EXPECT_EQ(Colour(KiyosuCorpsEntry), Yellow);
  EXPECT_TRUE(NoMarks());
  Finish();
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Ui.commandBusy, 0);
}

// The price is the corps' soldiers by the rank's share, in 32 bits: 3,000 soldiers at 25 % are 750.
TEST_F(OperationsCommands, AnOrdersPriceFollowsTheRank) {
  const struct {
    uint8_t rank;
    uint16_t soldiers;  // of general 13, the others keeping 350
    uint16_t price;
  } cases[] = {{0, 300, 0}, {3, 300, 97}, {5, 2650, 750}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    Prepare();
    Player().rank = c.rank;
    Player().money = 1000;
    Generals[13].soldiers = c.soldiers;
    Start(44);
    List().OnRowLeft(KiyosuCorpsEntry);
    EXPECT_EQ(Game.costTotal, c.price);
    Answer(IDOK);
    List().PickMapCastle(InabayamaCastle);
    EXPECT_EQ(Corps[64].targetCastle, InabayamaCastle);
    EXPECT_EQ(+Player().money, 1000u - c.price);
    Finish();
  }
}

TEST_F(OperationsCommands, CorpsPickRefusalsInTheirOrder) {
  struct Case {
    const char* what;
    int entry;
    bool acted;
    uint32_t money;
    const char* text;
  };
  const Case cases[] = {
      {"acted, poor and nothing to attack", KiyosuCorpsEntry, true, 0, "行動済みです"},
      {"one short of the price", KiyosuCorpsEntry, false, 96, "残金が、足りません"},
      {"no foreign castle linked", NagoyaCorpsEntry, false, 500, "攻撃可能な城に隣接していません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    if (c.acted) Corps[64].flags |= CorpsFlag::Acted;
    Player().money = c.money;
    Start(44);
    const WorldSnapshot before;
    List().OnRowLeft(c.entry);
    EXPECT_EQ(Said(), c.text);
    EXPECT_EQ(LastMessage.colour, 0x0000FF) << "a system message";
    EXPECT_EQ(Orders().waitingForCorps, 1);
    EXPECT_TRUE(before.Unchanged());
    Finish();
  }
  Prepare();
  Player().money = 97;
  Start(44);
  List().OnRowLeft(KiyosuCorpsEntry);
  EXPECT_EQ(Orders().waitingForCorps, 0) << "the price exactly";
}

// Each case also breaks every later test, so only the first that fails may speak.
TEST_F(OperationsCommands, TargetRefusalsInTheirOrderKeepThePick) {
  struct Case {
    const char* what;
    uint16_t target;
    void (*arrange)();
    const char* text;
  };
  const Case cases[] = {
      {"own", 3, [] {}, "那古野城は、我家の城です"},
      {"not linked", IshiyamaCastle, [] {}, "  石山城は、隣接している城ではありません"},
      {"ally", IwakuraCastle, [] { Castles[IwakuraCastle].relation = CastleRelation::Ally; },
       "  岩倉城は、同盟大名の城です"},
      {"bound", IwakuraCastle, [] { Castles[IwakuraCastle].relation = CastleRelation::Bound; },
       "  岩倉城は、臣従大名の城です"},
      {"typhoon at a struck harbour", Harbour, [] { Castles[2].disasterHit = 1; },
       "台風の為、海上を通る事ができません"},
      {"three orders", IwakuraCastle, [] {}, "  岩倉城は、すでに３軍団の目標です"},
      {"too tired by sea", Harbour, [] { Castles[Harbour].actionCount = 0; }, "疲労が多すぎます（行軍疲労  8）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    Game.weatherFlags = 0x02;
    Castles[c.target].actionCount = 3;
    Castles[IshiyamaCastle].relation = CastleRelation::Ally;
    Start(44);
    List().OnRowLeft(KiyosuCorpsEntry);
    Corps[64].fatigue = 95;
    c.arrange();
    const WorldSnapshot before;
    List().PickMapCastle(c.target);
    EXPECT_EQ(Said(), c.text);
    EXPECT_EQ(LastMessage.colour, 0x0000FF);
    EXPECT_EQ(Questions(), 0);
    EXPECT_TRUE(before.Unchanged());
    EXPECT_EQ(Orders().waitingForCorps, 0) << "the corps stays picked";
    Finish();
  }
}

TEST_F(OperationsCommands, ATyphoonStopsOnlyASeaMarchFromAStruckCastle) {
  struct Case {
    const char* what;
    uint16_t target;
    uint8_t struck;
    bool ordered;
  };
  const Case cases[] = {
      {"sea, harbour not struck", Harbour, 0, true},
      {"sea, harbour struck", Harbour, 1, false},
      {"road, castle struck", IwakuraCastle, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    Game.weatherFlags = 0x02;
    Castles[2].disasterHit = c.struck;  // which triples the march: 96 by road
    Corps[64].fatigue = 0;
    Start(44);
    List().OnRowLeft(KiyosuCorpsEntry);
    if (c.ordered) Answer(IDOK);
    List().PickMapCastle(c.target);
    EXPECT_EQ(Corps[64].targetCastle, c.ordered ? c.target : NoCastle);
    Finish();
  }
}

TEST_F(OperationsCommands, AFullFatigueAtOneHundredStillMarches) {
  Corps[64].fatigue = 92;  // + 8 by sea is 100, not more
  Start(44);
  List().OnRowLeft(KiyosuCorpsEntry);
  Answer(IDOK);
  List().PickMapCastle(Harbour);
  EXPECT_EQ(Corps[64].targetCastle, Harbour);
}

TEST_F(OperationsCommands, ARefusedCastleKeepsThePickAndAnotherIsOrdered) {
  Start(44);
  List().OnRowLeft(KiyosuCorpsEntry);
  List().PickMapCastle(3);
  EXPECT_EQ(Said(), "那古野城は、我家の城です");
  List().OnRowLeft(NagoyaCorpsEntry);
  EXPECT_EQ(BattleWork.orderCorps, 64) << "no row is taken while a castle is awaited";
  Answer(IDOK);
  List().PickMapCastle(IwakuraCastle);
  EXPECT_EQ(Corps[64].targetCastle, IwakuraCastle);
}

TEST_F(OperationsCommands, DecliningAsksForTheTargetAgainAndARightClickUnpicks) {
  Start(44);
  List().OnRowLeft(KiyosuCorpsEntry);
  const WorldSnapshot before;
  Answer(IDCANCEL);
  List().PickMapCastle(IwakuraCastle);
  EXPECT_EQ(Questions(), 1);
  EXPECT_NE(Said().find("軍団に、どの城を攻めさせますか"), std::string::npos) << Said();
  EXPECT_TRUE(before.Unchanged());
  EXPECT_EQ(Orders().waitingForCorps, 0);

  List().OnRowRight(KiyosuCorpsEntry);
  EXPECT_EQ(Orders().waitingForCorps, 1);
  EXPECT_EQ(Said(), "どの軍団に命令しますか");
  EXPECT_TRUE(NoMarks());
  List().PickMapCastle(IwakuraCastle);
  EXPECT_EQ(Questions(), 1) << "a castle click without a corps does nothing";
  EXPECT_EQ(Corps[64].targetCastle, NoCastle);
}

TEST_F(OperationsCommands, ClosingTheListWhileATargetIsAwaitedClearsTheMarks) {
  Start(44);
  List().OnRowLeft(KiyosuCorpsEntry);
  ASSERT_EQ(Castles[3].mapMark, 1);
  Finish();
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_TRUE(NoMarks());
}

// Two more corps against 岩倉 fill it: a fourth is refused and the castle stays greyed.
TEST_F(OperationsCommands, AThirdOrderGreysTheCastle) {
  Castles[IwakuraCastle].actionCount = 2;
  Start(44);
  List().OnRowLeft(KiyosuCorpsEntry);
  Answer(IDOK);
  List().PickMapCastle(IwakuraCastle);
  EXPECT_EQ(Castles[IwakuraCastle].actionCount, 3);
  MarkAttackableCastles(2);
  EXPECT_EQ(Castles[IwakuraCastle].mapMark, 1);
}

// ---- 総動員

TEST_F(OperationsCommands, MobilisationAsksItsPriceAndMobilises) {
  Player().mobilisation = 40;  // (117 - 40) / 18 = 4 CP
  Answer(IDOK);
  Start(48);
  ASSERT_EQ(Questions(), 1);
  EXPECT_EQ(asked, "全兵力を動員しますか(CP 4)");
  EXPECT_EQ(Player().cp, 6);
  EXPECT_EQ(Player().mobilised, 1);
  EXPECT_LT(Provinces[0].residents, 64) << "the land pays";
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_FALSE(ListOpen());
}

TEST_F(OperationsCommands, MobilisationDeclinedChangesNothing) {
  const WorldSnapshot before;
  Answer(IDCANCEL);
  Start(48);
  EXPECT_EQ(Questions(), 1);
  EXPECT_TRUE(before.Unchanged());
  EXPECT_EQ(Ui.commandBusy, 0);
}

}  // namespace
