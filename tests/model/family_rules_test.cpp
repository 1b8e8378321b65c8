// A house's family list, the fitness to head a house, and taking a general or a corps out of play.

#include <gtest/gtest.h>

#include <vector>

#include "model/corps_rules.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

// The tests rely on BuildTinyWorld giving houses 1 and 2 two castles each and house 1 two serving
// generals. It also puts corps 64, with generals 10 and 11, in castle 2 and has corps 65, listed
// by house 2, garrisoning castle 6.
class FamilyRules : public testing::Test {
 protected:
  void SetUp() override { BuildTinyWorld(); }
};

std::vector<uint16_t> Heirs(uint8_t house) {
  return std::vector<uint16_t>(std::begin(Houses[house].heirs), std::end(Houses[house].heirs));
}

// The slot index counts the gaps, so 31 is found at 3. Compacting moves the entries forward in
// order and leaves the gaps at the end.
TEST_F(FamilyRules, HeirSlotsAreFoundAndCompactedInTheirOrder) {
  const uint16_t N = NoGeneral;
  const uint16_t list[HeirSlots] = {N, 30, N, 31, N, 32};
  std::copy(std::begin(list), std::end(list), Houses[1].heirs);
  EXPECT_EQ(FindHeirSlot(1, 31), 3);
  EXPECT_EQ(FindHeirSlot(1, 33), NoSlot);
  EXPECT_EQ(FindHeirSlot(Independents, 31), NoSlot);
  CompactHeirSlots(1);
  EXPECT_EQ(Heirs(1), (std::vector<uint16_t>{30, 31, 32, N, N, N}));
  CompactHeirSlots(Independents);  // nothing to do, and no record to touch
}

// The cases fit military / 10 + 2 x (intellect / 10) + 3 x (politics / 10), with each division
// truncating first. So 99s give 9 + 18 + 27 = 54, and 9s give 0 rather than 5.
TEST_F(FamilyRules, SuccessionScoreWeighsPoliticsMostAndTruncatesEachAbility) {
  struct Case {
    uint8_t military, intellect, politics;
    uint16_t score;
  } const cases[] = {
      {0, 0, 0, 0}, {9, 9, 9, 0}, {10, 0, 0, 1}, {0, 10, 0, 2}, {0, 0, 10, 3}, {99, 99, 99, 54}, {255, 255, 255, 150},
  };
  for (const Case& c : cases) {
    Generals[11].military = c.military;
    Generals[11].intellect = c.intellect;
    Generals[11].politics = c.politics;
    EXPECT_EQ(SuccessionScore(11), c.score) << int(c.military) << " " << int(c.intellect) << " " << int(c.politics);
  }
  EXPECT_EQ(SuccessionScore(NoGeneral), 0);
}

TEST_F(FamilyRules, CountsCastlesAndServingGeneralsOfAHouse) {
  EXPECT_EQ(CountHouseCastles(1), 2u);
  EXPECT_EQ(CountHouseCastles(2), 2u);
  EXPECT_EQ(CountHouseGenerals(1), 2u);
  EXPECT_EQ(CountHouseGenerals(3), 0u);
  EXPECT_EQ(CountHouseGenerals(Independents), 0u);
}

TEST_F(FamilyRules, RemovedGeneralLeavesHisCorpsAndNeverAppearsAgain) {
  Generals[11].soldiers = 40;
  Generals[11].guns = 5;
  Generals[11].appearYear = 10;
  // Slot 1 is emptied without compacting, so general 10 stays in slot 0. The appearance fields are
  // reset so the general cannot enter play again.
  RemoveGeneral(11);
  const GeneralRecord& g = Generals[11];
  EXPECT_EQ(Corps[64].members[1], NoGeneral);
  EXPECT_EQ(Corps[64].members[0], 10);
  EXPECT_EQ(g.corps, NoCorps);
  EXPECT_EQ(g.soldiers + g.guns, 0);
  EXPECT_EQ(g.appearYear, 0xFF);
  EXPECT_EQ(g.appearProvince, NoProvince);
  EXPECT_EQ(g.appearHouse, NoHouse);

  // Out of service he is left as he is.
  Generals[12].soldiers = 7;
  Generals[12].appearYear = 70;
  RemoveGeneral(12);
  EXPECT_EQ(Generals[12].soldiers, 7);
  EXPECT_EQ(Generals[12].appearYear, 70);
  // Called only to show that NoGeneral is accepted.
  RemoveGeneral(NoGeneral);
}

TEST_F(FamilyRules, DetachedCorpsLeavesItsHouseAndItsCastle) {
  Corps[64].flags = CorpsFlag::NewVassal | CorpsFlag::Acted;
  Castles[3].attackers[1] = 65;
  struct Case {
    uint8_t house;
    uint16_t corps, castle;
  } const cases[] = {{1, 64, 2}, {2, 65, 3}};
  // Corps 65 is listed as an attacker of castle 3 but garrisons castle 6. Only castle 3 is named,
  // so castle 3 alone loses the corps.
  for (const Case& c : cases) DetachCorps(c.house, c.corps, c.castle);
  EXPECT_EQ(Houses[1].corpsList[0], NoCorps);
  EXPECT_EQ(Castles[2].garrison[0], NoCorps);
  EXPECT_EQ(Houses[2].corpsList[0], NoCorps);
  EXPECT_EQ(Castles[3].attackers[1], NoCorps) << "an attacker is taken from the castle it attacks";
  EXPECT_EQ(Castles[6].garrison[0], 65) << "only the castle named is looked at";
  for (uint16_t corps : {64, 65}) {
    EXPECT_EQ(Corps[corps].castle, NoCastle);
    EXPECT_EQ(Corps[corps].flags, 0);
  }
  EXPECT_EQ(Corps[64].members[0], 10) << "the members stay";
}

}  // namespace
