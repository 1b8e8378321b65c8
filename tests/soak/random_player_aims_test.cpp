// Where the random player (soak/random_player.h) aims instead of trusting chance: the deployment of
// an army, whose last unit in reserve random clicks on the twelve cells could leave waiting for
// minutes while the stall watch saw nothing change.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/event_loop.h"
#include "soak/random_player.h"
#include "support/field_view_world.h"
#include "war/window/field_view.h"

namespace {

using RandomPlayerAims = FieldViewTest;

constexpr uint64_t DeploymentMsAtMost = 90'000;

// Six units in reserve, the player alone at the deployment: every unit placed soon, and each one
// placed is progress to the stall watch.
TEST_F(RandomPlayerAims, DeploysEveryUnitSoonAndCountsEachPlacementAsProgress) {
  Frame().Show(true);
  palette->Show(true);
  for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    ResetBattle();
    RandomPlayer player(seed, Client());
    uint64_t start = 0;
    modals.Then([&](ModalRun&) {
      start = NowMs();
      player.Start();
    });
    PostBPalette deployment(&Battle());
    deployment.Client().SetFormation(0);
    try {
      deployment.Execute();
    } catch (const RandomPlayFailure&) {
    }
    player.Stop();
    ASSERT_EQ(player.Failure(), "");
    const uint64_t took = NowMs() - start;
    EXPECT_EQ(deployment.Client().CurrentColumn(), -1) << "every position is filled";
    EXPECT_LE(took, DeploymentMsAtMost);
    EXPECT_LT(player.LongestStillness(), took) << "a placement changes what the stall watch sees";
  }
}

}  // namespace
