// What the footers of a corps list say while the player works in it, played through the command
// palette, the list and the province map of a new game as the house of 尾張: 作戦行動 shows an
// order's price while its corps is picked and nothing once the corps is taken back or the order is
// given; 領内移動 shows the one price of every move from the start, since each move costs the same.

#include <gtest/gtest.h>

#include <QPointF>
#include <ostream>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "support/command_clicks.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "tests/support/scenario_provinces.h"
#include "windows/list_palette.h"

namespace {

struct Footers {
  std::string moment, left, right;
  bool operator==(const Footers& o) const { return moment == o.moment && left == o.left && right == o.right; }
};

std::ostream& operator<<(std::ostream& out, const Footers& f) {
  return out << f.moment << ": [" << f.left << "] [" << f.right << "]";
}

std::string Formatted(const char* format, int value) {
  char text[FormatSjisCap];
  FormatSjis(text, format, value);
  return text;
}

class CorpsListFooters : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  ListClient& List() const { return Client().listPalette->Client(); }
  void Give(uint8_t commandId) { GiveCommand(Client().cmdPalette->Client(), commandId); }
  void ClickLine(int line, Qt::MouseButton button = Qt::LeftButton) {
    Click(List(), QPointF(100, 30 + 20 * line), button);
  }
  void Note(const std::string& moment) { seen.push_back({moment, List().leftFooter, List().rightFooter}); }
  void Finish() {
    List().finishButton->Click();
    OneLoopPass();
  }

  // 領内移動: the list as it opens, a corps picked, then taken back with a right click.
  void MoveCommand() {
    Give(32);
    ASSERT_TRUE(Client().listPalette);
    Note("領内移動 before a pick");
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1) << "an idle corps in the focused province";
    ClickLine(line);
    ASSERT_NE(BattleWork.moveCorps, -1);
    Note("領内移動 with a corps picked");
    ClickLine(line, Qt::RightButton);
    Note("領内移動 after the corps is taken back");
    Finish();
  }

  // 作戦行動: corps picked and taken back with right clicks until one has a castle to attack on the
  // province map; then that corps again and the castle, which the default answer 決定 orders.
  void AttackCommand() {
    Give(44);
    ASSERT_TRUE(Client().listPalette);
    Note("作戦行動 before a pick");
    uint16_t target = NoCastle;
    int line = -1;
    for (int candidate : PickableLines()) {
      ClickLine(candidate);
      target = AttackableCastleOnTheMap();
      if (target != NoCastle) {
        line = candidate;
        break;
      }
      ClickLine(candidate, Qt::RightButton);
    }
    ASSERT_NE(target, NoCastle) << "a corps with a target on the province map";
    Note("作戦行動 with a corps picked");
    ClickLine(line, Qt::RightButton);
    Note("作戦行動 after the corps is taken back");
    ClickLine(line);
    const uint32_t money = Houses[Game.playerHouse].money;
    ClickCastleIcon(Client().senPalette->Client(), target);
    ASSERT_NE(Corps[BattleWork.orderCorps].targetCastle, NoCastle) << "the order is given";
    paid = static_cast<int>(money - Houses[Game.playerHouse].money);
    Note("作戦行動 after the order is given");
    Finish();
  }

  std::vector<Footers> seen;
  int paid = 0;
};

TEST_F(CorpsListFooters, ShowThePricePendingInTheList) {
  NewGameAnswers answers;  // every question is answered 決定
  ASSERT_TRUE(StartNewGameAs(Owari, answers));
  SeasonPlayer player(*app);
  bool moved = false, ordered = false;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase == PlayerPhase::Politics && !moved) {
      moved = true;
      MoveCommand();
    } else if (phase == PlayerPhase::Operations && !ordered) {
      ordered = true;
      AttackCommand();
    }
  };
  ASSERT_TRUE(player.RunUntil([&] { return ordered; })) << player.problem();
  ASSERT_GT(paid, 0) << "an order costs money";

  const std::string noCp = Formatted(" ＣＰ %4d", 0), oneCp = Formatted(" ＣＰ %4d", 1);
  const std::string nothing = Formatted(" 費用 %4d", 0);
  const std::string move = Formatted(" 費用 %4d", RankFee(MoveFee, Houses[Game.playerHouse].rank));
  const std::string order = Formatted(" 費用 %4d", paid);
  const std::vector<Footers> expected = {
      {"領内移動 before a pick", oneCp, move},
      {"領内移動 with a corps picked", oneCp, move},
      {"領内移動 after the corps is taken back", oneCp, move},
      {"作戦行動 before a pick", noCp, nothing},
      {"作戦行動 with a corps picked", noCp, order},
      {"作戦行動 after the corps is taken back", noCp, nothing},
      {"作戦行動 after the order is given", noCp, nothing},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
