// The defenders at the start of a siege: who holds out and who falls back, and the spirit each
// group carries.
#include <gtest/gtest.h>

#include <array>

#include "model/battle_work.h"
#include "model/corps_rules.h"
#include "support/siege_world.h"
#include "war/siege/siege.h"

namespace {

// Tests the siege's opening for the defenders. Each case builds three defending corps with
// per-case leaders, plus an attacker of four equal generals, then runs SetUpBattle and
// ChooseHoldOrRetreat. It checks BattleWork.holdOrRetreat, where each corps now stands, and where
// its troops went. The second test marks fallen generals and then runs SetSiegeSpirit. Group g's
// first unit is BattleWork.units[1][g * 4].
class SiegeDefence : public SiegeWorld {};

struct HoldCase {
  const char* what;
  uint16_t attackerSoldiers;  // spread over four generals
  int refugeUsed;             // garrison entries of the refuge already taken
  uint8_t provisions;
  std::array<uint8_t, 3> leaderStatus;
  int headLeads;  // the group the house head leads, -1 none
  std::array<uint8_t, 3> intellect;
  std::array<uint16_t, 3> spirit;
  // The holdOrRetreat value expected per group. An entry equal to DefenderRetreats is also checked
  // for the move to the refuge.
  std::array<int16_t, 3> expected;
};

TEST_F(SiegeDefence, HoldOrRetreatFollowsTheOddsAndTheOrderOfLeaving) {
  // 1,200 per attacking soldier against (5 + 2) x 50 x 600: h < 2 below 350 soldiers, h < 4 below 700.
  const HoldCase cases[] = {
      {"a weak attacker: all hold", 200, 0, 60, {0, 0, 0}, 1, {60, 60, 60}, {100, 100, 100}, {0, 0, 0}},
      {"h between 2 and 4: all but one may leave, the head's and the family's first",
       400,
       0,
       60,
       {0, 0, 1},
       1,
       {60, 60, 60},
       {100, 100, 100},
       {0, 1, 1}},
      {"a strong attacker: as many as there is room for",
       800,
       0,
       60,
       {0, 0, 0},
       1,
       {60, 60, 60},
       {100, 100, 100},
       {1, 1, 1}},
      {"room for one: the head's", 800, 2, 60, {0, 0, 0}, 1, {60, 60, 60}, {100, 100, 100}, {0, 1, 0}},
      {"room for one under middling odds: only one leaves, the rest hold out",
       400,
       2,
       60,
       {0, 0, 0},
       1,
       {60, 60, 60},
       {100, 100, 100},
       {0, 1, 0}},
      {"short provisions weaken the castle", 400, 0, 40, {0, 0, 0}, -1, {60, 60, 60}, {100, 100, 100}, {1, 1, 1}},
      {"a status-9 leader never leaves", 800, 0, 60, {9, 0, 0}, -1, {60, 60, 60}, {100, 100, 100}, {0, 1, 1}},
      {"only status-9 leaders: nobody moves", 800, 0, 60, {9, 9, 9}, -1, {60, 60, 60}, {100, 100, 100}, {0, 0, 0}},
      {"a group without spirit has no choice", 800, 0, 60, {0, 0, 0}, -1, {60, 60, 60}, {100, 100, 0}, {1, 1, 2}},
      {"then the strongest, one by one", 800, 1, 60, {0, 0, 0}, -1, {100, 40, 160}, {100, 100, 100}, {1, 0, 1}},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs per case so each case starts from a fresh siege world.
    SetUp();
    Castles[BattleCastleId].provisions = c.provisions;
    // Each filled garrison entry of the refuge leaves one fewer place for a retreating corps.
    for (int i = 0; i < c.refugeUsed; ++i)
      AddCorps(Defender, static_cast<uint16_t>(90 + i), Refuge, {{uint16_t(290 + i)}});
    for (uint16_t g = 0; g < 3; ++g) {
      // headLeads picks the group led by the house head. Every other group gets general 210 + g.
      const uint16_t leader = static_cast<int>(g) == c.headLeads ? DefenderHead : static_cast<uint16_t>(210 + g);
      AddCorps(Defender, static_cast<uint16_t>(70 + g), BattleCastleId,
               {{leader, 20, 5, c.leaderStatus[g], 80, 60, c.intellect[g]}});
    }
    // The attacking soldiers are split evenly: 400 gives 100 to each of the four generals.
    const uint16_t each = c.attackerSoldiers / 4;
    AddCorps(Attacker, 64, Home, {{AttackerHead, each}, {101, each}, {102, each}, {103, each}});
    March(64);
    SetUpBattle();
    // Spirit is set after SetUpBattle, so the per-case value is what ChooseHoldOrRetreat sees.
    for (int g = 0; g < 3; ++g) BattleWork.units[1][g * 4].spirit = c.spirit[g];

    ChooseHoldOrRetreat();

    for (uint16_t g = 0; g < 3; ++g) {
      SCOPED_TRACE(g);
      EXPECT_EQ(BattleWork.holdOrRetreat[g], c.expected[g]);
      const uint16_t corps = static_cast<uint16_t>(70 + g);
      if (c.expected[g] == DefenderRetreats) {
        // The corps stands in the refuge now, its troops back with its general.
        EXPECT_EQ(+Corps[corps].castle, Refuge);
        EXPECT_NE(std::find(std::begin(Castles[Refuge].garrison), std::end(Castles[Refuge].garrison), corps),
                  std::end(Castles[Refuge].garrison));
        EXPECT_EQ(+Generals[Corps[corps].members[0]].soldiers, 20);
        EXPECT_EQ(+Generals[Corps[corps].members[0]].guns, 5);
        // A retreating group's unit has no general left in the battle.
        EXPECT_EQ(BattleWork.units[1][g * 4].general, -1);
      } else {
        EXPECT_EQ(+Corps[corps].castle, BattleCastleId);
        EXPECT_EQ(BattleWork.units[1][g * 4].soldiers, 20);
      }
    }
    // The castle's garrison stays packed to the front.
    const uint16_t* garrison = Castles[BattleCastleId].garrison;
    // Every filled garrison entry must follow a filled one, with no gap before it.
    for (int i = 1; i < 3; ++i) {
      if (garrison[i] != NoCorps) {
        EXPECT_NE(garrison[i - 1], NoCorps);
      }
    }
  }
}

TEST_F(SiegeDefence, EachGroupCarriesItsCorpsSpiritAndTheFallenLeaveTheirPlaces) {
  // The last two arguments supply the morale 90 and the 40 that the spirit formula below uses.
  AddCorps(Defender, 70, BattleCastleId, {{210, 20}, {211, 20}}, 90, 40);
  AddCorps(Defender, 71, BattleCastleId, {{212, 20}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
  March(64);
  SetUpBattle();
  BattleWork.units[1][1].generalState = 2;  // 211 fell in the field
  // Corps 71 has only general 212, so its whole group has fallen.
  BattleWork.units[1][4].generalState = 2;  // 212, the only man of his group

  SetSiegeSpirit();

  // (100 - 40) x (military 6 + intellect 6 + morale 90) / 100, the ratings without the fallen.
  EXPECT_EQ(+Corps[70].members[1], NoGeneral);
  // Ratings are read after SetSiegeSpirit, once the fallen 211 has left his corps slot.
  EXPECT_EQ(BattleWork.units[1][0].spirit, 60 * (CorpsMilitaryRating(70) + CorpsIntellectRating(70) + 90) / 100);
  EXPECT_EQ(BattleWork.units[1][0].maxSpirit, BattleWork.units[1][0].spirit);
  // A group whose only general fell carries no spirit.
  EXPECT_EQ(BattleWork.units[1][4].spirit, 0);
  EXPECT_EQ(BattleWork.units[0][0].spirit, 100 * (CorpsMilitaryRating(64) + CorpsIntellectRating(64) + 100) / 100);
}

}  // namespace
