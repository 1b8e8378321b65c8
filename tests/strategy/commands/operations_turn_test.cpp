// A new player's first operations turn of the first scenario, played through the main script as he
// would: 作戦行動 by a corps row and a castle icon after one refused castle, 総動員 when the season
// allows it, 城の破壊 through its corps list and its castle list, then 終了. The computer houses think
// after him, and in the next season every ordered corps is at home, no target is left and the data
// check is quiet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/command_clicks.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "support/turn_rows.h"
#include "tests/support/scenario_provinces.h"
#include "windows/cmd_palette.h"
#include "windows/list_palette.h"
#include "windows/province_map_palette.h"

namespace {

constexpr int OrdersTab = 0, MobiliseTab = 1, SabotageTab = 2;

class OperationsTurnOfANewGame : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListPalette* Lists() const { return Client().listPalette; }
  ListClient& List() const { return Lists()->Client(); }
  SenClient& Map() const { return Client().senPalette->Client(); }
  void Give(int tab, int button) {
    Commands().ClickTab(UsrCmd::TabControlId, tab);
    Commands().PressButton(UsrCmd::FirstCommandButton + button);
  }
  void ClickLine(int line) { Click(List(), QPointF(100, 30 + 20 * line)); }
  bool Ended() const { return Ui.commandBusy == 0 && !Lists() && !Client().parkedListPalette; }
  // A click on the icon of a castle of the province map; false when the map shows no such castle.
  bool ClickCastleIcon(uint16_t castle) {
    for (const CastleMarker& marker : ProvinceMap.markers)
      if (marker.castle == castle) {
        Click(Map(), QPointF(marker.x8 * 8 + 8, marker.y8 * 8 + 8));
        return true;
      }
    return false;
  }
  // 作戦行動: a corps whose castle has a target on the map; its own castle first (refused), then
  // the target.
  void OrderAnAttack(bool acrossTheBorder = false) {
    ASSERT_EQ(Game.reasonCodes[44], 0) << "作戦行動 is offered";
    const uint32_t money = Houses[Game.playerHouse].money;
    Give(OrdersTab, 0);
    ASSERT_NE(Lists(), nullptr);
    EXPECT_EQ(Lists()->Title(), "作戦行動");
    uint16_t target = NoCastle;
    for (int line : PickableLines()) {
      ClickLine(line);
      ASSERT_EQ(BattleWork.orderCorps, static_cast<int16_t>(Game.listRows[Game.listTop + line].id));
      target = AttackableCastleOnTheMap(static_cast<uint16_t>(BattleWork.orderCastle), acrossTheBorder);
      if (target != NoCastle) break;
      List().OnRowRight(line);  // a right click takes the corps back
    }
    ASSERT_NE(target, NoCastle) << "a corps with a target on the province map";
    ordered = static_cast<uint16_t>(BattleWork.orderCorps);
    home = static_cast<uint16_t>(BattleWork.orderCastle);
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(
        ArtifactPath(acrossTheBorder ? "operations_attack_across_the_border.png" : "operations_attack_targets.png")));
    ASSERT_TRUE(ClickCastleIcon(home));
    EXPECT_NE(std::string(LastMessage.text).find("我家の城です"), std::string::npos);
    EXPECT_EQ(Corps[ordered].targetCastle, NoCastle);
    ASSERT_TRUE(ClickCastleIcon(target));
    goal = target;
    EXPECT_EQ(Corps[ordered].targetCastle, target);
    EXPECT_EQ(Corps[ordered].flags & CorpsFlag::Acted, CorpsFlag::Acted);
    EXPECT_EQ(Castles[target].actionCount, 1);
    EXPECT_LE(+Houses[Game.playerHouse].money, money);
    EXPECT_EQ(std::string(LastMessage.text), "どの軍団に命令しますか");
    List().finishButton->Click();
    OneLoopPass();
    EXPECT_TRUE(Ended());
  }

  void Mobilise() {
    if (Game.season > 1) return;  // spring and summer only
    ASSERT_EQ(Game.reasonCodes[48], 0) << "総動員 is offered";
    const uint8_t cp = Houses[Game.playerHouse].cp;
    const uint8_t cost = static_cast<uint8_t>((117 - Houses[Game.playerHouse].mobilisation) / 18);
    Give(MobiliseTab, 0);
    EXPECT_EQ(Houses[Game.playerHouse].mobilised, 1);
    EXPECT_EQ(Houses[Game.playerHouse].cp, cp - cost);
    EXPECT_TRUE(Ended());
    mobilised = true;
  }

  // 城の破壊: a corps, then a castle, 決定.
  void DestroyACastle() {
    ASSERT_EQ(Game.reasonCodes[52], 0) << "城の破壊 is offered";
    const uint8_t cp = Houses[Game.playerHouse].cp;
    Give(SabotageTab, 0);
    ASSERT_NE(Lists(), nullptr);
    EXPECT_EQ(Lists()->Title(), "軍団一覧(城の破壊)");
    const std::vector<int> corps = PickableLines();
    ASSERT_FALSE(corps.empty());
    const uint16_t actor = Game.listRows[Game.listTop + corps.front()].id;
    ClickLine(corps.front());
    ASSERT_NE(Client().parkedListPalette, nullptr);
    EXPECT_EQ(Lists()->Title(), "城一覧(城の破壊)");
    const std::vector<int> castles = PickableLines();
    ASSERT_FALSE(castles.empty());
    const uint16_t castle = Game.listRows[Game.listTop + castles.front()].id;
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("operations_sabotage_castles.png")));
    ClickLine(castles.front());
    for (int pass = 0; pass < 3; ++pass) OneLoopPass();
    EXPECT_TRUE(Ended()) << "both lists closed and the command ended";
    EXPECT_EQ(Houses[Game.playerHouse].cp, cp - 3);
    EXPECT_EQ(Corps[actor].flags & CorpsFlag::Acted, CorpsFlag::Acted);
    EXPECT_EQ(Castles[castle].actionFlag, 1);
    EXPECT_GE(Castles[castle].level, 1);
  }

  uint16_t ordered = NoCorps, home = NoCastle, goal = NoCastle;
  bool mobilised = false;
};

TEST_F(OperationsTurnOfANewGame, ThePlayerOrdersMobilisesAndSabotagesThenEndsHisTurn) {
  // Questions are answered 決定; the data check must not speak.
  std::vector<std::string> reports;
  int mobilisationQuestions = 0;
  NewGameAnswers answers;
  answers.look = [&](ModalRun& run) {
    if (Game.commandId == 48 && run.caption == "確認" && mobilisationQuestions++ == 0) {
      PumpWaitingMessages();
      EXPECT_TRUE(run.window.GrabToPng(ArtifactPath("operations_mobilisation_question.png")));
    }
  };
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Owari, answers));

  SeasonPlayer player(*app);
  int operationsTurns = 0;
  uint8_t firstSeason = 0;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Operations || operationsTurns++ > 0) return;
    firstSeason = Game.season;
    OrderAnAttack();
    Mobilise();
    DestroyACastle();
  };
  // Through the computer houses' operations turns after his, to the next season's first turn.
  std::vector<std::string> thinking;
  ASSERT_TRUE(player.RunUntil([&] {
    if (operationsTurns > 0 && Client().Sequencer().MaskedCode(WholeCodeMask) == 0x07020000 &&
        Game.actingHouse != Game.playerHouse && std::strstr(Game.msgText, "家の作戦思考中") &&
        (thinking.empty() || thinking.back() != Game.msgText))
      thinking.emplace_back(Game.msgText);
    return operationsTurns > 0 && Client().Sequencer().MaskedCode(WholeCodeMask) == MilitaryHold &&
           Ui.openFlags[OpenFlag::Command];
  })) << player.problem();
  EXPECT_EQ(operationsTurns, 1);
  EXPECT_FALSE(thinking.empty()) << "the computer houses' operations thinking shows";
  EXPECT_EQ(mobilised, Game.season == 1 || Game.season == 2) << "mobilised in spring or summer";
  EXPECT_NE(Game.season, firstSeason) << "the next season has begun";
  ASSERT_NE(ordered, NoCorps);
  // The battle decides where the ordered corps stands: in the castle it took, else back at home,
  // and nowhere once it has lost every man.
  const bool took = Castles[goal].ownerHouse == Game.playerHouse;
  if (Corps[ordered].members[0] == NoGeneral) {
    EXPECT_EQ(Corps[ordered].castle, NoCastle) << "a corps without men stands nowhere";
  } else {
    const uint16_t at = took ? goal : home;
    EXPECT_EQ(Corps[ordered].castle, at) << (took ? "in the castle it took" : "back at home");
    const uint16_t* garrison = Castles[at].garrison;
    EXPECT_NE(std::find(garrison, garrison + GarrisonSlots, ordered), garrison + GarrisonSlots)
        << "and in its garrison";
  }
  for (const CorpsRecord& corps : Corps) EXPECT_EQ(corps.targetCastle, NoCastle);
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

// Mino's castles face their neighbours' across every border: the province map shows each castle
// one road away at its edge, so the player picks it there and his corps marches out of the province.
TEST_F(OperationsTurnOfANewGame, AnOrderCrossesTheBorderToACastleAtTheMapsEdge) {
  std::vector<std::string> reports;
  NewGameAnswers answers;  // each box is answered 決定, and the data check's are kept
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Mino, answers));
  SeasonPlayer player(*app);
  uint16_t target = NoCastle;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Operations || ordered != NoCorps) return;
    ASSERT_EQ(Game.curProvince, Mino);
    OrderAnAttack(true);
    target = Corps[ordered].targetCastle;
  };
  ASSERT_TRUE(player.RunUntil([&] { return ordered != NoCorps; })) << player.problem();
  ASSERT_LT(target, CastleCount);
  EXPECT_NE(FindCastleProvince(target), Mino);
  const auto marker = std::find_if(std::begin(ProvinceMap.markers), std::end(ProvinceMap.markers),
                                   [&](const CastleMarker& m) { return m.castle == target; });
  ASSERT_NE(marker, std::end(ProvinceMap.markers));
  EXPECT_TRUE(marker->x8 == 1 || marker->y8 == 1 || marker->x8 == 40 || marker->y8 == 40)
      << "at the map's edge: " << +marker->x8 << ", " << +marker->y8;
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

}  // namespace
