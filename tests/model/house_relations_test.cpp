// The deals between houses that the player's envoys and the computer share: attitudes, alliances,
// subordination, absorbing a vassal house and lending a corps.

#include "model/house_relations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/house_castle_list.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

// A living house with one corps of the given leaders in the castle.
void PutHouse(uint8_t house, uint16_t castle, uint16_t corps, std::initializer_list<uint16_t> members) {
  HouseRecord& h = Houses[house];
  h.headGeneral = h.heirs[0] = *members.begin();
  h.overlord = house;
  h.corpsList[0] = corps;
  Castles[castle].ownerHouse = house;
  Castles[castle].garrison[0] = corps;
  CorpsRecord& c = Corps[corps];
  std::copy(members.begin(), members.end(), c.members);
  c.castle = castle;
  for (uint16_t g : members) {
    Generals[g].corps = corps;
    Generals[g].soldiers = 50;
  }
  Generals[*members.begin()].status = 1;
}

void AddCorps(uint8_t house, int entry, uint16_t castle, int slot, uint16_t corps, uint16_t leader, uint16_t soldiers,
              uint8_t status = 0) {
  Houses[house].corpsList[entry] = corps;
  Castles[castle].garrison[slot] = corps;
  Corps[corps].members[0] = leader;
  Corps[corps].castle = castle;
  Generals[leader].corps = corps;
  Generals[leader].soldiers = soldiers;
  Generals[leader].status = status;
}

void Relate(uint8_t holder, uint8_t other, uint8_t kind) {
  const uint16_t slot = FreeRelationSlot(holder);
  Houses[holder].relatedHouses[slot] = other;
  Houses[holder].relationKind[slot] = kind;
  if (kind == RelationKind::Subordinate) Houses[other].overlord = holder;
}

void Ally(uint8_t a, uint8_t b) {
  Relate(a, b, RelationKind::Alliance);
  Relate(b, a, RelationKind::Alliance);
}

// The player is house 1 (castles 2 and 3); house 5 serves him from castle 10 with two corps (the
// head's 100 and a retainer's 101) and has a vassal of its own, house 6 in castle 20, and an ally,
// house 7 in castle 30. House 8 (castle 40) is a stranger. Attitudes are 50 everywhere.
class HouseRelations : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildTinyWorld();
    Game.playerHouse = 1;
    Houses[1].rank = 3;
    PutHouse(5, 10, 100, {50, 51});
    AddCorps(5, 1, 10, 1, 101, 52, 80);
    Generals[51].status = 1;  // family
    Generals[51].military = 60, Generals[51].intellect = 70, Generals[51].politics = 80;
    Generals[51].soldiers = 40, Generals[51].guns = 10;
    PutHouse(6, 20, 102, {60});
    PutHouse(7, 30, 103, {70});
    PutHouse(8, 40, 104, {80});
    for (HouseRecord& h : Houses) std::memset(h.attitude, 50, sizeof h.attitude);
    Relate(1, 5, RelationKind::Subordinate);
    Relate(5, 6, RelationKind::Subordinate);
    Ally(5, 7);
  }
  static std::vector<std::string> RelationProblems() {
    std::vector<std::string> lines;
    for (const HouseProblem& p : HouseRelationProblems()) lines.push_back(std::to_string(p.house) + ": " + p.text);
    return lines;
  }
};

TEST_F(HouseRelations, AttitudesMoveInIntAndStayWithin1To100BothWays) {
  struct Case {
    int start, delta, expected;
  };
  const Case cases[] = {{50, 20, 70}, {90, 20, 100}, {100, 200, 100}, {10, -15, 1}, {1, -255, 1}, {5, -4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.delta));
    Houses[1].attitude[8] = static_cast<uint8_t>(c.start);
    Houses[8].attitude[1] = 77;  // the other side follows, whatever it was
    ChangeAttitudeBothWays(1, 8, c.delta);
    EXPECT_EQ(Houses[1].attitude[8], c.expected);
    EXPECT_EQ(Houses[8].attitude[1], c.expected);
  }
  // Nothing is read or written for the independents.
  ChangeAttitudeBothWays(1, Independents, -10);
  SetAttitudeBothWays(Independents, 1, 3);
  EXPECT_EQ(Houses[1].attitude[8], 1);
}

TEST_F(HouseRelations, TheLargestLivingHouseGivesTheFactor) {
  struct Case {
    uint16_t koku;
    uint8_t factor;
  };
  const Case cases[] = {{0, 5},    {1000, 5}, {1001, 4},  {3000, 4},  {3001, 3},
                        {5000, 3}, {5001, 2}, {10000, 2}, {10001, 1}, {60000, 1}};
  for (const Case& c : cases) {
    for (HouseRecord& h : Houses) h.totalKoku = 0;
    Houses[7].totalKoku = c.koku;
    Houses[9].totalKoku = 65000;  // destroyed: not counted
    EXPECT_EQ(LargestHouseFactor(), c.factor) << c.koku;
  }
}

TEST_F(HouseRelations, AnAllianceIsInBothListsAndABreakUndoesEveryTieBothWays) {
  ASSERT_TRUE(MakeAlliance(1, 8));
  EXPECT_NE(FindRelatedHouse(1, 8), NoSlot);
  EXPECT_NE(FindRelatedHouse(8, 1), NoSlot);
  EXPECT_EQ(RelationProblems(), std::vector<std::string>{});

  BreakHouseRelation(8, 1);
  EXPECT_EQ(FindRelatedHouse(1, 8), NoSlot);
  EXPECT_EQ(FindRelatedHouse(8, 1), NoSlot);
  // An overlord link is undone whichever side breaks it.
  BreakHouseRelation(5, 1);
  EXPECT_EQ(Houses[5].overlord, 5);
  EXPECT_EQ(FindRelatedHouse(1, 5), NoSlot);
  EXPECT_EQ(RelationProblems(), std::vector<std::string>{});

  // Without a free slot on either side nothing changes.
  for (uint8_t h = 20; h < 28; ++h) Houses[8].relatedHouses[h - 20] = h, Houses[8].relationKind[h - 20] = 0;
  EXPECT_FALSE(MakeAlliance(1, 8));
  EXPECT_EQ(FindRelatedHouse(1, 8), NoSlot);
}

TEST_F(HouseRelations, ASubordinateHouseLeavesItsOwnTiesFirst) {
  BreakHouseRelation(1, 5);
  ASSERT_TRUE(MakeHouseSubordinate(1, 5));
  EXPECT_EQ(Houses[5].overlord, 1);
  EXPECT_EQ(Houses[1].relationKind[FindRelatedHouse(1, 5)], RelationKind::Subordinate);
  EXPECT_EQ(Houses[6].overlord, 6) << "its vassal goes free";
  EXPECT_EQ(FindRelatedHouse(7, 5), NoSlot) << "its ally drops it";
  for (uint8_t slot : Houses[5].relatedHouses) EXPECT_EQ(slot, NoHouse);
  EXPECT_EQ(RelationProblems(), std::vector<std::string>{});
}

TEST_F(HouseRelations, AnAbsorbedVassalHandsOverEverythingAndEnds) {
  ASSERT_TRUE(AbsorbVassalHouse(1, 5));
  const HouseRecord& v = Houses[5];
  EXPECT_EQ(v.headGeneral, NoGeneral);
  EXPECT_EQ(Castles[10].ownerHouse, 1);
  for (uint16_t c : v.corpsList) EXPECT_EQ(c, NoCorps);
  // Both corps now sit in the player's band, acted and newly submitted, in the castle's slots.
  std::vector<uint16_t> moved;
  for (uint16_t c : Houses[1].corpsList)
    if (c != NoCorps && c != 64) moved.push_back(c);
  ASSERT_EQ(moved.size(), 2u);
  for (uint16_t c : moved) {
    SCOPED_TRACE(c);
    EXPECT_LT(c, 64);
    EXPECT_EQ(Corps[c].flags, 0x81);
    EXPECT_EQ(Corps[c].castle, 10);
    EXPECT_TRUE(Castles[10].garrison[0] == c || Castles[10].garrison[1] == c);
    for (uint16_t g : Corps[c].members)
      if (g != NoGeneral) {
        EXPECT_EQ(Generals[g].corps, c);
        EXPECT_EQ(Generals[g].status, 0);
      }
  }
  EXPECT_EQ(Corps[100].members[0], NoGeneral) << "the old records are free";
  // The family's stipend: (60 + 70 + 80 + 40 + 10) x (3 + 1) / 20 = 52; the head's is capped.
  EXPECT_EQ(Generals[51].stipend, 52);
  // The vassal's own vassal and ally keep no tie to a house that is gone.
  EXPECT_EQ(Houses[6].overlord, 6);
  EXPECT_EQ(FindRelatedHouse(7, 5), NoSlot);
  EXPECT_EQ(FindRelatedHouse(1, 5), NoSlot);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    EXPECT_EQ(Houses[5].attitude[h], 1);
    EXPECT_EQ(Houses[h].attitude[5], 1);
  }
  EXPECT_EQ(RelationProblems(), std::vector<std::string>{});
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

// The castles pass to the overlord while its computer turn keeps its castle list and control row:
// the list and the row taken after the absorption hold them.
TEST_F(HouseRelations, AnAbsorbedVassalsCastlesJoinTheOverlordsKeptListAndControl) {
  const CastleProvinceKeeper provinces;
  const HouseControlKeeper control(1);
  const HouseCastleKeeper castles(1);
  const uint8_t province = FindCastleProvince(10);
  ASSERT_LT(province, ProvinceCount);
  const uint8_t share = KeptHouseControl(1)(province);
  const HouseCastleList before(1);
  ASSERT_EQ(std::count(before.begin(), before.end(), 10), 0);
  ASSERT_TRUE(AbsorbVassalHouse(1, 5));
  const HouseCastleList after(1);
  EXPECT_EQ(std::count(after.begin(), after.end(), 10), 1);
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_GT(KeptHouseControl(1)(province), share);
  EXPECT_EQ(KeptHouseControl(1)(province), ProvinceControl(province, 1));
}

TEST_F(HouseRelations, AVassalWhoseCorpsFindNoRoomIsNotAbsorbed) {
  struct Case {
    const char* name;
    uint8_t overlord;
    int freeRecords;  // left free in the overlord's band
    int freeEntries;  // left free in its corps list
    bool absorbed;
    bool headOutside = false;  // the head's corps, listed first, stands in record 40 of the player's band
  };
  // Computer houses share the band 64-319: a record moving inside it frees itself, but only after
  // the records from outside have taken theirs.
  const Case cases[] = {
      {"the player's band: one record for each corps", 1, 2, 64, true},
      {"the player's band: one record short", 1, 1, 64, false},
      {"the player's corps list: one entry short", 1, 2, 1, false},
      {"a computer overlord: one free record does for every move", 8, 1, 64, true},
      {"a computer overlord: no free record", 8, 0, 64, false},
      {"a computer overlord: one from outside and one inside need two", 8, 1, 64, false, true},
      {"a computer overlord: two do for one from outside and one inside", 8, 2, 64, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.headOutside) {
      std::swap(Corps[40], Corps[100]);
      Generals[50].corps = Generals[51].corps = 40;
      Castles[10].garrison[0] = Houses[5].corpsList[0] = 40;
    }
    BreakHouseRelation(1, 5);
    Relate(c.overlord, 5, RelationKind::Subordinate);
    const CorpsBand band = CorpsBandOf(c.overlord);
    int free = 0;
    for (uint16_t r = band.first; r < band.end; ++r)
      if (Corps[r].members[0] == NoGeneral && free++ >= c.freeRecords) Corps[r].members[0] = 900;
    for (int i = 1; i < static_cast<int>(CorpsListSlots) - c.freeEntries; ++i) Houses[c.overlord].corpsList[i] = 575;
    const auto before = std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(Corps),
                                             reinterpret_cast<const uint8_t*>(Corps) + sizeof Corps);
    EXPECT_EQ(CanAbsorbVassalHouse(c.overlord, 5), c.absorbed);
    EXPECT_EQ(AbsorbVassalHouse(c.overlord, 5), c.absorbed);
    if (!c.absorbed) {
      EXPECT_EQ(Houses[5].headGeneral, 50) << "nothing changed";
      EXPECT_EQ(Houses[6].overlord, 5);
      EXPECT_TRUE(std::equal(before.begin(), before.end(), reinterpret_cast<const uint8_t*>(Corps)));
      continue;
    }
    for (uint16_t g : {50, 51, 52}) {
      EXPECT_TRUE(band.Holds(Generals[g].corps)) << g;
      EXPECT_NE(FindHouseCorpsSlot(c.overlord, Generals[g].corps), NoSlot) << g;
    }
  }
}

TEST_F(HouseRelations, AVassalLendsItsStrongestRetainerLedCorps) {
  AddCorps(5, 2, 10, 2, 105, 53, 80);  // ties with 101: the first in the list goes
  Corps[101].flags = 0x01;
  EXPECT_EQ(PickLendableCorps(5), 101);
  const uint16_t lent = LendCorps(5, 1, 101);
  ASSERT_LT(lent, 64);
  const CorpsRecord& c = Corps[lent];
  EXPECT_EQ(c.castle, 2) << "where the head's corps stands";
  EXPECT_EQ(c.lenderHouse, 5);
  EXPECT_EQ(c.flags & 0x01, 0) << "not acted";
  EXPECT_EQ(c.targetCastle, NoCastle);
  EXPECT_EQ(Generals[52].corps, lent);
  EXPECT_EQ(Castles[2].garrison[1], lent);
  EXPECT_EQ(FindHouseCorpsSlot(5, 101), NoSlot);
  EXPECT_NE(FindHouseCorpsSlot(1, lent), NoSlot);
  EXPECT_EQ(Castles[10].garrison[1], 105) << "the lender's castle closes up";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  EXPECT_EQ(PickLendableCorps(1), NoCorps) << "a lent corps is not lent on, the head's corps never";

  // A house whose corps are all family-led has nothing to lend.
  EXPECT_EQ(PickLendableCorps(6), NoCorps);
  EXPECT_EQ(LendCorps(6, 1, NoCorps), NoCorps);
}

TEST_F(HouseRelations, NoCorpsIsLentIntoAFullBandOrCastle) {
  struct Case {
    const char* name;
    void (*fill)();
  };
  const Case cases[] = {
      {"no free record in the player's band",
       [] {
         for (uint16_t r = 0; r < 64; ++r) Corps[r].members[0] = 900;
       }},
      {"the head's castle full", [] { Castles[2].garrison[1] = Castles[2].garrison[2] = 575; }},
      {"the corps list full",
       [] {
         for (uint16_t& e : Houses[1].corpsList) e = 575;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.fill();
    EXPECT_EQ(BorrowingCastle(1), NoCastle);
    EXPECT_EQ(LendCorps(5, 1, 101), NoCorps);
    EXPECT_EQ(FindHouseCorpsSlot(5, 101), 1) << "the corps stays with its house";
    EXPECT_EQ(Castles[10].garrison[1], 101);
  }
}

}  // namespace
