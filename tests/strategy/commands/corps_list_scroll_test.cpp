// 軍団情報 scrolled to its end by the player, through the command palette of a new game's first
// turn: with the wheel over the entries and with clicks on the bar's trough, the list stops where its
// last corps fills the last entry, so no entry under it is left empty; a house of fewer corps than
// entries does not scroll at all.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <string>

#include "model/game_state.h"
#include "platform/qt/window_host.h"
#include "platform/scroll_bar.h"
#include "support/cell_clicks.h"
#include "support/command_clicks.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "tests/support/scenario_provinces.h"
#include "windows/info_corps_list.h"

namespace {

constexpr uint8_t CorpsInfoCommand = 10;

// Notches of the wheel over the list's second entry; down for a negative count.
void TurnTheWheel(GunListClient& list, int notches) {
  QWidget* surface = list.Host()->Surface();
  const QPointF at = Middle(GunListClient::EntryRect(1));
  for (int i = 0; i < std::abs(notches); ++i) {
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &wheel);
  }
}

// Clicks on the bar's trough just above its down arrow.
void ClickTheTrough(GunListClient& list, int clicks) {
  QWidget* bar = list.scrollBar->Host()->Outer();
  for (int i = 0; i < clicks; ++i) ClickWidget(bar, QPointF(bar->width() / 2.0, bar->height() - bar->width() - 4));
}

struct Scroll {
  const char* way;
  std::function<void(GunListClient&)> toTheEnd;
};

class CorpsListToItsEnd : public GameAppTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
};

TEST_P(CorpsListToItsEnd, LeavesNoEntryEmptyUnderTheLastCorps) {
  const Scroll ways[] = {
      {"the wheel", [](GunListClient& list) { TurnTheWheel(list, -20); }},
      {"the trough", [](GunListClient& list) { ClickTheTrough(list, 6); }},
  };
  std::function<void(ModalRun&)> action;
  NewGameAnswers answers;
  answers.take = [&](ModalRun& run) {
    if (!action || !dynamic_cast<GunListPalette*>(&run.window)) return false;
    action(run);
    return true;
  };
  ASSERT_TRUE(StartNewGameAs(static_cast<uint8_t>(GetParam()), answers));
  SeasonPlayer player(*app);
  bool looked = false;
  player.atPlayerTurn = [&](PlayerPhase) {
    if (looked) return;
    looked = true;
    for (const Scroll& way : ways) {
      SCOPED_TRACE(way.way);
      int count = 0;
      action = [&](ModalRun& run) {
        GunListClient& list = static_cast<GunListPalette&>(run.window).Client();
        while (count < static_cast<int>(ListRowCount) && Game.listRows[count].id != 0xFFFF) ++count;
        way.toTheEnd(list);
        const int last = std::max(count - GunListClient::EntryCount, 0);
        EXPECT_EQ(Game.listTop, last) << count << " corps";
        EXPECT_EQ(list.scrollBar->GetPosition(), last);
        for (int entry = 0; entry < GunListClient::EntryCount; ++entry)
          EXPECT_EQ(*list.entries[entry].lines[0] != '\0', last + entry < count) << "entry " << entry;
        run.window.CloseWindow(0);
      };
      GiveCommand(Client().cmdPalette->Client(), CorpsInfoCommand);
      action = nullptr;
      EXPECT_GT(count, 0);
    }
  };
  ASSERT_TRUE(player.RunUntil([&] { return looked; })) << player.problem();
}

// 今川 has more corps than the list has entries, 織田 fewer.
INSTANTIATE_TEST_SUITE_P(Houses, CorpsListToItsEnd, testing::Values(int{Suruga}, int{Owari}),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == Suruga ? "Suruga" : "Owari");
                         });

}  // namespace
