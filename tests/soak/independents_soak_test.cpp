// The soak's check of the independents' phase on castle 30 of province 5, theirs alone, where a
// province that acts together gathers its weak groups.

#include "soak/independents_soak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/tiny_world.h"
#include "tests/support/operations_world.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace independents_soak_test {

using namespace operations_world;

constexpr uint8_t Province = 5;
constexpr uint16_t Gathering = 30;
constexpr uint16_t Group = 321;
constexpr uint16_t Stronghold = 360;
constexpr uint16_t GroupLeader = 500;
constexpr uint16_t StrongholdLeader = 510;

class IndependentsCheck : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildTinyWorld(1565, 2);
    Castles[Gathering].ownerHouse = Independents;
    Castles[Gathering].indepBand = 0;
    Provinces[Province].mark = 1;
    Provinces[Province].indepFlag = 1;
    AddCorps(NoHouse, Group, Gathering, GroupLeader, 1, 100);
    Generals[GroupLeader].status = 2;
    AddCorps(NoHouse, Stronghold, Gathering, StrongholdLeader, 2, 500);
    Generals[StrongholdLeader].status = Generals[StrongholdLeader + 1].status = 9;
    check.Take();
  }

  IndependentsPhaseCheck check;
};

// Too weak for a target, the group gathers where it stands, and the castle's special generals are
// dealt out again: the stronghold's two lead the group's corps, which keeps its order.
TEST_F(IndependentsCheck, AGroupThatTakesAStrongholdsGeneralsKeepsItsOrder) {
  Corps[Group].flags = CorpsFlag::Assembling;
  Client().PlanIndependentJointOperation(Group);
  ASSERT_EQ(Corps[Group].members[0], StrongholdLeader);
  ASSERT_EQ(Corps[Group].flags, CorpsFlag::Acted);
  EXPECT_EQ(Corps[Stronghold].members[0], NoGeneral) << "its generals all went to the group";
  EXPECT_EQ(check.Problems(), std::vector<std::string>{});
}

TEST_F(IndependentsCheck, AStrongholdWithAnOrderOrATargetIsReported) {
  const std::vector<std::string> reported{"corps 360: a status-9 corps with a target"};
  Corps[Stronghold].flags = CorpsFlag::Acted;
  EXPECT_EQ(check.Problems(), reported);
  Corps[Stronghold].flags = 0;
  Corps[Stronghold].targetCastle = 31;
  EXPECT_EQ(check.Problems(), reported);
}

}  // namespace independents_soak_test
}  // namespace
