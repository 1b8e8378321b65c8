// The field battle's rounds, its end and its aftermath, and whole field battles from one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "core/gx_command.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "support/field_world.h"
#include "support/world_snapshot.h"
#include "war/battle/battle_step_table.h"
#include "war/battle/battle_steps.h"
#include "war/field/field_battle.h"
#include "war/field/field_check.h"
#include "war/siege/siege_groups.h"

namespace {

class FieldRoundsTest : public FieldWorld {
 protected:
  // FieldTrace is cleared after each test because the whole-battle test points it at a
  // FieldTraceCounts that lives only inside that test; leaving it set would leave a dangling
  // pointer for the tests that follow.
  void TearDown() override { FieldTrace = nullptr; }
  // The field battle's rows one per tick, as the battle window walks them; returns the row it
  // went on to.
  static uint32_t WalkTheRows(int ticks = 1000) {
    // Each tick calls Next and then FieldBattleStep, and the loop stops as soon as the masked step
    // code leaves FieldBattle. That step code is returned; the whole-battle test expects Siege. If
    // 1000 ticks pass without leaving, the code the command holds at that point is returned.
    BattleCommand battle;
    battle.JumpTo(BattleStep::FieldBattle);
    for (int tick = 0; tick < ticks; ++tick) {
      battle.Next();
      if (battle.MaskedCode(PhaseMask) != BattleStep::FieldBattle) return battle.StepCode();
      FieldBattleStep(battle);
    }
    return battle.StepCode();
  }
  static uint32_t OneCall() {
    // One Next and one FieldBattleStep run the battle. The second Next only reveals which step the
    // battle moved on to.
    BattleCommand battle;
    battle.JumpTo(BattleStep::FieldBattle);
    battle.Next();
    FieldBattleStep(battle);
    battle.Next();
    return battle.StepCode();
  }
  void FiveAgainstFive(unsigned seed) {
    // SetUp is called by hand so that each seed in a loop starts from a fresh world. Attacker
    // military rises from 40 by 10 per unit and defender intellect falls from 90 by 10, so no two
    // units are alike. The season cycles with the seed: seed 17 gives season 1.
    SetUp();
    std::vector<TestGeneral> a = Many(100, 7, 120, 20), d = Many(200, 6, 100, 30);
    for (std::size_t i = 0; i < a.size(); ++i) a[i].military = static_cast<uint8_t>(40 + 10 * i);
    for (std::size_t i = 0; i < d.size(); ++i) d[i].intellect = static_cast<uint8_t>(90 - 10 * i);
    Armies(a, d);
    Game.season = static_cast<uint8_t>(seed % 4);
    Seed(seed);
  }
};

TEST_F(FieldRoundsTest, TheEndCheckTakesItsLastApplyingRule) {
  // Each case says whether each side keeps a unit in column 2 and on which row. Where a side's
  // line flag is false, nothing is put for it, and that is how a routed line is set up. The "both"
  // case expects ResultAttackersRouted because the check that comes later overwrites the earlier
  // result.
  struct Case {
    const char* what;
    bool defenderLine, attackerLine;
    int side0Row, side1Row;  // rows of each side's column 2
    int16_t expected;
  } cases[] = {
      {"both lines stand", true, true, 5, 2, ResultFieldBattle},
      {"the defender's line is routed", false, true, 5, 2, ResultDefendersRouted},
      {"the attacker's line is routed", true, false, 5, 2, ResultAttackersRouted},
      {"both: the later check holds", false, false, 5, 2, ResultAttackersRouted},
      {"side 0 (attacking) breaks through on row 0", true, true, 0, 2, ResultDefendersRouted},
      {"side 1 (defending) breaks through on row 7", true, true, 5, 7, ResultAttackersRouted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Armies(Many(100, 3), Many(200, 3));
    if (c.attackerLine) Put(0, 2, 0, 3, static_cast<uint8_t>(c.side0Row));
    if (c.defenderLine) Put(1, 2, 0, 3, static_cast<uint8_t>(c.side1Row));
    Put(0, 5, 1, 0, 0);  // detached units count for nothing, even on the far row
    Put(1, 5, 1, 6, 7);
    // The flag is set first so the test can see the end check clear it whenever a result other
    // than ResultFieldBattle is reached.
    BattleWork.awaitingOrders = 1;
    CheckFieldEnd();
    EXPECT_EQ(BattleWork.result, c.expected);
    EXPECT_EQ(BattleWork.awaitingOrders, c.expected == ResultFieldBattle ? 1 : 0);
  }
}

TEST_F(FieldRoundsTest, ABreakthroughGoesByTheSideThatMakesIt) {
  // The breakthrough is judged by side, not by house. With the player defending, the defender is
  // side 0, so side 0 reaching row 0 now routs the attackers instead of the defenders.
  for (const bool playerDefends : {false, true}) {
    SetUp();
    if (playerDefends) Game.playerHouse = Defender;  // the defender is side 0
    Armies(Many(100, 3), Many(200, 3));
    Put(0, 2, 0, 3, 0);
    Put(1, 1, 0, 2, 1);
    CheckFieldEnd();
    EXPECT_EQ(BattleWork.result, playerDefends ? ResultAttackersRouted : ResultDefendersRouted);
  }
}

// With the rows walked one per tick, the 20th round ends undecided in the attackers' withdrawal.
TEST_F(FieldRoundsTest, TwentyUndecidedRoundsSendTheAttackersHome) {
  // Setting round to 19 at FieldNextRound means one step plays round 20. The next Next must then
  // go to FieldEnd rather than start another round, and FieldEnd turns the undecided battle into
  // ResultAttackersWithdraw with history outcome 0.
  Armies(Many(100, 2), Many(200, 2));
  BattleWork.viewMode = ViewPlayerAttacks;
  FieldSetUp();
  BattleCommand battle;
  battle.JumpTo(BattleStep::FieldNextRound);
  BattleWork.round = 19;
  battle.Next();
  FieldBattleStep(battle);
  battle.Next();
  EXPECT_EQ(battle.MaskedCode(WholeCodeMask), BattleStep::FieldEnd) << "no 21st round";
  FieldBattleStep(battle);
  EXPECT_EQ(BattleWork.result, ResultAttackersWithdraw);
  EXPECT_EQ(BattleWork.history.outcome, 0);
}

TEST_F(FieldRoundsTest, AWholeBattleRunsInOneCallOrRowByRowAndGoesToTheSiege) {
  FieldTraceCounts counts;
  FieldTrace = &counts;
  // Odd seeds set ViewPlayerDefends and walk the rows one per tick; even seeds run the battle in
  // one call. Both ways must end on Siege with one of three results. History outcome is 1 only
  // when the defenders are routed, and the field work checker must find nothing after each battle.
  for (unsigned seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    FiveAgainstFive(seed);
    const bool rows = seed % 2 == 1;
    if (rows) BattleWork.viewMode = ViewPlayerDefends;  // the switch leaves both sides to the computer
    const uint32_t next = rows ? WalkTheRows() : OneCall();
    EXPECT_EQ(next, BattleStep::Siege);
    const int16_t r = BattleWork.result;
    EXPECT_TRUE(r == ResultAttackersWithdraw || r == ResultDefendersWithdraw || r == ResultDefendersRouted) << r;
    EXPECT_EQ(BattleWork.history.outcome, r == ResultDefendersRouted ? 1 : 0);
    EXPECT_EQ(TakeFieldWorkProblems(), std::vector<std::string>{});
  }
  int64_t battles = 0;
  // The trace tallies one count per result kind. A total of exactly 40 shows each battle was
  // traced once, and the kinds and routs checks show the seeds actually vary the outcome.
  for (int64_t n : counts.results) battles += n;
  EXPECT_EQ(battles, 40);
  int kinds = 0;
  for (int64_t n : counts.results) kinds += n > 0;
  EXPECT_GE(kinds, 2) << "not every battle ends alike";
  EXPECT_GT(counts.routs, 0);
}

TEST_F(FieldRoundsTest, TheSameBattleFromOneSeedEndsTheSame) {
  FiveAgainstFive(17);
  // The battle work and the world tables are snapshotted before the battle. They are kept on the
  // heap through unique_ptr, and the snapshots taken before the run are what the restore below
  // copies back.
  const auto work = std::make_unique<BattleWorkArea>(BattleWork);
  const auto tables = std::make_unique<WorldSnapshot>();
  OneCall();
  const auto after = std::make_unique<BattleWorkArea>(BattleWork);
  const auto afterTables = std::make_unique<WorldSnapshot>();
  // This draw marks where the generator stood after the first run. After replaying from seed 17,
  // the same draw must come out again.
  const uint16_t next = Random(32767);

  // Battle work, castles, houses, corps and generals are restored byte for byte from the
  // pre-battle snapshot before reseeding, so the second run starts from exactly the first run's
  // state.
  std::memcpy(&BattleWork, work.get(), sizeof BattleWork);
  std::memcpy(Castles, tables->castles, sizeof Castles);
  std::memcpy(Houses, tables->houses, sizeof Houses);
  std::memcpy(Corps, tables->corps, sizeof Corps);
  std::memcpy(Generals, tables->generals, sizeof Generals);
  Seed(17);
  OneCall();
  EXPECT_EQ(std::memcmp(&BattleWork, after.get(), sizeof BattleWork), 0);
  EXPECT_TRUE(afterTables->Unchanged());
  EXPECT_EQ(Random(32767), next) << "the seed ends where it ended";
}

// A freshly set-up field has no problems. Corrupting one grid cell yields exactly one problem.
// After the cell is emptied again, moving a unit's column while its column entry still names it
// must also be reported.
TEST_F(FieldRoundsTest, TheCheckerReportsABrokenGrid) {
  Armies(Many(100, 3), Many(200, 3));
  FieldSetUp();
  EXPECT_EQ(FieldWorkProblems(), std::vector<std::string>{});
  BattleWork.grid[6][7] = 0x83;  // a cell that names a column standing elsewhere
  EXPECT_EQ(FieldWorkProblems().size(), 1u);
  BattleWork.grid[6][7] = BattleEmptyCell;
  BattleWork.units[0][0].column = 6;  // its column entry still names it
  EXPECT_FALSE(FieldWorkProblems().empty());
}

// ---- Aftermath

TEST_F(FieldRoundsTest, AFleeingWeakAttackerIsPursuedAsRoutedButStillWithdraws) {
  // Four defenders keep 50 soldiers each, 200 in all, so a fifth is 40. Attacker unit 0 gets
  // attackerSoldiers - 30 and the other three get 10 each, giving totals of 40 and 41. Only the 40
  // case is pursued as routed, which shows up as wounds.
  struct Case {
    const char* what;
    uint16_t attackerSoldiers;
    bool wounds;
  } cases[] = {{"a fifth of the defenders or less: routed", 40, true}, {"more: a plain withdrawal", 41, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int wounded = 0;
    for (unsigned seed = 0; seed < 30; ++seed) {
      SetUp();
      Armies(Many(100, 4, c.attackerSoldiers / 4 > 0 ? 10 : 10), Many(200, 4, 50));
      for (int i = 0; i < 4; ++i) U(0, i).soldiers = static_cast<uint16_t>(i == 0 ? c.attackerSoldiers - 30 : 10);
      // The attacking generals get no military or intellect, so whether wounds appear depends on
      // the rout rule and not on skill.
      for (int i = 0; i < 4; ++i) GeneralOf(U(0, i)).military = GeneralOf(U(0, i)).intellect = 0;
      BattleWork.result = ResultAttackersWithdraw;
      Seed(seed);
      Pursuit();
      EXPECT_EQ(BattleWork.result, ResultAttackersWithdraw);
      for (int i = 0; i < 4; ++i) wounded += U(0, i).generalState != 0;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(U(1, i).soldiers, 50) << "the winner is not pursued";
    }
    // Across 30 seeds, some general must be wounded in the routed case, and none in the plain
    // withdrawal.
    EXPECT_EQ(wounded > 0, c.wounds);
  }
}

// The pursuit's kill test: 250 for the head or an heir, 150 for any other (the strike's reversed).
TEST_F(FieldRoundsTest, AWoundedGeneralDiesInThePursuitBelowTheThresholdOfHisStatus) {
  // Military 30 and intellect 20 lower the threshold by 6 and 4. An heir (status 1) therefore dies
  // when the first Random(999) draw is under 240, and anyone else when it is under 140. Reseeding
  // before Pursuit lets the test read that same first draw. The killed > 0 check shows the 80
  // seeds reach the kill branch for both statuses.
  for (const uint8_t status : {uint8_t{0}, uint8_t{1}}) {
    int killed = 0, expected = 0;
    for (unsigned seed = 0; seed < 80; ++seed) {
      SetUp();
      Armies(Many(100, 1), Many(200, 1));
      GeneralRecord& g = GeneralOf(U(1, 0));
      g.status = status;
      g.military = 30;
      g.intellect = 20;
      U(1, 0).generalState = GeneralWounded;
      BattleWork.result = ResultDefendersWithdraw;  // no new wounds, the wounded may die
      Seed(seed);
      const uint16_t kill = Random(999);
      Seed(seed);
      Pursuit();
      expected += kill < (status == 1 ? 250 : 150) - 6 - 4;
      killed += U(1, 0).generalState == GeneralKilled;
    }
    EXPECT_EQ(killed, expected);
    EXPECT_GT(killed, 0);
  }
}

// A pursued unit loses pct = (x - skill + 1) / 2 of its soldiers, x = R(99) and skill = military / 10
// + 2 x (intellect / 10), with 1 in place of 0 and at least one soldier; and (25 - military / 10) x
// (R(99) + 51) x guns / 10000 guns, within its soldiers.
TEST_F(FieldRoundsTest, ThePursuitsLossesFollowTheSkillOfTheGeneral) {
  // The expected losses are recomputed from the same two draws x and y. Worked case "skill 33":
  // 90/10 + 2 × (120/10) = 33. With x = 60, pct = (60 - 33 + 1)/2 = 14, so 200 soldiers lose 28
  // and 172 remain. With y = 49, guns lose 16 × 100 × 200 / 10000 = 32, leaving 168, which is
  // within 172.
  struct Case {
    const char* what;
    uint8_t military, intellect;
    uint16_t soldiers, guns;
  } const cases[] = {
      {"no skill: (x + 1) / 2 percent", 0, 0, 200, 100},
      {"skill 60 at or above the draw: 1 percent", 200, 200, 200, 100},
      {"skill 33", 90, 120, 200, 200},
      {"a small unit loses at least one soldier", 200, 200, 20, 0},
      {"its guns stay within the soldier left", 200, 200, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int64_t> pcts;
    for (unsigned seed = 0; seed < 40; ++seed) {
      SetUp();
      Armies(Many(100, 1), {{200, c.soldiers, c.guns, 0, 80, c.military, c.intellect}});
      U(1, 0).soldiers = c.soldiers;
      U(1, 0).guns = c.guns;
      BattleWork.result = ResultDefendersWithdraw;  // no wounds: the draws are the two losses'
      Seed(seed);
      const int64_t x = Random(99), y = Random(99);
      Seed(seed);
      Pursuit();
      const int64_t skill = c.military / 10 + c.intellect / 10 * 2;
      // When the draw equals the skill, (1)/2 gives 0, and the floor of 1 percent takes over, just
      // as it does when the skill exceeds the draw.
      const int64_t pct = std::max<int64_t>(skill <= x ? (x - skill + 1) / 2 : 0, 1);
      pcts.insert(pct);
      // A unit of 20 at 1 percent computes a loss of 0, so the minimum loss of one soldier applies
      // and 19 remain.
      const int64_t loss = std::max<int64_t>(c.soldiers * pct / 100, 1);
      const int64_t soldiers = loss < c.soldiers ? c.soldiers - loss : 1;
      // Case soldiers 2 / guns 2: (25 - 20) × at most 150 × 2 / 10000 is 0, so the guns stay 2.
      // The loss of one soldier leaves 1, and the min caps the guns at that 1.
      const int64_t guns = std::max<int64_t>(c.guns - (25 - c.military / 10) * (y + 51) * c.guns / 10000, 0);
      EXPECT_EQ(U(1, 0).soldiers, soldiers) << "seed " << seed;
      EXPECT_EQ(U(1, 0).guns, std::min(guns, soldiers)) << "seed " << seed;
    }
    // Counting distinct percentages shows the 40 seeds fall on both sides of the skill. The
    // skill-60 cases can only show a few values, so they need just more than one.
    EXPECT_GT(pcts.size(), c.military == 200 ? 1u : 10u) << "the draws reach both sides of the skill";
  }
}

TEST_F(FieldRoundsTest, ThePursuitLeavesEachUnitASoldierAndItsGunsWithinItsSoldiers) {
  // Unit (1,1) is emptied to check that a unit with no soldiers is left at zero rather than raised
  // to one. The routed result must survive the pursuit unchanged.
  Armies(Many(100, 2), Many(200, 3, 1, 1));
  U(1, 1).soldiers = 0;
  U(1, 1).guns = 0;
  BattleWork.result = ResultDefendersRouted;
  Pursuit();
  EXPECT_EQ(U(1, 0).soldiers, 1);
  EXPECT_LE(U(1, 0).guns, 1);
  EXPECT_EQ(U(1, 1).soldiers, 0) << "a unit without soldiers is given none";
  EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
}

TEST_F(FieldRoundsTest, SurvivorsGainExperienceWithinTheirCaps) {
  int military = 0, intellect = 0, loyaltyLost = 0;
  for (unsigned seed = 0; seed < 40; ++seed) {
    SetUp();
    // 100 at both caps; 101 an ordinary retainer; 102 of the family; 103 with no loyalty left.
    Armies({{100, 10, 0, 0, 80, 200, 200}, {101, 10, 0, 0, 80, 50, 50}, {102, 10, 0, 1, 80}, {103, 10, 0, 0, 0}},
           Many(200, 1));
    // Morale starts at 149 so that a gain of 2 would pass 150, which shows the cap at work.
    Corps[64].morale = 149;
    Seed(seed);
    GainFieldExperience();
    EXPECT_EQ(Generals[100].military, 200);
    EXPECT_EQ(Generals[100].intellect, 200);
    EXPECT_EQ(Corps[64].morale, 150) << "the leader's corps gains 2 up to 150";
    EXPECT_GE(Generals[101].loyalty, 79);
    EXPECT_LE(Generals[101].loyalty, 80);
    EXPECT_EQ(Generals[102].loyalty, 80) << "the family's loyalty never wears";
    EXPECT_EQ(Generals[103].loyalty, 0);
    // Only general 101 starts far from every cap, so its per-seed gains and loyalty loss are
    // summed and bounded over the 40 seeds.
    military += Generals[101].military - 50;
    intellect += Generals[101].intellect - 50;
    loyaltyLost += 80 - Generals[101].loyalty;
  }
  // Of 40 battles: military 3 in 4, intellect and the loyalty loss 1 in 2.
  EXPECT_GT(military, 20);
  EXPECT_LT(military, 40);
  EXPECT_GT(intellect, 10);
  EXPECT_LT(intellect, 30);
  EXPECT_GT(loyaltyLost, 10);
  EXPECT_LT(loyaltyLost, 30);
}

TEST_F(FieldRoundsTest, TheFallenLeaveServiceAndTheSidesAreCompacted) {
  // Killing corps 70's leader and corps 71's only general lets the test show both outcomes. Corps
  // 70 passes its lead to 201 and stays in garrison slot 0, while corps 71 is emptied and detached
  // from slot 1. The surviving units shift down to slots 0–2, slots 3–4 get general -1, and the
  // unit count drops to 3.
  Armies(Many(100, 2), {{200}, {201}, {202}, {203}, {210}});  // corps 70: 200-203, corps 71: 210
  ASSERT_EQ(Castles[BattleCastleId].garrison[1], 71);
  U(1, 0).generalState = GeneralKilled;  // corps 70's leader
  U(1, 4).generalState = GeneralKilled;  // corps 71's only general
  RemoveFallen();
  EXPECT_EQ(Generals[200].corps, NoCorps);
  EXPECT_EQ(Generals[210].corps, NoCorps);
  EXPECT_EQ(Corps[70].members[0], 201);
  EXPECT_EQ(Castles[BattleCastleId].garrison[0], 70);
  EXPECT_EQ(Castles[BattleCastleId].garrison[1], NoCorps) << "the leaderless corps is detached";
  EXPECT_EQ(U(1, 0).general, 201);
  EXPECT_EQ(U(1, 1).general, 202);
  EXPECT_EQ(U(1, 2).general, 203);
  EXPECT_EQ(U(1, 3).general, -1);
  EXPECT_EQ(U(1, 4).general, -1);
  EXPECT_EQ(BattleWork.sides[1].unitCount, 3);
}

TEST_F(FieldRoundsTest, TheFieldsFallenAreRecordedAndThePursuitsAreNot) {
  Armies(Many(100, 2), Many(200, 12, 1));
  BattleWork.viewMode = ViewPlayerAttacks;
  FieldSetUp();
  for (int i = 0; i < 3; ++i) U(1, i).generalState = GeneralKilled;
  BattleWork.result = ResultDefendersRouted;
  BattleCommand battle;
  // The FieldEnd step records the three generals killed on the field and outcome 1 for the routed
  // defenders. The following step wounds the rest, and any deaths in that pursuit must leave the
  // fallen count at 3. The first recorded name is general 200's.
  battle.JumpTo(BattleStep::FieldEnd);
  battle.Next();
  FieldBattleStep(battle);
  EXPECT_EQ(BattleWork.history.defenderFallenCount, 3);
  EXPECT_EQ(BattleWork.history.outcome, 1);
  for (int i = 3; i < 12; ++i) U(1, i).generalState = GeneralWounded;
  battle.Next();
  FieldBattleStep(battle);  // the aftermath: some of the wounded die in the pursuit
  EXPECT_EQ(BattleWork.history.defenderFallenCount, 3);
  EXPECT_EQ(std::string(BattleWork.history.defenderFallen[0]), "Gen200");
}

}  // namespace
