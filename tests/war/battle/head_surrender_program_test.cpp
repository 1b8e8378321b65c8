// A computer house's head gives himself up to the player, through the main script and the battle
// window: the castle falls, the player takes his corps in, and the house has lost its head. With a
// castle left it stands as a house without generals, taking no turns; with none it ends in the next
// season's successions.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/format_sjis.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "strategy/turns/living_houses.h"
#include "support/battle_driver.h"
#include "support/battle_orders.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "support/turn_rows.h"

namespace {

constexpr uint32_t MilitaryPhase = 0x05;

bool LinksToOwnCastle(uint16_t castle) {
  for (uint16_t link : Castles[castle].links) {
    const uint16_t to = LinkWordCastle(link);
    if (to < CastleCount && to != castle && Castles[to].ownerHouse == Castles[castle].ownerHouse) return true;
  }
  return false;
}

// A computer house with another castle, and a castle of it linked to none of its own: there its
// head's corps will stand alone, with nowhere to fall back to.
struct Defence {
  uint8_t house = NoHouse;
  uint16_t castle = NoCastle;
};

Defence FindDefence() {
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (h == Game.playerHouse || !IsLivingHouse(h) || CountHouseCastles(h) < 2) continue;
    for (uint16_t c = 0; c < CastleCount; ++c)
      if (Castles[c].ownerHouse == h && !LinksToOwnCastle(c)) return {h, c};
  }
  return {};
}

// Every corps of the house but its head's leaves play, as if its generals had died; the head's
// corps, a head with two soldiers, holds the castle alone.
void LeaveTheHeadAlone(const Defence& d) {
  const uint16_t head = Houses[d.house].headGeneral;
  const uint16_t headCorps = Generals[head].corps;
  for (uint16_t c : Houses[d.house].corpsList) {
    if (c >= CorpsCount || c == headCorps) continue;
    const uint16_t castle = Corps[c].castle;
    for (uint16_t g : Corps[c].members) RemoveGeneral(g);
    DetachCorps(d.house, c, castle);
  }
  for (uint16_t g : Corps[headCorps].members)
    if (g != head) RemoveGeneral(g);
  SortCorpsMembers(headCorps);
  if (Corps[headCorps].castle != d.castle) MoveCorpsBetweenCastles(headCorps, Corps[headCorps].castle, d.castle);
  Generals[head].soldiers = 2;
  Generals[head].guns = 0;
  Castles[d.castle].level = 1;
}

// The house's other castles, empty now, go to the independents.
void GiveAwayTheOtherCastles(const Defence& d) {
  for (uint16_t c = 0; c < CastleCount; ++c) {
    if (Castles[c].ownerHouse != d.house || c == d.castle) continue;
    Castles[c].ownerHouse = Independents;
    Castles[c].indepBand = NoHouse;
  }
  for (uint8_t p = 0; p < ProvinceCount; ++p) UpdateProvinceOwner(p);
}

std::string DestroyedText(uint8_t house) {
  char family[7];
  CopyHouseFamilyName(family, house);
  char text[FormatSjisCap];
  FormatSjis(text, "%6s家は、滅亡しました", family);
  return text;
}

class HeadSurrenders : public GameAppTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] { return FirstLivingHouse(); }));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      if (driver.Answer(run) || run.caption == "合戦") return;
      run.window.CloseWindow(IDOK);
    });
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
    ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == LastIndependentsStep; })) << Seasons().problem();
  }
  void TearDown() override { Ui.computerFightsPlayerBattles = 1; }

  // The player's first corps, made strong, and a standing that his enemy's head gives in to:
  // 2 x (5 x 4 + 25 + 20 - 0) chances in 100.
  AttackOrder Arrange(const Defence& d) {
    const uint8_t player = Game.playerHouse;
    uint16_t corps = NoCorps;
    for (uint16_t c : Houses[player].corpsList)
      if (c < CorpsCount && Corps[c].members[0] != NoGeneral && corps == NoCorps) corps = c;
    if (corps == NoCorps) return {};
    for (uint16_t g : Corps[corps].members)
      if (g < GeneralCount) Generals[g].soldiers = 300;
    Corps[corps].morale = 100;
    Corps[corps].fatigue = 0;
    Houses[player].rank = 5;
    Houses[player].prestige = 25;
    Houses[d.house].rank = 0;
    Houses[d.house].prestige = 0;
    return {corps, d.castle};
  }

  BattleDriver driver;
};

TEST_P(HeadSurrenders, AndTheHouseHasLostItsHead) {
  const bool keepsACastle = GetParam();
  const Defence d = FindDefence();
  ASSERT_NE(d.house, NoHouse) << "a house with a castle linked to none of its own";
  const uint16_t head = Houses[d.house].headGeneral;
  const std::string endText = DestroyedText(d.house);
  LeaveTheHeadAlone(d);
  if (!keepsACastle) GiveAwayTheOtherCastles(d);
  const AttackOrder attack = Arrange(d);
  ASSERT_NE(attack.corps, NoCorps);
  ASSERT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  GiveOnlyOrder(attack);
  Ui.computerFightsPlayerBattles = 0;
  Game.battleAnim = 0;
  RuntimeSrand(77);

  // The battle, the end checks and the next season's update, then its military turns: every line
  // the message line showed, and whether it showed the house's turn.
  std::vector<std::string> news;
  bool turnShown = false;
  bool checkedAfterUpdate = false;
  char houseName[16];
  FormatHouseName(houseName, d.house);
  ASSERT_TRUE(Seasons().RunUntil([&] {
    const uint32_t step = CurrentStep();
    const std::string shown = LastMessage.text;
    if (!shown.empty() && std::find(news.begin(), news.end(), shown) == news.end()) news.push_back(shown);
    if (step == MilitaryHead && !checkedAfterUpdate) {
      checkedAfterUpdate = true;
      EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{}) << "after the season update";
    }
    if (step >> 24 == MilitaryPhase && Game.actingHouse == d.house && shown.find(houseName) != std::string::npos)
      turnShown = true;
    return step == PoliticsHead;
  })) << Seasons().problem();

  EXPECT_GE(driver.surrenders, 1) << "家臣にする";
  EXPECT_EQ(Castles[d.castle].ownerHouse, Game.playerHouse) << "the castle fell";
  ASSERT_LT(Generals[head].corps, CorpsCount);
  EXPECT_NE(FindHouseCorpsSlot(Game.playerHouse, Generals[head].corps), NoSlot) << "the head serves the player";
  EXPECT_FALSE(IsLivingHouse(d.house));
  EXPECT_FALSE(turnShown) << "a house without generals takes no turn";
  const bool ended = std::find(news.begin(), news.end(), endText) != news.end();
  if (keepsACastle) {
    EXPECT_FALSE(ended) << "it stands while it holds a castle";
    EXPECT_EQ(Houses[d.house].headGeneral, head);
    EXPECT_GE(CountHouseCastles(d.house), 1u);
  } else {
    EXPECT_TRUE(ended) << "the season's news tells of its end";
    EXPECT_EQ(Houses[d.house].headGeneral, NoGeneral);
  }
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WithACastleOrNone, HeadSurrenders, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("KeepingACastle") : std::string("WithNoCastle");
                         });

}  // namespace
