/*
 * Checks the corps ratings, troop counts, member order and troop distribution rules. CorpsRules
 * gives castle 2 to house 1, and MakeCorps fills a corps' member slots and the matching general
 * records from a list. TroopDistribution adds three corps to house 1's corps list with a soldier
 * cap of 3. Between cases the tests reset only what they touch: the world, corps 64 or the
 * generals' soldiers.
 */
#include "model/corps_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

struct Member {
  uint16_t id;
  uint8_t military, intellect, politics;
  uint8_t status;
};
// An empty member slot: MakeCorps stores NoGeneral and writes no general record for it.
constexpr Member Gap{NoGeneral, 0, 0, 0, 0};

// House 1 holds castle 2; corps are built there from member lists.
class CorpsRules : public testing::Test {
 protected:
  void SetUp() override {
    BuildEmptyWorld();
    Castles[2].ownerHouse = 1;
  }

  // Writes only the first members.size() slots and always places the corps in castle 2. Slots past
  // the list keep what they held, so callers reset the corps first.
  static void MakeCorps(uint16_t corps, std::vector<Member> members) {
    Corps[corps].castle = 2;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const Member& m = members[i];
      Corps[corps].members[i] = m.id;
      if (m.id == NoGeneral) continue;
      GeneralRecord& g = Generals[m.id];
      g.corps = corps;
      g.military = m.military;
      g.intellect = m.intellect;
      g.politics = m.politics;
      g.status = m.status;
    }
  }

  static std::vector<uint16_t> Members(uint16_t corps) {
    return std::vector<uint16_t>(Corps[corps].members, Corps[corps].members + MemberSlots);
  }
};

// The cases fit each rating as (first-slot value + best value among all members) / 20, with an
// empty first slot counting 0. Strength fits military rating plus intellect rating plus the number
// of members present. For the gap case that gives (0 + 79) / 20 = 3 and 3 + 0 + 2 = 5.
TEST_F(CorpsRules, RatingsAddTheBestMemberToTheLeader) {
  struct Case {
    const char* what;
    std::vector<Member> members;
    uint8_t military, intellect, politics, strength;
  } const cases[] = {
      {"leader alone, counted twice", {{10, 100, 59, 20, 0}}, 10, 5, 2, 16},
      {"leader is the best", {{10, 100, 0, 0, 0}, {11, 80, 0, 0, 0}}, 10, 0, 0, 12},
      {"a member is the best", {{10, 50, 30, 99, 0}, {11, 90, 70, 1, 0}}, 7, 5, 9, 14},
      {"best member behind a gap", {{10, 0, 0, 0, 0}, Gap, {12, 79, 0, 0, 0}}, 3, 0, 0, 5},
      {"no leader in the first slot", {Gap, {11, 60, 40, 21, 0}}, 3, 2, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildEmptyWorld();
    MakeCorps(64, c.members);
    EXPECT_EQ(CorpsMilitaryRating(64), c.military);
    EXPECT_EQ(CorpsIntellectRating(64), c.intellect);
    EXPECT_EQ(CorpsPoliticsRating(64), c.politics);
    EXPECT_EQ(CorpsStrength(64), c.strength);
    EXPECT_EQ(CorpsFightPartsOf(64).militaryAndIntellect, uint32_t{c.military} + c.intellect);
  }
  EXPECT_EQ(CorpsMilitaryRating(NoCorps), 0);
  EXPECT_EQ(CorpsStrength(NoCorps), 0);
  EXPECT_EQ(CorpsFightPartsOf(NoCorps).militaryAndIntellect, 0u);
}

// 40000 + 30000 + 7 = 70007 soldiers keep 70007 - 65536 = 4471, and 5 + 60000 + 9000 = 69005 guns
// keep 3469. The gap in slot 1 adds nothing.
TEST_F(CorpsRules, FightPartsSumTheMembersTroopsAsTheirCounts) {
  MakeCorps(64, {{10, 0, 0, 0, 0}, Gap, {12, 0, 0, 0, 0}, {13, 0, 0, 0, 0}});
  Generals[10].soldiers = 40000, Generals[10].guns = 5;
  Generals[12].soldiers = 30000, Generals[12].guns = 60000;
  Generals[13].soldiers = 7, Generals[13].guns = 9000;
  const CorpsFightParts parts = CorpsFightPartsOf(64);
  EXPECT_EQ(parts.soldiers, CountCorpsSoldiers(64));  // both wrap at 16 bits
  EXPECT_EQ(parts.guns, CountCorpsGuns(64));
  EXPECT_EQ(parts.soldiers, static_cast<uint16_t>(70007));
  EXPECT_EQ(CorpsFightPartsOf(NoCorps).soldiers, 0);
}

// Expected order: the castle owner's head general first, then family members (status 1), then the
// rest, each group in slot order, with empty slots last. House 2's head gets no place of his own.
TEST_F(CorpsRules, SortPutsTheCastleOwnersHeadThenFamilyThenTheRest) {
  Houses[1].headGeneral = 13;
  Houses[2].headGeneral = 10;  // head of another house: no precedence here
  struct Case {
    const char* what;
    uint8_t castleOwner;
    std::vector<Member> members;
    std::vector<uint16_t> sorted;
  } const cases[] = {
      {"head last, family in the middle",
       1,
       {{10, 0, 0, 0, 0}, {11, 0, 0, 0, 1}, {12, 0, 0, 0, 0}, {13, 0, 0, 0, 1}},
       {13, 11, 10, 12}},
      {"family keeps its order, gaps go last",
       1,
       {Gap, {14, 0, 0, 0, 1}, {10, 0, 0, 0, 0}, {11, 0, 0, 0, 1}},
       {14, 11, 10, NoGeneral}},
      {"castle of the independents: no head",
       Independents,
       {{13, 0, 0, 0, 0}, {11, 0, 0, 0, 1}},
       {11, 13, NoGeneral, NoGeneral}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Corps 65 is untouched in this test, so copying it clears the previous case's members, which
    // MakeCorps would leave in later slots.
    Corps[64] = Corps[65];  // an empty record
    Castles[2].ownerHouse = c.castleOwner;
    MakeCorps(64, c.members);
    SortCorpsMembers(64);
    EXPECT_EQ(Members(64), c.sorted);
  }
}

// Corps 64 and 65 of strength 1 and corps 66 of strength 3, listed in that order.
class TroopDistribution : public CorpsRules {
 protected:
  void SetUp() override {
    CorpsRules::SetUp();
    MakeCorps(64, {{10, 0, 0, 0, 0}});
    MakeCorps(65, {{11, 0, 0, 0, 0}});
    MakeCorps(66, {{12, 10, 10, 0, 0}});
    Houses[1].corpsList[0] = 64;
    Houses[1].corpsList[1] = 65;
    Houses[1].corpsList[5] = 66;
    Game.soldierCap = 3;
  }
};

// Units go corps by corps in the exchange order, each filling its members to the cap. Here 6
// soldiers give corps 66 and then 65 three each and leave 64 with none.
TEST_F(TroopDistribution, StrongestCorpsFirstInTheExchangeOrder) {
  struct Case {
    const char* what;
    std::vector<uint16_t> corpsList;
    uint32_t soldiers;
    std::vector<uint16_t> received;  // by generals 10, 11, 12
  } const cases[] = {
      // 66 reaches the front by swapping places with 64, which then falls behind 65.
      {"stronger corps last", {64, 65, NoCorps, NoCorps, NoCorps, 66}, 6, {0, 3, 3}},
      {"equal strength keeps the list order", {65, 64}, 3, {0, 3, 0}},
      {"empty entries go last", {NoCorps, 64, NoCorps, 65}, 3, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint16_t g : {10, 11, 12}) Generals[g].soldiers = 0;
    for (std::size_t i = 0; i < CorpsListSlots; ++i)
      Houses[1].corpsList[i] = i < c.corpsList.size() ? c.corpsList[i] : NoCorps;
    DistributeTroops(1, c.soldiers, 0);
    EXPECT_EQ((std::vector<uint16_t>{Generals[10].soldiers, Generals[11].soldiers, Generals[12].soldiers}), c.received);
  }
}

// Pass one gives generals 12 and 13 one unit each and skips 14 at the cap. Pass two gives 12 the
// last unit because 13 is now full, leaving 12 at 2.
TEST_F(TroopDistribution, OneUnitPerMemberPerPassUpToTheCap) {
  Corps[66].members[1] = 13;
  Corps[66].members[2] = 14;
  Generals[13].soldiers = 2;
  Generals[14].soldiers = 3;  // already at the cap
  DistributeTroops(1, 3, 0);
  EXPECT_EQ(Generals[12].soldiers, 2);
  EXPECT_EQ(Generals[13].soldiers, 3);
  EXPECT_EQ(Generals[14].soldiers, 3);
  EXPECT_EQ(Generals[11].soldiers, 0);  // the next corps gets nothing once the units are spent
}

TEST_F(TroopDistribution, GunsStayBelowSoldiersAndTheLimitAndTheRestIsLost) {
  Game.soldierCap = 400;
  Generals[12].soldiers = 300;
  Generals[12].guns = 248;
  Generals[11].soldiers = 2;
  Generals[10].soldiers = 1;
  Generals[10].guns = 1;
  // General 12 stops at 250 guns though it holds 300 soldiers, general 11 reaches its 2 soldiers,
  // and general 10 already has as many guns as soldiers. The other 46 of the 50 guns go to no one.
  DistributeTroops(1, 0, 50);
  EXPECT_EQ(Generals[12].guns, 250);
  EXPECT_EQ(Generals[11].guns, 2);
  EXPECT_EQ(Generals[10].guns, 1);

  DistributeTroops(1, 10000, 0);
  for (uint16_t g : {10, 11, 12}) EXPECT_EQ(Generals[g].soldiers, 400);
}

TEST_F(TroopDistribution, NothingForTheIndependents) {
  DistributeTroops(Independents, 100, 100);
  for (uint16_t g : {10, 11, 12}) EXPECT_EQ(Generals[g].soldiers + Generals[g].guns, 0);
}

}  // namespace
