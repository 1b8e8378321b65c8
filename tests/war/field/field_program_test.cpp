// Field battles in the whole program: the defenders come out and the battle window, unseen, fights
// the field battle to its end, for the computer's houses and, with the switch off, the player's,
// whose frame the window system cannot close, whose clicks count only while his orders are open,
// and which waits on him as long as he takes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_invariants.h"
#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/battle_driver.h"
#include "support/game_app.h"
#include "support/modal_limits.h"
#include "support/world_snapshot.h"
#include "support/tiny_world.h"
#include "war/window/battle_window.h"
#include "support/close_requests.h"
#include "war/field/field_check.h"
#include "war/field/field_trace.h"
#include "support/siege_world.h"

namespace {

// Posts a release of a mouse button at a point of the battle's field, as the player's click there.
void PostFieldClick(BattleClient& battle, Qt::MouseButton button, TPoint at) {
  QWidget* surface = battle.Host()->Surface();
  const QPointF local(at.x, at.y);
  QCoreApplication::postEvent(surface, new QMouseEvent(QEvent::MouseButtonRelease, local, surface->mapToGlobal(local),
                                                       button, Qt::NoButton, Qt::NoModifier));
}

// The first time the battle waits on the player's orders with its frame shown, right-clicks the
// field for the army's orders.
class RightClickOnOrders : public TWindow {
 public:
  RightClickOnOrders() : TWindow(nullptr) { SetTimer(1, 10); }
  void EvTimer(unsigned) override {
    BattleClient* battle = BattleClient::Active();
    if (posted || !battle || !BattleWork.awaitingOrders || !battle->Command().IsState(1) ||
        !battle->TopWindow()->IsWindowVisible())
      return;
    posted = true;
    PostFieldClick(*battle, Qt::RightButton, TPoint(320, 200));
  }
  bool posted = false;
};

// The first time the player's orders open, before the battle has reached the row that waits on
// them, clicks the label strip of his first unit.
class ClickAsOrdersOpen : public TWindow {
 public:
  ClickAsOrdersOpen() : TWindow(nullptr) { SetTimer(1, 10); }
  void EvTimer(unsigned) override {
    BattleClient* battle = BattleClient::Active();
    if (posted || !battle || !BattleWork.awaitingOrders || !battle->Command().IsState(2) ||
        !battle->TopWindow()->IsWindowVisible())
      return;
    for (int column = 0; column < BattleDetachedColumn && !posted; ++column) {
      if (BattleWork.columns[0][column].unit == BattleEmptyCell) continue;
      PostFieldClick(*battle, Qt::LeftButton, TPoint(column * 128 + 64, 370));
      posted = true;
    }
  }
  bool posted = false;
};

// Keeps a window open for some ticks of 10 ms, as a player reading it, and notes every row the
// battle runs meanwhile; then closes it and tells the caller.
class ReadThenClose : public TWindow {
 public:
  ReadThenClose(TWindow& window, int ticks, std::function<void()> closing)
      : TWindow(nullptr), window_(window), ticksLeft_(ticks), closing_(std::move(closing)) {
    SetTimer(1, 10);
  }
  void EvTimer(unsigned) override {
    const uint32_t step = BattleClient::Active()->Command().StepCode();
    if (step != (NoStep & StepMask) && (rowsRun.empty() ? step != openedAt_ : step != rowsRun.back()))
      rowsRun.push_back(step);
    if (--ticksLeft_ > 0) return;
    KillTimer(1);
    window_.CloseWindow(IDCANCEL);
    closing_();
  }
  std::vector<uint32_t> rowsRun;

 private:
  TWindow& window_;
  int ticksLeft_;
  std::function<void()> closing_;
  const uint32_t openedAt_ = BattleClient::Active()->Command().StepCode();  // the row that ran last
};

class FieldProgram : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    Game.flowGame = 1;
    Game.playerHouse = 4;
    modals.Always([this](ModalRun& run) {
      if (answerFirst && answerFirst(run)) return;
      if (driver.Answer(run)) return;
      captions.push_back(run.caption);
      if (run.window.IsWindowVisible()) ++visible;
    });
    FieldTrace = &counts;
  }
  void TearDown() override {
    FieldTrace = nullptr;
    Ui.computerFightsPlayerBattles = 1;
    GameAppTest::TearDown();
  }
  // Defenders much stronger than the attackers: they always come out. House 2's head serves away
  // from the battle, in the player's band when house 2 is the player's.
  void StrongDefenders() {
    Castles[8].ownerHouse = Defender;
    AddCorps(Defender, Game.playerHouse == Defender ? 15 : 75, 8, {{DefenderHead, 10, 0, 1}});
    AddCorps(Defender, 70, BattleCastleId, {{210, 200, 20}, {211, 200}, {212, 200}, {213, 200}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 60, 0, 1}, {101, 60, 30}});
    March(64);
  }
  int64_t FieldBattles() const {
    int64_t n = 0;
    for (int64_t r : counts.results) n += r;
    return n;
  }

  FieldTraceCounts counts;
  BattleDriver driver;  // the player's palettes and orders
  std::function<bool(ModalRun&)> answerFirst;  // a test's own answers, before the driver's
  std::vector<std::string> captions;
  int visible = 0;
};

TEST_F(FieldProgram, TheComputersDefendersComeOutAndFightInOneUnseenTick) {
  StrongDefenders();
  Client().OpenBattle(BattleCastleId);
  EXPECT_EQ(captions, std::vector<std::string>{"合戦"});
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(BattleWork.viewMode, ViewNoHumanSide);
  EXPECT_EQ(FieldBattles(), 1);
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(TakeFieldWorkProblems(), std::vector<std::string>{});
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

TEST_F(FieldProgram, WithTheSwitchOffThePlayerCommandsHisFieldBattleThroughTheWindow) {
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  StrongDefenders();
  Client().OpenBattle(BattleCastleId);
  EXPECT_EQ(captions.front(), "合戦");
  EXPECT_EQ(BattleWork.viewMode, ViewPlayerDefends);
  EXPECT_EQ(FieldBattles(), 1);
  EXPECT_EQ(driver.formations, 1) << "his formation palette";
  EXPECT_GE(driver.halfRounds, 1) << "his orders by clicks";
  EXPECT_GT(counts.orders[3], 0) << "both sides were ordered forward";
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(TakeFieldWorkProblems(), std::vector<std::string>{});
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

// The same battle from the same world and seed, fought once untouched and once with the close
// requests mid-orders, ends alike: the soldiers the set-up moved into the units all went back to
// the generals or fell as the battle decided, and the attackers left the castle.
TEST_F(FieldProgram, ACloseRequestOnThePlayersBattleFrameMidOrdersChangesNothing) {
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  StrongDefenders();
  Frame().Show(true);
  const auto start = std::make_unique<WorldSnapshot>();
  Seed(11);
  Client().OpenBattle(BattleCastleId);
  const auto untouched = std::make_unique<WorldSnapshot>();
  const int halfRounds = driver.halfRounds;

  start->Restore();
  Seed(11);
  CloseRequests closes;
  Client().OpenBattle(BattleCastleId);
  EXPECT_TRUE(closes.sent) << "the battle waited on the player's orders with its frame shown";
  EXPECT_TRUE(closes.stillShown);
  EXPECT_EQ(FieldBattles(), 2);
  EXPECT_EQ(driver.halfRounds, 2 * halfRounds) << "the orders went on to the battle's end";
  EXPECT_TRUE(untouched->Unchanged()) << "the battle ended as the untouched one did";
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

// The army's orders end the player's orders (命令終了, or 全軍退却 and its confirmation), and a left
// click on one of his units posted straight after, before the battle's next row closes the clicks,
// opens no unit window: the battle goes on, or ends, as the orders left it.
TEST_F(FieldProgram, AClickAfterTheArmysOrdersEndedOpensNoUnitWindow) {
  struct Case {
    const char* order;
    int button;
    int16_t result;  // the battle's result straight after the orders, ResultFieldBattle while it goes on
  };
  const Case cases[] = {{"命令終了", 101, ResultFieldBattle}, {"全軍退却", 102, ResultDefendersWithdraw}};
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  StrongDefenders();
  Frame().Show(true);
  const auto start = std::make_unique<WorldSnapshot>();
  int64_t battles = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    start->Restore();
    driver.policy.giveOrders = false;
    bool clicked = false;
    int16_t resultAfterOrders = -1;
    int unitWindowsWithOrdersClosed = 0;
    answerFirst = [&](ModalRun& run) {
      if (run.resourceId == DialogUnitOrders || run.resourceId == DialogEnemyUnit) {
        if (!BattleWork.awaitingOrders) ++unitWindowsWithOrdersClosed;
        if (run.resourceId == DialogEnemyUnit) run.window.CloseWindow(IDCANCEL);
        return run.resourceId == DialogEnemyUnit;
      }
      if (run.resourceId != DialogArmyOrders || clicked) return false;
      static_cast<TDialog&>(run.window).PressButton(c.button);
      resultAfterOrders = BattleWork.result;
      clicked = true;
      for (int column = 0; column < BattleDetachedColumn; ++column) {
        if (BattleWork.columns[0][column].unit == BattleEmptyCell) continue;
        PostFieldClick(*BattleClient::Active(), Qt::LeftButton, TPoint(column * 128 + 64, 370));  // its label strip
        break;
      }
      driver.policy.giveOrders = true;  // the later half-rounds, by the driver
      return true;
    };
    RightClickOnOrders rightClick;
    Client().OpenBattle(BattleCastleId);
    EXPECT_TRUE(clicked) << "the army's orders were given";
    EXPECT_EQ(resultAfterOrders, c.result);
    EXPECT_EQ(unitWindowsWithOrdersClosed, 0);
    EXPECT_EQ(FieldBattles(), ++battles) << "the field battle went on to its end";
    for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
    EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  }
  answerFirst = nullptr;
}

// The player takes longer over his first orders than any window nobody answers may last: the battle
// waits on him and goes on to its end once he gives them.
TEST_F(FieldProgram, ThePlayersBattleWaitsAsLongAsHeTakesOverHisOrders) {
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  StrongDefenders();
  driver.policy.giveOrders = false;
  struct OrdersLater : TWindow {
    explicit OrdersLater(BattleDriver& d) : TWindow(nullptr), driver(d) { SetTimer(1, UnansweredWindowMs + 60'000); }
    void EvTimer(unsigned) override {
      KillTimer(1);
      waited = BattleWork.awaitingOrders != 0;
      driver.policy.giveOrders = true;
    }
    BattleDriver& driver;
    bool waited = false;
  } later(driver);
  Client().OpenBattle(BattleCastleId);
  EXPECT_TRUE(later.waited) << "the battle waited on his orders all the while";
  EXPECT_EQ(FieldBattles(), 1);
  EXPECT_GE(driver.halfRounds, 1);
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
}

// A unit window opened before the battle reached the row that waits on the orders holds the
// battle's steps while it is open.
TEST_F(FieldProgram, TheBattleStepsWaitWhileAUnitWindowIsOpen) {
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  StrongDefenders();
  Frame().Show(true);
  driver.policy.giveOrders = false;
  std::unique_ptr<ReadThenClose> reading;
  answerFirst = [&](ModalRun& run) {
    if (run.resourceId != DialogUnitOrders || reading) return false;
    // The driver gives the orders from here on.
    reading = std::make_unique<ReadThenClose>(run.window, 200, [&] { driver.policy.giveOrders = true; });
    return true;
  };
  ClickAsOrdersOpen click;
  Client().OpenBattle(BattleCastleId);
  answerFirst = nullptr;
  ASSERT_TRUE(reading) << "the click opened the unit's window";
  EXPECT_EQ(reading->rowsRun, std::vector<uint32_t>{});
  EXPECT_EQ(FieldBattles(), 1);
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

}  // namespace
