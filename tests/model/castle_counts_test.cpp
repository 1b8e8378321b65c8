// What the command lists count at a castle: its corps and their generals, and whether a corps there
// has an enemy or a castle to sabotage beside it.

#include <gtest/gtest.h>

#include <functional>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

// Stands the corps in the castle at garrison slot entry and fills its first members slots with
// distinct general ids, 100 + 4 corps + i: corps 70 with two members gets 380 and 381.
void PutCorps(uint16_t corps, uint16_t castle, int entry, int members) {
  Corps[corps].castle = castle;
  Castles[castle].garrison[entry] = corps;
  for (int i = 0; i < members; ++i) Corps[corps].members[i] = static_cast<uint16_t>(100 + 4 * corps + i);
}

// In the hole case slots 0 and 2 are filled and slot 1 empty, yet both corps and all 2 + 3
// generals count, so counting does not stop at the first empty slot.
TEST(CastleCounts, CorpsAndGeneralsOfTheGarrison) {
  struct Case {
    const char* name;
    std::function<void()> garrison;  // at castle 20
    int corps, generals;
  };
  const Case cases[] = {
      {"empty", [] {}, 0, 0},
      {"a hole before the last entry", [] { PutCorps(70, 20, 0, 2), PutCorps(71, 20, 2, 3); }, 2, 5},
      {"full", [] { PutCorps(70, 20, 0, 4), PutCorps(71, 20, 1, 4), PutCorps(72, 20, 2, 4); }, 3, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildEmptyWorld();
    c.garrison();
    EXPECT_EQ(CountCastleCorps(20), c.corps);
    EXPECT_EQ(CountCastleGenerals(20), c.generals);
  }
}

// Corps 70 stands in castle 20 of house 1, the player; its road neighbours are castles 21 and 22.
TEST(CastleCounts, NeighboursOfACorps) {
  struct Case {
    const char* name;
    std::function<void()> change;
    int noEnemy, noTarget;
  };
  // Appends a one-way link from castle 20 to the given castle, distance 5 by land, in the first
  // free slot; with no free slot nothing is added.
  const auto road = [](uint16_t to) {
    for (uint16_t& link : Castles[20].links)
      if (link == NoLink) {
        link = MakeLinkWord(to, 5, false);
        return;
      }
  };
  // noEnemy and noTarget are 1 when there is none. Ally and Bound castles are neither enemies nor
  // targets; a castle with actionFlag 1 stays an enemy but is no longer a target.
  const Case cases[] = {
      {"no road", [] {}, 1, 1},
      {"only the player's castles", [&] { road(21), road(22), Castles[21].ownerHouse = Castles[22].ownerHouse = 1; }, 1,
       1},
      {"another house's castle", [&] { road(21), Castles[21].ownerHouse = 2; }, 0, 0},
      {"the independents' castle", [&] { road(21); }, 0, 0},
      {"sabotaged this turn", [&] { road(21), Castles[21].ownerHouse = 2, Castles[21].actionFlag = 1; }, 0, 1},
      {"an ally's castle", [&] { road(21), Castles[21].ownerHouse = 2, Castles[21].relation = CastleRelation::Ally; },
       1, 1},
      {"a vassal's castle", [&] { road(21), Castles[21].ownerHouse = 2, Castles[21].relation = CastleRelation::Bound; },
       1, 1},
      {"one target among others",
       [&] {
         // One castle of house 2 among the player's own is enough for both an enemy and a target.
         road(21), road(22), Castles[21].ownerHouse = 1;
         Castles[22].ownerHouse = 2;
       },
       0, 0},
      {"a corps standing nowhere", [] { Corps[70].castle = NoCastle; }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildEmptyWorld();
    // The player is house 1 and owns castle 20; castles a case leaves alone keep the owner
    // BuildEmptyWorld gives them, which is what the independents case reaches.
    Game.playerHouse = 1;
    Castles[20].ownerHouse = 1;
    // Every castle starts as Other, so only the ally and vassal cases change a relation.
    for (CastleRecord& castle : Castles) castle.relation = CastleRelation::Other;
    PutCorps(70, 20, 0, 1);
    c.change();
    EXPECT_EQ(CorpsHasNoEnemyNeighbour(70), c.noEnemy);
    EXPECT_EQ(CorpsHasNoSabotageTarget(70), c.noTarget);
  }
}

}  // namespace
