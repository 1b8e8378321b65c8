// The battle phase over small worlds: who marches where and at what cost, which battles open, and
// how lent corps go home afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/tiny_houses.h"
#include "support/tiny_world.h"
#include "war/window/battle_window.h"

namespace {

// What a battle window saw as it opened.
struct BattleSeen {
  int16_t castle;
  std::vector<uint16_t> attackers;
  uint8_t relation;  // of the battle castle, as marked when the battle opened
  bool visible;
};

class BattlePhaseTest : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildTinyWorld(1560, 2);
    Game.flowGame = 1;
    modals.Always([this](ModalRun& run) {
      if (run.caption != "合戦") return;
      BattleSeen seen{BattleWork.castle, {}, Castles[BattleWork.castle].relation, run.window.IsWindowVisible()};
      for (uint16_t corps : Castles[BattleWork.castle].attackers)
        if (corps != NoCorps) seen.attackers.push_back(corps);
      battles.push_back(seen);
    });
  }

  // A corps of generals (ids from `general`) in the castle, in the owner's list unless independent.
  static void AddCorps(uint16_t corps, uint16_t castle, uint16_t general, int members = 1, uint16_t soldiers = 50) {
    CorpsRecord& c = Corps[corps];
    c.castle = castle;
    c.lenderHouse = NoHouse;
    for (int m = 0; m < members; ++m) {
      c.members[m] = static_cast<uint16_t>(general + m);
      Generals[general + m].corps = corps;
      Generals[general + m].soldiers = soldiers;
      Generals[general + m].military = 50;
    }
    for (uint16_t& slot : Castles[castle].garrison)
      if (slot == NoCorps) {
        slot = corps;
        break;
      }
    const uint8_t owner = Castles[castle].ownerHouse;
    if (owner == Independents) return;
    for (uint16_t& entry : Houses[owner].corpsList)
      if (entry == NoCorps) {
        entry = corps;
        break;
      }
  }
  static void Order(uint16_t corps, uint16_t target) {
    Corps[corps].flags |= CorpsFlag::Acted;
    Corps[corps].targetCastle = target;
  }
  static void Link(uint16_t a, uint16_t b, uint8_t distance) {
    for (uint16_t* links : {Castles[a].links, Castles[b].links}) {
      const uint16_t other = links == Castles[a].links ? b : a;
      for (int i = 0; i < 5; ++i)
        if (links[i] == NoLink) {
          links[i] = MakeLinkWord(other, distance, false);
          break;
        }
    }
  }
  static bool Ordered(uint16_t corps) {
    return (Corps[corps].flags & CorpsFlag::Acted) || Corps[corps].targetCastle != NoCastle;
  }

  std::vector<BattleSeen> battles;
};

// Independent corps 320 in castle 10 (province 1) and its target, castle 4 of house 2.
void IndependentsBeforeCastle4(uint8_t fatigue, bool joint) {
  Castles[10].ownerHouse = Independents;
  Game.indepCorps[0] = 320;
  Provinces[1].indepFlag = joint ? 1 : 0;
  Corps[320].fatigue = fatigue;
}

TEST_F(BattlePhaseTest, ATiredIndependentCorpsDropsItsOrderWithoutABattle) {
  AddCorps(320, 10, 100);
  IndependentsBeforeCastle4(90, false);
  Link(10, 4, 5);  // the independents pay 4 a distance unit: 20
  Order(320, 4);
  Client().BattlePhase();
  EXPECT_TRUE(battles.empty());
  EXPECT_FALSE(Ordered(320));
  EXPECT_EQ(Corps[320].fatigue, 90);
  EXPECT_EQ(Castles[10].garrison[0], 320);
}

TEST_F(BattlePhaseTest, AJointOperationIsOneBattleAndLeavesTheTiredCorpsHome) {
  AddCorps(320, 10, 100);
  AddCorps(321, 10, 101);
  AddCorps(322, 10, 102);
  IndependentsBeforeCastle4(0, true);
  Game.indepCorps[1] = 321;
  Game.indepCorps[2] = 322;
  Corps[322].fatigue = 95;
  Link(10, 4, 2);
  for (uint16_t corps : {320, 321, 322}) Order(corps, 4);
  Client().BattlePhase();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].castle, 4);
  EXPECT_EQ(battles[0].attackers, (std::vector<uint16_t>{320, 321}));
  EXPECT_FALSE(battles[0].visible);
  EXPECT_EQ(Corps[320].fatigue, 8);
  EXPECT_FALSE(Ordered(322));
  EXPECT_EQ(Corps[322].fatigue, 95);
  EXPECT_EQ(Castles[10].garrison[0], 322) << "the tired corps stays, first in the compacted garrison";
}

TEST_F(BattlePhaseTest, ACastleTakenByTheOwnSideEarlierKeepsTheCorpsHome) {
  Link(2, 4, 3);
  Order(64, 4);
  Castles[4].ownerHouse = Oda;  // taken earlier in the phase
  Client().BattlePhase();
  EXPECT_TRUE(battles.empty());
  EXPECT_EQ(Corps[64].targetCastle, NoCastle);
  EXPECT_EQ(Castles[2].garrison[0], 64);
}

TEST_F(BattlePhaseTest, AHouseCorpsMarchesTiresAndFightsOnce) {
  Link(2, 4, 3);
  Order(64, 4);
  Houses[Oda].mobilisation = 60;  // travel costs distance x (120 - 60) / 30
  Client().BattlePhase();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].attackers, (std::vector<uint16_t>{64}));
  EXPECT_EQ(battles[0].relation, CastleRelation::Other) << "marked from the marching house's view";
  EXPECT_EQ(Corps[64].fatigue, 6);
}

TEST_F(BattlePhaseTest, AFourthOrderOnOneCastleLapses) {
  Link(2, 4, 1);
  AddCorps(66, 2, 30);
  AddCorps(67, 2, 31);
  AddCorps(68, 3, 32);
  Link(3, 4, 1);
  for (uint16_t corps : {64, 66, 67, 68}) Order(corps, 4);
  Client().BattlePhase();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].attackers, (std::vector<uint16_t>{64, 66, 67}));
  EXPECT_FALSE(Ordered(68));
  EXPECT_EQ(Castles[3].garrison[0], 68);
}

TEST_F(BattlePhaseTest, AtThePlayersCastleRelationsAreMarkedFromHisView) {
  Game.playerHouse = Takeda;
  Link(2, 4, 1);
  Order(64, 4);
  Client().BattlePhase();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].relation, CastleRelation::Own);
}

TEST_F(BattlePhaseTest, AfterThePhaseTheMainScriptRunsAgain) {
  Link(2, 4, 1);
  Order(64, 4);
  Client().BattlePhase();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(Ui.inputEnabled, 1);
  EXPECT_EQ(Client().battlePalette, nullptr);
  EXPECT_FALSE(Client().Sequencer().IsState(1)) << "the main sequencer runs";
  for (const CastleRecord& castle : Castles)
    EXPECT_TRUE(
        std::all_of(std::begin(castle.attackers), std::end(castle.attackers), [](uint16_t c) { return c == NoCorps; }));
}

// A corps of house 2 lent to house 1, standing in house 1's castle 3.
class Reinforcements : public BattlePhaseTest {
 protected:
  void SetUp() override {
    BattlePhaseTest::SetUp();
    AddCorps(70, 3, 40, 2);
    Corps[70].lenderHouse = Takeda;
    Link(3, 4, 2);  // house 2's castle 4 lies next to house 1's castle 3
  }
};

TEST_F(Reinforcements, ALentCorpsGoesHomeUnderItsLendersRecord) {
  Client().BattlePhase();
  EXPECT_EQ(Corps[70].members[0], NoGeneral);
  const uint16_t* list = Houses[Takeda].corpsList;
  const uint16_t back = list[1];
  ASSERT_NE(back, NoCorps);
  EXPECT_GE(back, 64);
  EXPECT_EQ(Corps[back].members[0], 40);
  EXPECT_EQ(Generals[40].corps, back);
  EXPECT_EQ(Generals[41].corps, back);
  EXPECT_EQ(Corps[back].castle, 4);
  EXPECT_EQ(Castles[4].garrison[0], back);
  EXPECT_EQ(Castles[3].garrison[0], NoCorps);
  EXPECT_EQ(Corps[back].lenderHouse, NoHouse);
  EXPECT_TRUE(std::none_of(std::begin(Houses[Oda].corpsList), std::end(Houses[Oda].corpsList),
                           [](uint16_t c) { return c == 70; }));
}

TEST_F(Reinforcements, WithNoCastleToGoToTheCorpsBecomesTheBorrowers) {
  Castles[4].garrison[2] = 71;  // the only castle of the lender is full
  Castles[6].garrison[2] = 72;
  Client().BattlePhase();
  EXPECT_EQ(Corps[70].lenderHouse, NoHouse);
  EXPECT_EQ(Castles[3].garrison[0], 70);
}

TEST_F(Reinforcements, ALenderWhoseBandIsFullKeepsNothing) {
  // Every record of the other houses' band but this corps is taken.
  for (uint16_t c = 64; c < 320; ++c)
    if (Corps[c].members[0] == NoGeneral) Corps[c].members[0] = 1000;
  Client().BattlePhase();
  EXPECT_EQ(Corps[70].lenderHouse, NoHouse);
  EXPECT_EQ(Castles[3].garrison[0], 70);
  EXPECT_EQ(Corps[70].members[0], 40);
}

// Its generals all fell, yet the borrower's list still names it: nothing goes home, no record of
// the lender is taken, and the phase clears the lender.
TEST_F(Reinforcements, ALentCorpsWithNoGeneralLeftSendsNoOneHome) {
  for (uint16_t& member : Corps[70].members) member = NoGeneral;
  Generals[40].corps = Generals[41].corps = NoCorps;
  const std::vector<uint16_t> lenders(std::begin(Houses[Takeda].corpsList), std::end(Houses[Takeda].corpsList));
  Client().BattlePhase();
  EXPECT_EQ(std::vector<uint16_t>(std::begin(Houses[Takeda].corpsList), std::end(Houses[Takeda].corpsList)), lenders);
  EXPECT_EQ(Castles[4].garrison[0], NoCorps);
  EXPECT_EQ(Corps[70].lenderHouse, NoHouse);
}

TEST_F(Reinforcements, EveryLenderIsClearedAfterThePhase) {
  Corps[200].lenderHouse = Takeda;  // a record without a leader
  Client().BattlePhase();
  for (const CorpsRecord& c : Corps) EXPECT_EQ(c.lenderHouse, NoHouse);
}

}  // namespace
