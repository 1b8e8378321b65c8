// The player's diplomacy: 援軍要請, 使者派遣, 大名従属, 大名臣従 and 同盟破棄, each from its corps list
// through the house grid it opens, on the house world of the list tests (the player 織田 with the
// adjacent vassal 徳川 and the ally 浅井; 上杉 far off with its vassal 北条 next door).

#include "strategy/commands/diplomacy_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/list_world.h"
#include "windows/daim_list_clients.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace diplomacy_commands_test {

using namespace list_world;

constexpr int32_t EnvoyEntry = 1;  // corps 66 of 前田利家 in 那古野; entry 0 is the head's own corps
constexpr uint16_t Envoy = 66;

class Diplomacy : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    BuildHouseWorld();
    Houses[1].cp = 10;
    Houses[1].rank = 3;
    Houses[1].prestige = 10;
    modals.Always([this](ModalRun& run) { Answer(run); });
  }

  // What the test does when a grid opens; by default it closes it with its close box.
  std::function<void(DaimListClient&)> onGrid = [](DaimListClient& grid) { grid.Parent()->CloseWindow(0); };
  std::function<void(DaimListClient&)> onResult = [](DaimListClient& grid) { grid.Parent()->CloseWindow(0); };
  std::deque<int> answers;          // the confirmations' answers in turn; 決定 when none is left
  std::function<void()> onConfirm;  // what the test looks at while a question is up
  std::vector<std::string> questions, grids;

  void Answer(ModalRun& run) {
    if (run.resourceId == DialogConfirm) {
      questions.push_back(run.text);
      if (onConfirm) onConfirm();
      const int answer = answers.empty() ? IDOK : answers.front();
      if (!answers.empty()) answers.pop_front();
      static_cast<TDialog&>(run.window).PressButton(answer);
      return;
    }
    auto* palette = dynamic_cast<DaimListPalette*>(&run.window);
    if (!palette) return;  // the waits end by themselves
    grids.push_back(run.caption);
    if (dynamic_cast<Com36InfoDaimListClient*>(&palette->Client()))
      onResult(palette->Client());
    else
      onGrid(palette->Client());
  }

  void Start(uint8_t command) {
    Ui.commandBusy = 1;
    Game.commandId = command;
    Client().DoCommand(command);
    ASSERT_TRUE(Ui.openFlags[OpenFlag::CommandList]);
  }
  static void ClickCell(DaimListClient& grid, int house) {
    const TRect r = DaimListClient::CellRect(house);
    grid.EvLButtonUp(0, TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  }
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  // The player's click on the envoy's line of the corps list.
  void ClickEnvoy() { List().EvLButtonUp(0, TPoint(100, 30 + 20 * EnvoyEntry)); }
};

TEST_F(Diplomacy, EachGridExplainsItsGreyedHousesAndStaysOpen) {
  struct Case {
    uint8_t command;
    const char* title;
    int house;
    const char* reason;
  };
  const Case cases[] = {
      {33, "大名一覧(援軍要請)", 1, "当家です"},
      {36, "大名一覧(使者派遣)", 0, "既に滅亡しています"},
      {37, "大名一覧(大名従属)", 4, "  北条家は、  上杉家に従属しています"},
      {38, "大名一覧(大名臣従)", 3, "城が隣接していません"},
      {39, "大名一覧(同盟破棄)", 2, "同盟関係ではありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    BuildHouseWorld();
    Houses[1].cp = 10, Houses[1].rank = 3;
    grids.clear();
    bool stayed = false;
    onGrid = [&](DaimListClient& grid) {
      EXPECT_TRUE(grid.hideLevelButtons);
      ClickCell(grid, c.house);
      EXPECT_STREQ(LastMessage.text, c.reason);
      stayed = Ui.openFlags[OpenFlag::HouseList] == 1;
      // The corps list under the grid refuses to close meanwhile.
      List().EvCommand(ListClient::FinishButtonId);
      EXPECT_FALSE(List().CanClose());
      grid.Parent()->CloseWindow(0);
    };
    Start(c.command);
    ClickEnvoy();
    OneLoopPass();
    EXPECT_EQ(grids, std::vector<std::string>{c.title});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(questions.empty());
    // The close box: back to the corps list, nothing picked, nothing done.
    EXPECT_EQ(UiChoice, 1);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Game.listRows[EnvoyEntry].state & 0x80, 0);
    EXPECT_EQ(Corps[Envoy].flags & CorpsFlag::Acted, 0);
    List().CmFinish();
    OneLoopPass();
    EXPECT_EQ(Ui.commandBusy, 0);
  }
}

TEST_F(Diplomacy, ADeclinedHouseIsAskedAgainAndADonePickClosesBothLists) {
  answers = {IDCANCEL, IDCANCEL};
  // While the question is up the grid takes no pick and does not close.
  onConfirm = [&] {
    DaimListClient& grid = Client().daimListPalette->Client();
    EXPECT_FALSE(grid.CanClose());
    const std::size_t asked = questions.size();
    ClickCell(grid, 5);
    EXPECT_EQ(questions.size(), asked) << "no second question over the first";
  };
  onGrid = [&](DaimListClient& grid) {
    ClickCell(grid, 6);
    ClickCell(grid, 6);
    EXPECT_EQ(questions.size(), 2u) << "asked again after 中止";
    EXPECT_TRUE(Ui.openFlags[OpenFlag::HouseList]);
    ClickCell(grid, 6);  // 決定
  };
  Start(39);
  const uint8_t cp = Houses[1].cp;
  ClickEnvoy();
  OneLoopPass();
  EXPECT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[0], "    浅井家との同盟を破棄します(費用  50)");
  EXPECT_EQ(UiChoice, 0);
  EXPECT_FALSE(Ui.openFlags[OpenFlag::HouseList]);
  EXPECT_FALSE(ListOpen()) << "both lists close";
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_EQ(Houses[1].cp, cp - 2);
}

TEST_F(Diplomacy, AnEnvoyRaisesTheAttitudeAndItsResultGridTakesNoPick) {
  std::vector<int> rises;
  for (int seed = 0; seed < 12; ++seed) {
    BuildHouseWorld();
    Houses[1].cp = 10, Houses[1].rank = 3, Houses[1].prestige = 10;
    std::srand(seed);
    const uint8_t before = seed == 0 ? 99 : 10;
    Houses[1].attitude[3] = Houses[3].attitude[1] = before;
    for (int slot = 0; slot < 8; ++slot) Relate(3, static_cast<uint8_t>(20 + slot), 0, slot);  // no room for an ally
    onGrid = [](DaimListClient& grid) { ClickCell(grid, 3); };
    onResult = [&](DaimListClient& grid) {
      ClickCell(grid, 5);
      EXPECT_EQ(questions.size(), 1u) << "the result grid takes no pick";
      EXPECT_EQ(grid.cells[3].colour, ListLineColour(6)) << "上杉 now negotiated";
      if (seed == 0) {
        PumpWaitingMessages();
        EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("diplomacy_envoy_result.png")));
      }
      grid.Parent()->CloseWindow(0);
    };
    questions.clear();
    Start(36);
    const uint32_t money = Houses[1].money;
    ClickEnvoy();
    OneLoopPass();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "    上杉家に使者を送ります(費用  60)");
    EXPECT_EQ(Houses[1].attitude[3], Houses[3].attitude[1]) << "mirrored";
    EXPECT_EQ(uint32_t{Houses[1].money}, money - 60);
    EXPECT_EQ(Houses[1].cp, 9);
    EXPECT_EQ(Houses[3].negotiated, 1);
    EXPECT_TRUE(Corps[Envoy].flags & CorpsFlag::Acted);
    EXPECT_FALSE(ListOpen());
    if (seed == 0)
      EXPECT_EQ(Houses[1].attitude[3], 100) << "at most 100";
    else
      rises.push_back(Houses[1].attitude[3] - before);
  }
  for (int rise : rises) {
    EXPECT_GE(rise, 1);
    EXPECT_LE(rise, 20);
  }
}

TEST_F(Diplomacy, TheAllianceFactorWeighsThePlayerAgainstTheOtherSide) {
  EXPECT_EQ(diplomacy::AllianceFactor(500, 0), 20);
  for (int e : {200, 300, 1000, 5000})
    for (int p : {1, e / 4, e / 2, e - 1}) {
      EXPECT_GE(diplomacy::AllianceFactor(p, e), 5) << p << " " << e;
      EXPECT_LE(diplomacy::AllianceFactor(p, e), 10) << p << " " << e;
    }
  EXPECT_EQ(diplomacy::AllianceFactor(900, 300), 20);
  EXPECT_EQ(diplomacy::AllianceFactor(9000, 300), 20);
  EXPECT_EQ(diplomacy::AllianceFactor(300, 300), 10);
}

TEST_F(Diplomacy, AnOfferedAllianceIsMadeAndPaidTwiceOrCostsTheRelation) {
  struct Case {
    const char* name;
    int answer;
    uint32_t money;
    bool allied;
    int lossLow, lossHigh;  // the attitude's fall after the envoy's rise to 100
    const char* news;
  };
  const Case cases[] = {
      {"決定, the fee paid again", IDOK, 1000, true, 0, 0, "同盟締結費用、  60を払いました"},
      {"決定 without the fee", IDOK, 100, true, 15, 30, "同盟締結費用が払えませんでした"},
      {"中止", IDCANCEL, 1000, false, 5, 15, "    上杉家との関係が、悪化しました"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildHouseWorld();
    Houses[1].cp = 10, Houses[1].rank = 3, Houses[1].prestige = 10;
    Houses[1].money = c.money;
    Houses[1].attitude[3] = Houses[3].attitude[1] = 100;
    GiveCastles(7, 11, 1);  // a player far larger than 上杉: the factor is 20, the offer certain
    questions.clear();
    answers = {IDOK, c.answer};
    onGrid = [](DaimListClient& grid) { ClickCell(grid, 3); };
    std::string news;
    onResult = [&](DaimListClient& grid) {
      news = LastMessage.text;
      grid.Parent()->CloseWindow(0);
    };
    Start(36);
    ClickEnvoy();
    OneLoopPass();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1], "    上杉家が、不戦同盟を求めてきました\n不戦同盟を結びますか？");
    EXPECT_EQ(FindRelatedHouse(1, 3) != NoSlot, c.allied);
    EXPECT_EQ(FindRelatedHouse(3, 1) != NoSlot, c.allied);
    EXPECT_EQ(uint32_t{Houses[1].money}, c.allied && c.money >= 120 ? c.money - 120 : c.money - 60);
    EXPECT_GE(100 - Houses[1].attitude[3], c.lossLow);
    EXPECT_LE(100 - Houses[1].attitude[3], c.lossHigh);
    EXPECT_EQ(Houses[1].attitude[3], Houses[3].attitude[1]);
    EXPECT_EQ(news, c.news) << "the last news, shown again";
    EXPECT_EQ(HouseRelationProblems().size(), 0u);
  }
}

TEST_F(Diplomacy, AnIndependentHouseOffersMostReadilyWhenNoHouseFallenOrAliveStandsHigherInItsFavour) {
  struct Case {
    const char* name;
    uint8_t rival;  // a house 上杉 thinks 61 of
    bool offers;
  };
  const Case cases[] = {
      {"no house above the player", NoHouse, true},
      {"its vassal 北条 above him", 4, false},
      {"a fallen house above him", 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildHouseWorld();
    Houses[1].cp = 10, Houses[1].rank = 3;
    Houses[1].prestige = 120;  // the envoy raises the attitude by 20 whatever the draw
    Houses[1].attitude[3] = Houses[3].attitude[1] = 40;
    if (c.rival != NoHouse) Houses[3].attitude[c.rival] = Houses[c.rival].attitude[3] = 61;
    // A player far larger than 上杉: the factor is 20. At 60, 5 x (20 + 60) = 400 is above every
    // draw + 300 but the one of 100, and never above a draw + 400.
    GiveCastles(7, 11, 1);
    RuntimeSrand(1);
    questions.clear();
    answers = {IDOK, IDOK};
    onGrid = [](DaimListClient& grid) { ClickCell(grid, 3); };
    onResult = [](DaimListClient& grid) { grid.Parent()->CloseWindow(0); };
    Start(36);
    ClickEnvoy();
    OneLoopPass();
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(Houses[3].attitude[1], 60);
    EXPECT_EQ(questions.size(), c.offers ? 2u : 1u);
    EXPECT_EQ(FindRelatedHouse(1, 3) != NoSlot, c.offers);
  }
}

// Runs one command's execute on a house as its grid would, with the envoy handed over.
class DiplomacyExecute : public Diplomacy {
 protected:
  // The player holds every castle from 60 on, in provinces of 999 koku: the largest house by far,
  // so the odds of 大名従属 and 大名臣従 rest on the goodwill alone.
  static void MakePlayerVast() {
    GiveCastles(60, CastleCount - 1, 1);
    for (std::size_t p = 10; p < ProvinceCount; ++p) Provinces[p].koku = 999;
  }
  uint16_t Execute(uint8_t command, uint8_t house) {
    Game.commandId = command;
    auto* grid = new Com37DaimListClient;
    grid->SetCorps(Envoy);
    DaimListPalette palette(&Client(), "大名一覧", grid);
    Client().daimListPalette = &palette;
    Client().BuildDaimyoList();
    uint16_t result = 1;
    if (Client().ExplainDaimyoRow(house) == 0) {
      switch (command) {
        case 33: result = Client().RequestReinforcementExecute(house); break;
        case 37: result = Client().SubordinateHouseExecute(house); break;
        case 38: result = Client().VassalizeHouseExecute(house); break;
        default: result = Client().BreakAllianceExecute(house); break;
      }
    }
    Client().daimListPalette = nullptr;
    return result;
  }
};

TEST_F(DiplomacyExecute, ASubordinationNeedsMoreGoodwillFromAStrangerThanFromAnAlly) {
  struct Case {
    const char* name;
    bool ally;
    uint8_t attitude;
    bool serves;
  };
  const Case cases[] = {
      {"an ally above 60", true, 61, true},
      {"an ally at 60", true, 60, false},
      {"a stranger above 80", false, 81, true},
      {"a stranger at 80", false, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildHouseWorld();
    Houses[1].cp = 10, Houses[1].rank = 3;
    MakePlayerVast();  // 武田, next door, is small beside him: only the goodwill decides
    if (c.ally) {
      Relate(1, 2, 0, 2);
      Relate(2, 1, 0, 0);
    }
    Relate(2, 12, 0, 1), Relate(12, 2, 0, 0);  // an ally of its own drops it
    Houses[12].headGeneral = 44, Generals[44].corps = 74, Corps[74].members[0] = 44;
    MarkCastleRelations(1);
    Houses[1].attitude[2] = Houses[2].attitude[1] = c.attitude;
    ASSERT_EQ(Execute(37, 2), 0);
    EXPECT_EQ(Houses[2].overlord == 1, c.serves);
    EXPECT_EQ(FindRelatedHouse(12, 2) == NoSlot, c.serves);
    const int fall = c.attitude - Houses[1].attitude[2];
    EXPECT_GE(fall, 10);
    EXPECT_LE(fall, 20);
    EXPECT_EQ(Houses[2].negotiated, 1);
  }
}

TEST_F(DiplomacyExecute, AnAbsorbedVassalEndsAndItsPeopleServeThePlayer) {
  // 徳川 keeps a retainer corps and a family general beside its head.
  PutCorps(75, 0, 1, {45, 46});
  PutGeneral({45, "  酒井忠次  ", 75, 0, 40, 70, 60, 50, 80, 30, 100, 0});
  PutGeneral({46, "  松平信康  ", 75, 1, 20, 60, 50, 40, 100, 0, 60, 20});
  Houses[5].corpsList[1] = 75;
  Houses[5].heirs[1] = 46;
  Houses[5].attitude[1] = Houses[1].attitude[5] = 70;
  Houses[3].attitude[1] = Houses[1].attitude[3] = 40;
  Houses[9].attitude[1] = Houses[1].attitude[9] = 40;  // a fallen house remembers too
  MakePlayerVast();
  ASSERT_EQ(Execute(38, 5), 0);
  EXPECT_EQ(Houses[5].headGeneral, NoGeneral);
  EXPECT_EQ(Castles[0].ownerHouse, 1);
  for (uint16_t g : {42, 45, 46}) {
    SCOPED_TRACE(g);
    const uint16_t corps = Generals[g].corps;
    EXPECT_LT(corps, 64);
    EXPECT_EQ(Corps[corps].flags, 0x81);
    EXPECT_EQ(Generals[g].status, 0);
    EXPECT_NE(FindHouseCorpsSlot(1, corps), NoSlot);
  }
  // (60 + 50 + 40 + 60 + 20) x (3 + 1) / 20 = 46, and at most 250.
  EXPECT_EQ(Generals[46].stipend, 46);
  EXPECT_LE(Generals[42].stipend, 250);
  EXPECT_EQ(Houses[1].attitude[5], 1);
  EXPECT_EQ(Houses[5].attitude[1], 1);
  for (uint8_t other : {3, 9}) {
    SCOPED_TRACE(int(other));
    const int fall = 40 - Houses[1].attitude[other];
    EXPECT_GE(fall, 1);
    EXPECT_LE(fall, 5);
    EXPECT_EQ(Houses[other].attitude[1], Houses[1].attitude[other]);
  }
  EXPECT_EQ(HouseRelationProblems().size(), 0u);
}

TEST_F(DiplomacyExecute, BreakingATieUndoesItBothWaysAndCostsLittleWhenCool) {
  Houses[1].attitude[6] = Houses[6].attitude[1] = 30;
  Generals[11].loyalty = 85;
  const uint8_t prestige = Houses[1].prestige = 10;
  const uint32_t money = Houses[1].money;
  ASSERT_EQ(Execute(39, 6), 0);
  EXPECT_EQ(FindRelatedHouse(1, 6), NoSlot);
  EXPECT_EQ(FindRelatedHouse(6, 1), NoSlot);
  EXPECT_EQ(uint32_t{Houses[1].money}, money - 50);
  EXPECT_EQ(Houses[1].prestige, prestige) << "at attitude 30 or less prestige stays";
  EXPECT_EQ(Generals[11].loyalty, 85) << "and the retainers' loyalty";
  // A vassal set free: the overlord link goes both ways.
  ASSERT_EQ(Execute(39, 5), 0);
  EXPECT_EQ(Houses[5].overlord, 5);
  EXPECT_EQ(FindRelatedHouse(1, 5), NoSlot);
  EXPECT_EQ(HouseRelationProblems().size(), 0u);
}

// Warmth above 30 is what a break costs: prestige, the partner's and every warm house's goodwill, a
// fallen house's too, and the retainers' loyalty (柴田 at 85, 佐久間 at 3; the head is family).
TEST_F(DiplomacyExecute, BreakingAWarmTieCostsPrestigeGoodwillAndLoyaltyByTheWarmthAbove30) {
  struct Case {
    const char* name;
    uint8_t attitude, prestige;
    int prestigeLow, prestigeHigh;  // h / (20 + R(20)) off, h = attitude - 30
    int loyaltyLow, loyaltyHigh;    // 柴田's: h / (10 + R(10)) off
    int partnerLow, partnerHigh;    // attitude x 10 / (15 + R(15)) off
  };
  const Case cases[] = {
      {"at 90", 90, 10, 7, 9, 79, 82, 30, 60},
      {"at 70 the last prestige goes, and no further", 70, 1, 0, 0, 81, 83, 23, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildHouseWorld();
    Houses[1].cp = 10, Houses[1].rank = 3;
    Houses[1].prestige = c.prestige;
    Houses[1].attitude[6] = Houses[6].attitude[1] = c.attitude;
    Houses[1].attitude[4] = Houses[4].attitude[1] = 85;  // 55 above 30: 2 to 5 off
    Houses[1].attitude[3] = Houses[3].attitude[1] = 30;  // nothing above 30: kept
    Houses[1].attitude[9] = Houses[9].attitude[1] = 70;  // fallen, 40 above 30: 2 to 4 off
    Generals[13].loyalty = 3;
    ASSERT_EQ(Execute(39, 6), 0);
    EXPECT_GE(Houses[1].prestige, c.prestigeLow);
    EXPECT_LE(Houses[1].prestige, c.prestigeHigh);
    EXPECT_GE(c.attitude - Houses[1].attitude[6], c.partnerLow);
    EXPECT_LE(c.attitude - Houses[1].attitude[6], c.partnerHigh);
    struct Warmth {
      uint8_t house;
      int low, high;
    };
    // The partner within his own loss, mirrored as every other house is.
    const Warmth partner{6, c.attitude - c.partnerHigh, c.attitude - c.partnerLow};
    for (const Warmth& w : {Warmth{4, 80, 83}, Warmth{3, 30, 30}, Warmth{9, 66, 68}, partner}) {
      SCOPED_TRACE(int(w.house));
      EXPECT_GE(Houses[1].attitude[w.house], w.low);
      EXPECT_LE(Houses[1].attitude[w.house], w.high);
      EXPECT_EQ(Houses[w.house].attitude[1], Houses[1].attitude[w.house]) << "mirrored";
    }
    EXPECT_GE(Generals[11].loyalty, c.loyaltyLow);
    EXPECT_LE(Generals[11].loyalty, c.loyaltyHigh);
    EXPECT_EQ(Generals[13].loyalty, 1) << "a loss not smaller than the loyalty leaves 1";
    EXPECT_EQ(Generals[10].loyalty, 100) << "the head is of the family";
  }
}

TEST_F(DiplomacyExecute, AVassalLendsARetainersCorpsOrRefusesYetThePriceIsPaid) {
  Houses[1].attitude[5] = Houses[5].attitude[1] = 50;
  // 徳川's only corps is led by its head: it refuses.
  ASSERT_EQ(Execute(33, 5), 0);
  EXPECT_STREQ(LastMessage.text, "    徳川家は、援軍要請を断わりました");
  EXPECT_EQ(Houses[1].cp, 9);
  EXPECT_LE(Houses[1].attitude[5], 45);
  EXPECT_GE(Houses[1].attitude[5], 40);

  Houses[5].negotiated = 0;
  PutCorps(75, 0, 1, {45});
  PutGeneral({45, "  酒井忠次  ", 75, 0, 40, 70, 60, 50, 80, 30, 100, 0});
  Houses[5].corpsList[1] = 75;
  ASSERT_EQ(Execute(33, 5), 0);
  const uint16_t lent = Generals[45].corps;
  EXPECT_LT(lent, 64);
  EXPECT_EQ(Corps[lent].castle, 2) << "with the head";
  EXPECT_EQ(Corps[lent].lenderHouse, 5);
  EXPECT_EQ(Corps[lent].flags & CorpsFlag::Acted, 0);
  EXPECT_STREQ(LastMessage.text, "    徳川家は、    酒井忠次  軍団を援軍として送りました");

  // A full band: refused before anything changes.
  for (uint16_t r = 0; r < 64; ++r)
    if (Corps[r].members[0] == NoGeneral) Corps[r].members[0] = 900;
  Houses[5].negotiated = 0;
  const uint8_t cp = Houses[1].cp;
  questions.clear();
  EXPECT_EQ(Execute(33, 5), 1);
  EXPECT_STREQ(LastMessage.text, "当家の軍団は、すでに最大です");
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(Houses[1].cp, cp);
  EXPECT_EQ(Houses[5].negotiated, 0);
}

}  // namespace diplomacy_commands_test
}  // namespace
