// The computer houses' politics turns in the running program after their military turns: a saved
// game of the first scenario, played through one season's politics phase, the player's turns ended
// by 終了.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "strategy/turns/living_houses.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "support/turn_rows.h"

namespace {

bool IsComputerHouse(uint8_t house) { return house != Game.playerHouse && IsLivingHouse(house); }

class ComputerPoliticsInPlay : public GameAppTest {
 protected:
  // Slot 1 holds the first scenario as its first living house saved it at the start of a season.
  void SetUp() override {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", FirstLivingHouse));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      if (run.caption == "合戦") return;  // the battle window runs on its own
      if (run.caption != "確認") reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  std::vector<std::string> reports;
};

TEST_F(ComputerPoliticsInPlay, HousesMoveCorpsAndAssembleAttackGroupsAndTheWorldStaysSound) {
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  std::map<uint16_t, uint16_t> castleBefore;
  bool planned = false;
  bool checked = false;
  const bool played = Seasons().RunUntil(
      [&] {
        const uint32_t step = CurrentStep();
        if (step == PoliticsHead && !planned) {
          planned = true;
          for (uint16_t c = 0; c < CorpsCount; ++c) castleBefore[c] = Corps[c].castle;
        }
        checked = planned && step == OperationsHead;
        return checked;
      },
      1'000'000);
  ASSERT_TRUE(played) << Seasons().problem();

  int moved = 0;
  int joined = 0;  // corps that marched into a staging castle to join a group
  std::map<std::pair<uint8_t, uint16_t>, std::vector<uint16_t>> groups;  // (house, target) -> its corps
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsComputerHouse(h)) continue;
    const HouseRecord& house = Houses[h];
    EXPECT_EQ(house.aiPoliticsCp + house.aiMoveCp + house.aiCp, 0) << int(h);
    EXPECT_EQ(uint32_t{house.aiMoney + house.aiMoveMoney}, 0u) << int(h);
    for (uint16_t c : house.corpsList) {
      if (c >= CorpsCount) continue;
      EXPECT_FALSE(Corps[c].flags & CorpsFlag::Acted) << c;
      if (Corps[c].castle != castleBefore[c]) ++moved;
      if (Corps[c].targetCastle >= CastleCount) continue;
      groups[{h, Corps[c].targetCastle}].push_back(c);
      if (Corps[c].castle != castleBefore[c]) ++joined;
    }
  }
  EXPECT_GT(moved, 0) << "corps moved";
  EXPECT_GT(groups.size(), 0u) << "attack groups were assembled";
  EXPECT_GT(joined, 0) << "some corps came from other castles to join a group";
  for (const auto& [key, group] : groups) {
    const auto [house, target] = key;
    EXPECT_LE(group.size(), 3u) << "target " << target;
    const uint16_t staging = Corps[group[0]].castle;
    EXPECT_EQ(Castles[staging].ownerHouse, house) << "target " << target;
    for (uint16_t c : group) EXPECT_EQ(Corps[c].castle, staging) << "target " << target;
    const uint16_t* links = Castles[staging].links;
    EXPECT_TRUE(std::any_of(links, links + LinkSlots, [&](uint16_t l) { return LinkWordCastle(l) == target; }))
        << "the staging castle " << staging << " is next to its target " << target;
  }
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

}  // namespace
