// A new player's first turns of the first scenario as the house of 尾張, one command of each kind
// given through the command palette, its lists, the province map and the house grid: after each
// execute and at each command's end the house and province palettes show what the command left, and
// nothing a command opens covers them or the message palette. An envoy that brings an alliance
// shows what it has cost at every question, wait and list of its execute.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <set>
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
#include "platform/format_sjis.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/band_cover.h"
#include "support/command_clicks.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "tests/support/cell_clicks.h"
#include "tests/support/scenario_provinces.h"
#include "ui/inform.h"
#include "ui/info_palettes.h"
#include "ui/msg_palette.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/daim_list_clients.h"
#include "windows/domestic_list_clients.h"
#include "windows/list_palette.h"
#include "windows/province_map_palette.h"

namespace {

// The three lines as a palette built now would draw them.
template <class Lines>
std::vector<std::string> FreshLines() {
  Lines fresh;
  return {fresh.Line(0), fresh.Line(1), fresh.Line(2)};
}

std::vector<std::string> LinesOf(const InfoLinesClient& client) {
  return {client.Line(0), client.Line(1), client.Line(2)};
}

class PalettesThroughCommands : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }

  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListClient& List() const { return Client().listPalette->Client(); }
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  bool Ended() const { return Ui.commandBusy == 0 && !Client().listPalette && !Client().parkedListPalette; }

  void Give(uint8_t commandId) { GiveCommand(Commands(), commandId); }
  void ClickLine(int line) { Click(List(), QPointF(100, 30 + 20 * line)); }
  void ClickFirstPickableLine() {
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1) << "the list offers an entry";
    ClickLine(line);
  }
  void ClickCastleIcon(uint16_t castle) { ::ClickCastleIcon(Client().senPalette->Client(), castle); }
  void Finish() {
    List().finishButton->Click();
    OneLoopPass();
    ASSERT_TRUE(Ended());
  }

  // What the test looks at: `after` after each execute and each command's end, `open` while a list
  // or a house grid waits for the player's pick (a grid runs inside a pick, before it has ended).
  // Each moment's name may name a picture.
  std::function<void(const std::string&)> after, open;
  void After(const std::string& moment) {
    if (after) after(moment);
    ++moments;
  }
  void Open(const std::string& moment) {
    if (open) open(moment);
  }

  // ---- the military turn

  // 兵の募集: its question spends a CP before the list opens; three units to one general, 決定.
  void Recruit() {
    Give(12);
    ASSERT_TRUE(ListOpen());
    After("recruit_list");
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1);
    for (int i = 0; i < 3; ++i) ClickLine(line);
    List().decideButton->Click();
    OneLoopPass();
    ASSERT_TRUE(Ended());
    After("recruit_decided");
  }

  // 城の普請: a level on the first castle that takes it, 決定.
  void BuildOnACastle() {
    Give(24);
    ASSERT_TRUE(ListOpen());
    Open("castle_works_list");
    ClickFirstPickableLine();
    List().decideButton->Click();
    OneLoopPass();
    ASSERT_TRUE(Ended());
    After("castle_works_decided");
  }

  // ---- the politics turn

  // The first of 治水開墾, 楽市楽座 and 鉱山開発 on offer: one corps row, and the work is done.
  void DevelopTheProvince() {
    uint8_t work = 28;
    while (work < 30 && Game.reasonCodes[work] != 0) ++work;
    Give(work);
    ASSERT_TRUE(ListOpen());
    Open("domestic_work_list");
    ClickFirstPickableLine();
    OneLoopPass();
    ASSERT_TRUE(Ended());
    After("domestic_work_done");
  }

  // 領内移動: a corps row and a castle icon; the list stays open for the next corps.
  void MoveACorps() {
    Give(32);
    ASSERT_TRUE(ListOpen());
    Open("move_corps_list");
    ClickFirstPickableLine();
    ASSERT_EQ(static_cast<Com32ListClient&>(List()).waitingForCorps, 0) << "a corps of the province can move";
    uint16_t target = NoCastle;
    for (const CastleMarker& marker : ProvinceMap.markers) {
      if (marker.castle >= CastleCount) continue;
      const CastleRecord& c = Castles[marker.castle];
      if (c.mapMark == 0 && c.ownerHouse == Game.playerHouse && c.garrison[2] == NoCorps &&
          c.routeCost < 100 - Corps[BattleWork.moveCorps].fatigue) {
        target = marker.castle;
        break;
      }
    }
    ASSERT_NE(target, NoCastle) << "a castle of the province takes the corps";
    const uint16_t corps = static_cast<uint16_t>(BattleWork.moveCorps);
    ClickCastleIcon(target);
    OneLoopPass();
    ASSERT_EQ(Corps[corps].castle, target);
    ASSERT_TRUE(ListOpen());
    After("move_corps_moved");
    Finish();
    After("move_corps_finished");
  }

  // 使者派遣: a corps row, then a house of the grid; the result grid is closed.
  void SendAnEnvoy() {
    Give(36);
    ASSERT_TRUE(ListOpen());
    gridAction = [&](ModalRun& run) {
      auto& grid = static_cast<DaimListPalette&>(run.window).Client();
      if (dynamic_cast<Com36InfoDaimListClient*>(&grid)) {
        Open("envoy_results");
        return run.window.CloseWindow(0);
      }
      Open("envoy_houses");
      for (int h = 0; h < static_cast<int>(HouseCount); ++h)
        if (Game.listRows[h].state == 0 && FindRelatedHouse(Game.playerHouse, static_cast<uint8_t>(h)) == NoSlot) {
          return Release(grid, Middle(DaimListClient::CellRect(h)));
        }
      ADD_FAILURE() << "the grid offers a house";
      run.window.CloseWindow(0);
    };
    ClickFirstPickableLine();
    gridAction = nullptr;
    OneLoopPass();
    ASSERT_TRUE(Ended());
    After("envoy_sent");
  }

  // ---- the operations turn

  // 作戦行動: corps rows until one has a castle to attack on the province map, then its icon; the
  // list stays open for the next order.
  void OrderAnAttack() {
    Give(44);
    ASSERT_TRUE(ListOpen());
    Open("orders_list");
    uint16_t target = NoCastle;
    for (int line : PickableLines()) {
      ClickLine(line);
      target = AttackableCastleOnTheMap();
      if (target != NoCastle) break;
      List().OnRowRight(line);  // the corps is taken back
    }
    ASSERT_NE(target, NoCastle) << "a corps with a target on the province map";
    const uint16_t ordered = static_cast<uint16_t>(BattleWork.orderCorps);
    ClickCastleIcon(target);
    ASSERT_EQ(Corps[ordered].targetCastle, target);
    ASSERT_TRUE(ListOpen());
    After("orders_given");
    Finish();
    After("orders_finished");
  }

  // 総動員: its question alone.
  void Mobilise() {
    if (Game.season > 1) return;  // spring and summer only
    Give(48);
    ASSERT_TRUE(Ended());
    After("mobilisation_given");
  }

  // 城の破壊 or 兵糧減少: a corps row, then a castle of the second list, 決定.
  void Sabotage(uint8_t commandId, const char* tag) {
    Give(commandId);
    ASSERT_TRUE(ListOpen());
    Open(std::string(tag) + "_corps");
    ClickFirstPickableLine();
    ASSERT_NE(Client().parkedListPalette, nullptr) << "the castle list is open";
    Open(std::string(tag) + "_castles");
    ClickFirstPickableLine();
    for (int pass = 0; pass < 3; ++pass) OneLoopPass();
    ASSERT_TRUE(Ended());
    After(std::string(tag) + "_done");
  }

  // A new game of 尾張 up to its first season; `seen` looks at every modal run on the way, before it
  // is answered.
  std::function<void(ModalRun&)> seen;
  void StartANewGame() {
    NewGameAnswers answers;  // questions 決定
    answers.look = [this](ModalRun& run) {
      if (seen) seen(run);
    };
    answers.take = [this](ModalRun& run) {
      if (!gridAction || !dynamic_cast<DaimListPalette*>(&run.window)) return false;
      gridAction(run);
      return true;
    };
    ASSERT_TRUE(StartNewGameAs(Owari, answers));
  }

  // The first military, politics and operations turns of a new game of 尾張, one command of each
  // kind in each.
  void PlayTheFirstTurns() {
    StartANewGame();
    SeasonPlayer player(*app);
    std::vector<PlayerPhase> played;
    player.atPlayerTurn = [&](PlayerPhase phase) {
      if (!played.empty() && played.back() == PlayerPhase::Operations) return;
      played.push_back(phase);
      Open("turn_begins_" + std::to_string(played.size()));
      switch (phase) {
        case PlayerPhase::Military:
          Recruit();
          BuildOnACastle();
          break;
        case PlayerPhase::Politics:
          DevelopTheProvince();
          MoveACorps();
          SendAnEnvoy();
          break;
        case PlayerPhase::Operations:
          OrderAnAttack();
          Mobilise();
          Sabotage(52, "destroy_castle");
          break;
      }
    };
    ASSERT_TRUE(player.RunUntil([&] { return !played.empty() && played.back() == PlayerPhase::Operations; }))
        << player.problem();
    EXPECT_EQ(played,
              (std::vector<PlayerPhase>{PlayerPhase::Military, PlayerPhase::Politics, PlayerPhase::Operations}));
    EXPECT_EQ(moments, 11) << "every moment was checked";
  }

  std::function<void(ModalRun&)> gridAction;
  int moments = 0;
};

// The player's CP and money as the house palette writes them.
std::string CpAndMoneyText(const HouseRecord& house) {
  char text[FormatSjisCap];
  FormatSjis(text, "ＣＰ  %2d 残金 %7lu", house.cp, static_cast<unsigned long>(house.money));
  return text;
}

// What the player reads on the house and province palettes is what he has now, after every execute
// and at the end of every command.
TEST_F(PalettesThroughCommands, ShowWhatEachKindOfCommandLeftThePlayer) {
  after = [this](const std::string& moment) {
    ASSERT_TRUE(Ui.openFlags[OpenFlag::House] && Ui.openFlags[OpenFlag::Province]);
    EXPECT_EQ(LinesOf(Client().daimPalette->Client()), FreshLines<DaimClient>()) << moment << ": 大名情報";
    EXPECT_EQ(LinesOf(Client().kuniPalette->Client()), FreshLines<KuniClient>()) << moment << ": 国内情報";
  };
  PlayTheFirstTurns();
}

// At every wait a command's execute ends with (a domestic work's, and 城の破壊's one or two), the
// house palette shows the CP and money the player has then, before the execute has returned.
TEST_F(PalettesThroughCommands, ShowWhatACommandHasSpentAtTheWaitAfterItsResult) {
  std::vector<std::string> stale;
  std::set<int> waitedIn;
  seen = [&](ModalRun& run) {
    if (!Ui.commandBusy || !dynamic_cast<WaitWindow*>(&run.window)) return;
    waitedIn.insert(Game.commandId);
    const std::string had = CpAndMoneyText(Houses[Game.playerHouse]);
    if (std::string(Client().daimPalette->Client().Line(1)).find(had) == std::string::npos)
      stale.push_back(Client().MessagePalette().Client().text);
  };
  PlayTheFirstTurns();
  EXPECT_EQ(stale, std::vector<std::string>{}) << "the messages of the waits with stale palettes";
  const uint8_t destroyCastle = 52;
  EXPECT_EQ(waitedIn.count(destroyCastle), 1u) << "城の破壊 waited after its result";
  EXPECT_EQ(waitedIn.size(), 2u) << "a domestic work waited after its result";
}

// 使者派遣 to a house that thinks so well of the player that it offers an alliance, which he takes
// and pays for. At the alliance question, at each wait of the execute (after the alliance, after
// its fee, and the last one), and in the result list, the house palette shows the CP and money he
// has then.
TEST_F(PalettesThroughCommands, ShowWhatAnEnvoyHasCostAtEachMomentOfItsExecute) {
  StartANewGame();
  struct Moment {
    std::string what, shown, had;
  };
  std::vector<Moment> seenAt;
  bool executing = false;
  seen = [&](ModalRun& run) {
    if (!executing) return;
    std::string what;
    if (run.resourceId == DialogConfirm && run.text.find("不戦同盟を求めて") != std::string::npos) {
      what = "the alliance question";
    } else if (dynamic_cast<WaitWindow*>(&run.window)) {
      what = std::string("the wait after ") + Client().MessagePalette().Client().text;
    } else if (auto* grid = dynamic_cast<DaimListPalette*>(&run.window);
               grid && dynamic_cast<Com36InfoDaimListClient*>(&grid->Client())) {
      what = "the result list";
    } else {
      return;
    }
    const std::string line = Client().daimPalette->Client().Line(1);
    const std::string had = CpAndMoneyText(Houses[Game.playerHouse]);
    seenAt.push_back({what, line.find(had) != std::string::npos ? had : line, had});
  };
  uint8_t friendHouse = NoHouse;
  gridAction = [&](ModalRun& run) {
    auto& grid = static_cast<DaimListPalette&>(run.window).Client();
    if (dynamic_cast<Com36InfoDaimListClient*>(&grid)) return run.window.CloseWindow(0);
    for (uint8_t h = 0; h < HouseCount && friendHouse == NoHouse; ++h)
      if (Game.listRows[h].state == 0 && FindRelatedHouse(Game.playerHouse, h) == NoSlot) friendHouse = h;
    ASSERT_NE(friendHouse, NoHouse) << "the grid offers a house";
    // It likes the player above every other house, so its offer is certain.
    Houses[friendHouse].attitude[Game.playerHouse] = Houses[Game.playerHouse].attitude[friendHouse] = 100;
    executing = true;
    Release(grid, Middle(DaimListClient::CellRect(friendHouse)));
    executing = false;
  };
  SeasonPlayer player(*app);
  bool sent = false;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Politics || sent) return;
    sent = true;
    Give(36);
    ASSERT_TRUE(ListOpen());
    ClickFirstPickableLine();
    OneLoopPass();
    ASSERT_TRUE(Ended());
  };
  ASSERT_TRUE(player.RunUntil([&] { return sent; })) << player.problem();
  ASSERT_NE(friendHouse, NoHouse);
  EXPECT_NE(FindRelatedHouse(Game.playerHouse, friendHouse), NoSlot) << "the alliance was made";

  std::vector<std::string> seenMoments;
  for (const Moment& m : seenAt) {
    seenMoments.push_back(m.what);
    EXPECT_EQ(m.shown, m.had) << m.what;
  }
  for (const std::string& expected :
       {std::string("the alliance question"), std::string("the result list")})
    EXPECT_NE(std::find(seenMoments.begin(), seenMoments.end(), expected), seenMoments.end()) << expected;
  EXPECT_NE(std::find_if(seenMoments.begin(), seenMoments.end(),
                         [](const std::string& m) { return m.find("同盟締結費用、") != std::string::npos; }),
            seenMoments.end())
      << "the wait after the fee's message";
}

// Whatever a command opens at its own place leaves the house, province and message palettes in
// sight; each moment is kept as a picture of the frame (palettes_<moment>.png).
TEST_F(PalettesThroughCommands, LeaveTheHouseProvinceAndMessagePalettesInSight) {
  int looked = 0;
  after = open = [&](const std::string& moment) {
    int frames = 0;
    EXPECT_EQ(BandCoverProblems(Client(), &frames), std::vector<std::string>{}) << moment;
    looked += frames;
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("palettes_" + moment + ".png")));
  };
  PlayTheFirstTurns();
  EXPECT_GT(looked, 20) << "the palettes the commands opened were looked at";
}

}  // namespace
