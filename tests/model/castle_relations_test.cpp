/*
 * Checks how MarkCastleRelations marks each castle's relation byte as seen from one house, and how
 * HouseRelationCode and PlayerRelationCode turn those bytes and the overlord links into codes. The
 * fixture gives houses 1-7 castles h and 20 + h. Bind writes alliance and vassal bonds into the
 * house records, and Relations reads castles 0-7 back while checking each twin castle. The
 * table-driven tests call SetUp again before each case so that bonds from one case never reach the
 * next.
 */
#include "model/castle_relations.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

constexpr uint8_t HouseCastles = 8;  // houses 1-7 own castle h and castle 20 + h; castle 0 is independent

struct Bond {
  uint8_t house, other, kind;  // kind 0 alliance, 1 other is house's vassal
};

class CastleRelations : public testing::Test {
 protected:
  void SetUp() override {
    BuildEmptyWorld();
    for (uint8_t h = 1; h < HouseCastles; ++h) Castles[h].ownerHouse = Castles[20 + h].ownerHouse = h;
  }

  // Appends each bond to the first free slot of the first house named, so a house's slots follow
  // the order of the list. An alliance is recorded on that house only. A vassal bond also sets the
  // other house's overlord, and the last such bond wins. Afterwards every empty slot of every
  // house gets kind 0xFF.
  static void Bind(const std::vector<Bond>& bonds) {
    for (const Bond& b : bonds) {
      HouseRecord& h = Houses[b.house];
      std::size_t slot = 0;
      while (h.relatedHouses[slot] != NoHouse) ++slot;
      h.relatedHouses[slot] = b.other;
      h.relationKind[slot] = b.kind;
      if (b.kind == 1) Houses[b.other].overlord = b.house;
    }
    for (HouseRecord& h : Houses)
      for (std::size_t i = 0; i < RelatedHouseSlots; ++i)
        if (h.relatedHouses[i] == NoHouse) h.relationKind[i] = 0xFF;
  }

  // The relation of castle h (0-7); the castle 20 + h must agree.
  static std::vector<uint8_t> Relations() {
    std::vector<uint8_t> r;
    for (uint8_t h = 0; h < HouseCastles; ++h) {
      // Castle 0 has no twin, so it is compared with itself.
      EXPECT_EQ(Castles[h].relation, Castles[h == 0 ? 0 : 20 + h].relation) << int(h);
      r.push_back(Castles[h].relation);
    }
    return r;
  }
};

// In the expected lists, 0 is the viewer's own castle, 2 an ally or an ally's vassal, and 3 an own
// vassal or, for a vassal viewer, the master and fellow vassals; everything else is 1. Cases 3 and
// 4 differ only in house 1's slot order. Whichever entry comes later marks house 4's castles last,
// giving 3 when the own-vassal slot comes last and 2 when the ally's slot does.
TEST_F(CastleRelations, EachHouseSeesOwnAlliedAndBoundCastles) {
  struct Case {
    const char* what;
    std::vector<Bond> bonds;
    uint8_t seenFrom;
    std::vector<uint8_t> relations;  // castles of the independents, then houses 1-7
  } const cases[] = {
      {"free lord: allies, their vassals, own vassals; not allies of allies",
       {{1, 2, 0}, {1, 3, 1}, {2, 4, 1}, {2, 5, 0}},
       1,
       {1, 0, 2, 3, 2, 1, 1, 1}},
      {"vassal: master, master's allies and their vassals, fellow vassals",
       {{1, 2, 0}, {1, 3, 1}, {1, 6, 1}, {2, 4, 1}},
       3,
       {1, 3, 2, 0, 2, 1, 3, 1}},
      {"a later entry overwrites: ally's vassal then own vassal",
       {{1, 2, 0}, {1, 4, 1}, {2, 4, 1}},
       1,
       {1, 0, 2, 1, 3, 1, 1, 1}},
      {"a later entry overwrites: own vassal then ally's vassal",
       {{1, 4, 1}, {1, 2, 0}, {2, 4, 1}},
       1,
       {1, 0, 2, 1, 2, 1, 1, 1}},
      {"house without bonds", {{1, 2, 0}}, 5, {1, 1, 1, 1, 1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilding the world drops the previous case's bonds, which Bind would otherwise keep and
    // append to.
    SetUp();
    Bind(c.bonds);
    MarkCastleRelations(c.seenFrom);
    EXPECT_EQ(Relations(), c.relations);
  }
}

TEST_F(CastleRelations, MarkHouseCastlesTouchesOnlyThatHouse) {
  MarkCastleRelations(1);
  // No bonds exist, so marking from house 1 leaves every other castle at 1, and only house 4's two
  // castles change, to 3.
  MarkHouseCastles(4, 3);
  EXPECT_EQ(Relations(), (std::vector<uint8_t>{1, 0, 1, 1, 3, 1, 1, 1}));
}

TEST_F(CastleRelations, CodesAsThePlayerSeesThem) {
  // House 1 is free, allied with 2, master of 3 and 6; 2 is master of 4.
  const std::vector<Bond> bonds = {{1, 2, 0}, {1, 3, 1}, {1, 6, 1}, {2, 4, 1}};
  struct Case {
    uint8_t player;
    std::vector<uint8_t> houseCodes;   // HouseRelationCode of houses 1-7
    std::vector<uint8_t> playerCodes;  // PlayerRelationCode of houses 1-7
  } const cases[] = {
      {1, {3, 1, 2, 1, 0, 2, 0}, {0, 1, 2, 0, 0, 2, 0}},
      {3, {3, 1, 2, 1, 0, 2, 0}, {3, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << int(c.player));
    SetUp();
    Bind(bonds);
    Game.playerHouse = c.player;
    MarkCastleRelations(c.player);
    std::vector<uint8_t> houseCodes, playerCodes;
    for (uint8_t h = 1; h < HouseCastles; ++h) {
      houseCodes.push_back(HouseRelationCode(h));
      playerCodes.push_back(PlayerRelationCode(h));
    }
    EXPECT_EQ(houseCodes, c.houseCodes);
    EXPECT_EQ(playerCodes, c.playerCodes);
  }
}

TEST_F(CastleRelations, HouseCodeReadsTheFirstCastlesRelationByte) {
  Game.playerHouse = 1;
  Castles[5].relation = 3;
  Castles[25].relation = 2;
  EXPECT_EQ(HouseRelationCode(5), 2);
  Castles[5].relation = 2;
  Castles[25].relation = 3;
  EXPECT_EQ(HouseRelationCode(5), 1);

  // The master is 3 whatever the bytes say; a house without castles is 0.
  Houses[1].overlord = 5;
  // Byte 1 alone would give code 0, as houses 5 and 7 show above, so the 3 can only come from the
  // overlord link.
  Castles[5].relation = Castles[25].relation = 1;
  EXPECT_EQ(HouseRelationCode(5), 3);
  EXPECT_EQ(HouseRelationCode(9), 0);
}

}  // namespace
