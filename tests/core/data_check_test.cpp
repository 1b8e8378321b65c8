// The data check between phases reports each broken link and changes nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/tiny_world.h"

namespace {

// Builds the app and a sound tiny world; Reports runs CheckData and collects the text of each box
// captioned Data Check, in order, closing each with IDOK, so an empty result means nothing was
// reported.
class DataCheck : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    BuildTinyWorld();
  }
  std::vector<std::string> Reports() {
    std::vector<std::string> texts;
    ModalScript script;
    script.Always([&](ModalRun& run) {
      EXPECT_EQ(run.caption, "Data Check");
      texts.push_back(run.text);
      run.window.CloseWindow(IDOK);
    });
    Client().CheckData();
    return texts;
  }
};

TEST_F(DataCheck, ASoundWorldPassesSilently) { EXPECT_TRUE(Reports().empty()); }

TEST_F(DataCheck, EachBrokenLinkIsReported) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    std::vector<std::string> reports;
  };
  const std::vector<Case> cases = {
      {"member points elsewhere",
       [] { Generals[11].corps = 65; },
       {"武将データ内の軍団番号が正しくありません[   B]", "武将[ 11]データの軍団情報が正しくありません"}},
      {"corps without a castle",
       [] { Corps[65].castle = NoCastle; },
       {"軍団データ内の地点情報が正しくありません[  41:ffff]"}},
      {"garrison does not list the corps",
       [] { Castles[6].garrison[0] = NoCorps; },
       {"城データの軍団情報と軍団データの城情報が一致しません[  41]"}},
      {"corps in another house's castle",
       [] { Castles[2].ownerHouse = 2; },
       {"大名[ 1]の軍団[  40]が正しい城[  2]にいません"}},
  };
  for (const Case& c : cases) {
    // The world is rebuilt each time so that only this case's break is present; the first case
    // gives two reports, and the corps numbers in brackets print in hex (65 as 41, 64 as 40,
    // general 11 as B).
    BuildTinyWorld();
    c.breakIt();
    EXPECT_EQ(Reports(), c.reports) << c.name;
  }
}

// The owner change that the fourth case above reports passes here, because house 1 has no head
// general and its corps list is then skipped.
TEST_F(DataCheck, ADestroyedHousesCorpsListIsNotChecked) {
  Castles[2].ownerHouse = 2;
  Houses[1].headGeneral = NoGeneral;
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
