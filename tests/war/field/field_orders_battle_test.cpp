// Whole computer battles through the battle window with the field battle fought: the computer's
// orders command both sides, and one seed gives one battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_invariants.h"
#include "platform/runtime_random.h"
#include "support/game_app.h"
#include "support/world_snapshot.h"
#include "support/tiny_world.h"
#include "war/field/field_battle.h"
#include "support/siege_world.h"

namespace {

// Everything a battle reads and writes: the tables, the provinces, the game state and the battle's
// own work area.
struct BattleWorld {
  BattleWorld() : game(Game), work(BattleWork) { std::memcpy(provinces, Provinces, sizeof provinces); }
  void Restore() const {
    std::memcpy(Castles, tables.castles, sizeof Castles);
    std::memcpy(Houses, tables.houses, sizeof Houses);
    std::memcpy(Corps, tables.corps, sizeof Corps);
    std::memcpy(Generals, tables.generals, sizeof Generals);
    std::memcpy(Provinces, provinces, sizeof provinces);
    Game = game;
    BattleWork = work;
  }
  bool operator==(const BattleWorld& o) const {
    return tables == o.tables && !std::memcmp(provinces, o.provinces, sizeof provinces) &&
           !std::memcmp(&game, &o.game, sizeof game) && !std::memcmp(&work, &o.work, sizeof work);
  }

  WorldSnapshot tables;
  ProvinceRecord provinces[ProvinceCount];
  GameState game;
  BattleWorkArea work;
};

class ComputerFieldBattle : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    Game.flowGame = 1;
    Game.playerHouse = 4;  // a house with nothing left: neither side is the player's
    Houses[3].headGeneral = Houses[3].heirs[0] = 300;
    Castles[30].ownerHouse = 3;
    AddCorps(3, 67, 30, {{300, 10, 0, 1}});
    // The heads stay home; three corps a side, evenly matched, so the defenders come out and both
    // sides hold reserves.
    Castles[8].ownerHouse = Defender;
    AddCorps(Defender, 75, 8, {{DefenderHead, 10, 0, 1}});
    AddCorps(Attacker, 66, HomeNeighbour, {{AttackerHead, 10, 0, 1}});
    AddCorps(Defender, 70, BattleCastleId, {{210, 60, 20, 1}, {211, 50}, {212, 40, 10}, {213, 30}});
    AddCorps(Defender, 71, BattleCastleId, {{214, 40}, {215, 30, 30}, {216, 20}});
    AddCorps(Attacker, 64, Home, {{110, 60, 20, 1}, {111, 50}, {112, 40, 10}, {113, 30}});
    AddCorps(Attacker, 65, Home, {{114, 40}, {115, 30, 30}, {116, 20}});
    AddCorps(Defender, 72, BattleCastleId, {{217, 30}, {218, 20}});
    AddCorps(Attacker, 68, Home, {{117, 30}, {118, 20}});
    for (uint16_t corps : {64, 65, 68}) {
      Corps[corps].flags = CorpsFlag::Acted;
      Corps[corps].targetCastle = BattleCastleId;
      March(corps);
    }
    FieldTrace = &trace;
  }
  void TearDown() override { FieldTrace = nullptr; }

  FieldTraceCounts trace;
};

int64_t FieldBattles(const FieldTraceCounts& t) {
  int64_t n = 0;
  for (int64_t r : t.results) n += r;
  return n;
}

// Over a few seeds every one of the seven orders is given, the detached unit charges, and each
// battle leaves the world whole.
TEST_F(ComputerFieldBattle, TheComputersOrdersCommandBothSides) {
  const BattleWorld before;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    before.Restore();
    Seed(seed);
    Client().OpenBattle(BattleCastleId);
    EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  }
  EXPECT_EQ(FieldBattles(trace), 12);
  for (int order = 0; order < ActionKinds; ++order) EXPECT_GT(trace.orders[order], 0) << "order " << order;
  EXPECT_GT(trace.detachedCharges, 0);
}

// The estimates and every other draw come in a fixed order: the same battle twice from one seed
// leaves the same tables, the same work area and the generator in the same place.
TEST_F(ComputerFieldBattle, OneSeedGivesOneBattle) {
  const BattleWorld before;
  Seed(3);
  Client().OpenBattle(BattleCastleId);
  const BattleWorld first;
  const int firstNext = RuntimeRand();
  const FieldTraceCounts firstTrace = trace;

  before.Restore();
  trace = FieldTraceCounts{};
  Seed(3);
  Client().OpenBattle(BattleCastleId);
  EXPECT_TRUE(BattleWorld{} == first);
  EXPECT_EQ(RuntimeRand(), firstNext);
  EXPECT_EQ(trace.orders, firstTrace.orders);
  EXPECT_EQ(FieldBattles(trace), 1);
}

}  // namespace
