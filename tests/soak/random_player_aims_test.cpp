// Where the random player (soak/random_player.h) aims instead of trusting chance: the deployment of
// an army, whose last unit in reserve random clicks on the twelve cells could leave waiting for
// minutes while the stall watch saw nothing change, and a list on top whose rows open more windows,
// which random clicks could keep open past the harness's patience.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "platform/event_loop.h"
#include "platform/window.h"
#include "soak/random_player.h"
#include "support/field_view_world.h"
#include "support/game_app.h"
#include "war/window/field_view.h"

namespace {

using RandomPlayerAims = FieldViewTest;

constexpr uint64_t DeploymentMsAtMost = 90'000;
constexpr uint64_t ListMsOnAverage = 90'000;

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

// A palette that stays while a modal run is under way, as the command palette does.
class StayingPalette : public TFloatingFrame {
 public:
  explicit StayingPalette(TWindow* parent) : TFloatingFrame(parent, "staying", new TWindow(nullptr)) {}
  bool CanClose() override { return false; }
};

// A list whose every click opens a window over it, closed only by its close box, as the house
// list's rows open the house's report.
class OpeningRows : public TWindow {
 public:
  OpeningRows() : TWindow(nullptr) {}
  void EvLButtonUp(unsigned, const TPoint&) override {
    TFloatingFrame report(this, "report", new TWindow(nullptr));
    report.SetClientSize({300, 100});
    report.Execute();
  }
};

class RandomPlayerWithAListOnTop : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    for (int i = 0; i < 2; ++i) {
      auto* palette = new StayingPalette(&Client());
      palette->SetClientSize({200, 60});
      palette->Create();
      palette->MoveWindow(TRect(TPoint(20 + 220 * i, 400), TSize(204, 75)));
      palette->Show(true);
    }
  }
};

// Two palettes that stay compete for the close boxes, as in the game; over a few seeds the list is
// closed within a minute and a half on average (by chance alone it takes over two).
TEST_F(RandomPlayerWithAListOnTop, ClosesItSoonThoughItsRowsOpenMoreWindows) {
  const uint32_t seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint64_t total = 0;
  for (const uint32_t seed : seeds) {
    SCOPED_TRACE(seed);
    RandomPlayer player(seed, Client());
    uint64_t start = 0;
    modals.Then([&](ModalRun&) {
      start = NowMs();
      player.Start();
    });
    TFloatingFrame list(&Client(), "list", new OpeningRows);
    list.SetClientSize({400, 300});
    try {
      list.Execute();
    } catch (const RandomPlayFailure&) {
    }
    player.Stop();
    ASSERT_EQ(player.Failure(), "");
    total += NowMs() - start;
  }
  EXPECT_LE(total / std::size(seeds), ListMsOnAverage);
}

}  // namespace
