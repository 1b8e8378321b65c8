/*
 * Checks RollNoSuccessor and MakeRandomGeneral. Both draw from the runtime random generator, so
 * each case seeds it with RuntimeSrand and the expectations rest on the known draws of those
 * seeds. NoSuccessor builds house 1 with corps 64 and 65 and an heir whose place each case varies.
 * RandomGeneral makes every general status 9, so only the candidates a test names can serve as a
 * model, and gives general 500 distinct values to show which ones are kept.
 */
#include "model/general_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/tiny_world.h"

namespace {

// Seeds whose first Random(100) is 80 (the general's line may end) and 79 (a successor is found).
constexpr unsigned RollOf80 = 75;
constexpr unsigned RollOf79 = 169;

// House 1 of rank 1 with four generals: corps 64 in castle 2 (head 10, 11, 12) and corps 65
// (heir 13, in family entry 1) in castle 3.
class NoSuccessor : public testing::Test {
 protected:
  void SetUp() override {
    BuildEmptyWorld();
    Castles[2].ownerHouse = Castles[3].ownerHouse = 1;
    HouseRecord& h = Houses[1];
    h.rank = 1;
    h.headGeneral = h.heirs[0] = 10;
    h.heirs[1] = 13;
    h.corpsList[0] = 64;
    h.corpsList[1] = 65;
    Corps[64].castle = 2;
    Corps[65].castle = 3;
    const uint16_t members64[] = {10, 11, 12};
    for (std::size_t i = 0; i < 3; ++i) {
      Corps[64].members[i] = members64[i];
      Generals[members64[i]].corps = 64;
    }
    Corps[65].members[0] = 13;
    Generals[13].corps = 65;
  }
};

// Every case needs the roll of 80, not 79. Any house but the independents also needs more generals
// than rank + 1, here four against two. A head general also needs his heir in entries 1 to 5,
// serving in a corps whose castle his house owns.
TEST_F(NoSuccessor, NeedsEnoughGeneralsAnHeirInPlaceAndTheRoll) {
  struct Case {
    const char* what;
    uint8_t house;
    uint16_t general;
    uint8_t rank;
    uint8_t heirCastleOwner;
    uint16_t heirCorps;
    uint16_t heirEntry;
    unsigned seed;
    uint8_t expected;
  } const cases[] = {
      {"ordinary general", 1, 11, 1, 1, 65, 1, RollOf80, 1},
      {"ordinary general, roll of 79", 1, 11, 1, 1, 65, 1, RollOf79, 0},
      {"no more generals than rank + 1", 1, 11, 3, 1, 65, 1, RollOf80, 0},
      {"head with an heir in place", 1, 10, 1, 1, 65, 1, RollOf80, 1},
      {"head whose heir stands in another house's castle", 1, 10, 1, 2, 65, 1, RollOf80, 0},
      {"head whose heir serves in no corps", 1, 10, 1, 1, NoCorps, 1, RollOf80, 0},
      {"head whose heir stands only in entry 0", 1, 10, 1, 1, 65, 0, RollOf80, 0},
      {"heir in the last entry", 1, 10, 1, 1, 65, 5, RollOf80, 1},
      {"independents: only the roll", Independents, 300, 0, 1, 65, 1, RollOf80, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Houses[1].rank = c.rank;
    Castles[3].ownerHouse = c.heirCastleOwner;
    Generals[13].corps = c.heirCorps;
    // Entry 1 is cleared before the heir is placed. Choosing entry 0 overwrites the head's own
    // entry.
    Houses[1].heirs[1] = NoGeneral;
    Houses[1].heirs[c.heirEntry] = 13;
    RuntimeSrand(c.seed);
    EXPECT_EQ(RollNoSuccessor(c.house, c.general), c.expected);
  }
}

TEST_F(NoSuccessor, AlwaysDrawsTheRoll) {
  Houses[1].rank = 5;
  RuntimeSrand(1);
  // Rank 5 fails the count of four generals, yet the roll is still drawn.
  EXPECT_EQ(RollNoSuccessor(1, 11), 0);
  EXPECT_EQ(RuntimeRand(), 130);  // the second draw of seed 1
}

// After RuntimeSrand(1), Random(1023) draws 10, 4, 343, ... Every general is a special leader
// (status 9, never a model) except the candidates a test names.
class RandomGeneral : public testing::Test {
 protected:
  static constexpr uint16_t Refilled = 500;

  // General 500 gets a family name in bytes 0-5 and a given name in 6-11, plus non-default status,
  // loyalty, stipend, troops, corps and year. This lets the tests tell what is replaced and what
  // is kept.
  void SetUp() override {
    BuildEmptyWorld();
    for (GeneralRecord& g : Generals) g.status = 9;
    GeneralRecord& g = Generals[Refilled];
    std::memcpy(g.name, "FAMILYoldnam", 12);
    g.status = 0;
    g.loyalty = 10;
    g.stipend = 41;
    g.soldiers = 77;
    g.guns = 5;
    g.corps = 64;
    g.appearYear = 60;
    RuntimeSrand(1);
  }

  static void Candidate(uint16_t id, const char* given, uint8_t status, uint8_t mark) {
    GeneralRecord& g = Generals[id];
    std::memcpy(g.name + 6, given, 6);
    g.status = status;
    g.modelMark = mark;
    g.military = 90;
    g.intellect = 55;
    g.politics = 7;
  }

  static std::string GivenName(uint16_t id) { return std::string(Generals[id].name + 6, 6); }
};

// A marked candidate is refused once, and the next acceptable draw is taken even if marked. The
// general being refilled is skipped without spending that refusal, so case five passes over 10 and
// the marked 4 to reach 343. The model and the refilled general both end with modelMark 1.
TEST_F(RandomGeneral, ModelIsTheFirstAcceptableDrawRefusingOneMarkedModel) {
  struct Case {
    const char* what;
    uint16_t refilled;
    bool mark10, mark4;
    uint8_t status10;
    uint16_t model;
  } const cases[] = {
      {"first draw taken", Refilled, false, false, 0, 10},
      {"marked model refused once", Refilled, true, false, 0, 4},
      {"second marked model taken anyway", Refilled, true, true, 0, 4},
      {"a special leader is no model", Refilled, false, false, 2, 4},
      {"the general himself is skipped without using the refusal", 10, false, true, 0, 343},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Candidate(10, "name10", c.status10, c.mark10);
    Candidate(4, "name04", 1, c.mark4);
    Candidate(343, "nam343", 0, 0);
    // Refilling general 10 needs the family part set so that the name check below holds.
    if (c.refilled != Refilled) std::memcpy(Generals[c.refilled].name, "FAMILY", 6);
    MakeRandomGeneral(c.refilled);
    EXPECT_EQ(GivenName(c.refilled), GivenName(c.model));
    EXPECT_EQ(std::string(Generals[c.refilled].name, 6), "FAMILY");
    EXPECT_EQ(Generals[c.model].modelMark, 1);
    EXPECT_EQ(Generals[c.refilled].modelMark, 1);
  }
}

TEST_F(RandomGeneral, NewManIsYoungScaledAndKeepsTroopsAndPlace) {
  Candidate(10, "name10", 0, 0);
  MakeRandomGeneral(Refilled);
  const GeneralRecord& g = Generals[Refilled];
  EXPECT_EQ(std::string(g.name, 12), "FAMILYname10");
  EXPECT_EQ(g.name[12], 0);
  EXPECT_EQ(g.age, 18);       // 18 + Random(20) drawing 130
  EXPECT_EQ(g.lifespan, 38);  // 30 + 8 + 0
  EXPECT_EQ(g.loyalty, 68);   // 50 + 18
  EXPECT_EQ(g.stipend, 20);
  EXPECT_EQ(g.military, 72);  // (18 + 62) x 90 / 100
  // The same 80 percent scaling applies: 55 x 80 / 100 = 44, and 7 x 80 / 100 = 5.6 truncates to
  // 5.
  EXPECT_EQ(g.intellect, 44);
  EXPECT_EQ(g.politics, 5);
  EXPECT_EQ(g.status, 0);
  EXPECT_EQ(g.soldiers, 77);
  EXPECT_EQ(g.guns, 5);
  EXPECT_EQ(g.corps, 64);
  EXPECT_EQ(g.appearYear, 60);
}

TEST_F(RandomGeneral, FamilyMemberKeepsStatusLoyaltyAndStipend) {
  Candidate(10, "name10", 0, 0);
  // A family member keeps its status, loyalty and stipend but still gets a new age.
  Generals[Refilled].status = 1;
  MakeRandomGeneral(Refilled);
  const GeneralRecord& g = Generals[Refilled];
  EXPECT_EQ(g.status, 1);
  EXPECT_EQ(g.loyalty, 10);
  EXPECT_EQ(g.stipend, 41);
  EXPECT_EQ(g.age, 18);
  EXPECT_EQ(RuntimeRand(), 11656);  // no loyalty draw
}

}  // namespace
