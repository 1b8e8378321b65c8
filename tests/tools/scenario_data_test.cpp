// The three scenarios the data builder writes, loaded through the game's own load path: the game's
// data check shows no box, the tables keep every invariant, the roads join the whole country, and
// every house sees the houses bound to it as bound.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/castle_paths.h"
#include "model/castle_relations.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "support/game_app.h"

namespace {

class ScenarioData : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }

  // A fresh scenario asks the player to pick a house on the map; house 0 is taken here instead.
  void PickHouseZero(const std::string& scenario) const {
    const std::string path = folder.Path() + "/" + scenario + "/SYSDAT.BIN";
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> sysdat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(sysdat.size(), SysDatSize);
    ASSERT_EQ(sysdat[8], NoHouse) << "a scenario comes with no player's house";
    sysdat[8] = 0;
    folder.Write(scenario + "/SYSDAT.BIN", sysdat);
  }
};

TEST_F(ScenarioData, EveryDateLoadsThroughTheGameAndPassesItsChecks) {
  const char* const names[3] = {"DA", "DB", "DC"};
  // Each folder stores the season before the first one played.
  const uint16_t storedYears[3] = {1559, 1569, 1582};
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(names[s]);
    PickHouseZero(names[s]);
    std::vector<std::string> boxes;
    ModalScript script;
    script.Always([&](ModalRun& run) {
      boxes.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
    Client().LoadScenario(FirstScenario + s);
    Client().CheckData();
    EXPECT_TRUE(boxes.empty()) << boxes.size() << " boxes, the first: " << boxes.front();
    EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
    EXPECT_EQ(Game.year, storedYears[s]);
    EXPECT_EQ(Game.phase, 6) << "play begins with the season update";
    EXPECT_EQ(Game.playerHouse, 0);
    EXPECT_NE(Houses[0].headGeneral, NoGeneral);

    // With every castle counted as the house's own and full mobilisation, one road search from
    // castle 0 must reach every castle of the country.
    for (CastleRecord& castle : Castles) castle.relation = CastleRelation::Own;
    Houses[0].mobilisation = 100;
    Game.weatherFlags = 0;
    FindCastlePath(0, 0);
    for (std::size_t c = 0; c < CastleCount; ++c)
      EXPECT_LT(Castles[c].routeCost, RouteCost::Unreachable) << "castle " << c << " is not reached";
  }
}

// Whichever house the player takes, the castles of its master, its vassals and its allies show as
// theirs, not as strangers': the relation marks see beyond a vassal only through its master's ties.
TEST_F(ScenarioData, EveryHouseSeesTheHousesBoundToIt) {
  const char* const names[3] = {"DA", "DB", "DC"};
  const auto living = [](std::size_t h) { return Houses[h].headGeneral != NoGeneral; };
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(names[s]);
    PickHouseZero(names[s]);
    ModalScript script;
    script.Always([](ModalRun& run) { run.window.CloseWindow(IDOK); });
    Client().LoadScenario(FirstScenario + s);
    for (uint8_t h = 0; h < HouseCount; ++h) {
      if (!living(h)) continue;
      MarkCastleRelations(h);
      for (uint8_t r = 0; r < HouseCount; ++r) {
        const bool bound = r != h && living(r) &&
                           (Houses[h].overlord == r || Houses[r].overlord == h || FindRelatedHouse(h, r) != NoSlot ||
                            FindRelatedHouse(r, h) != NoSlot);
        if (!bound) continue;
        for (std::size_t c = 0; c < CastleCount; ++c) {
          if (Castles[c].ownerHouse != r) continue;
          EXPECT_NE(Castles[c].relation, CastleRelation::Other)
              << "house " << int(h) << " sees castle " << c << " of house " << int(r) << " as a stranger's";
        }
      }
    }
  }
}

}  // namespace
