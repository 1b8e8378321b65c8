// The house grids of a new game of sixty houses as the player sees them, opened through the command
// palette: the grid ends with the last house. The cell after it draws nothing, not even under the
// pointer, and a click there picks nothing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <functional>
#include <string>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/qt/window_host.h"
#include "support/cell_clicks.h"
#include "support/command_clicks.h"
#include "support/game_app.h"
#include "support/grabbed_picture.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "tests/support/scenario_provinces.h"
#include "windows/daim_list_palette.h"
#include "windows/list_palette.h"

namespace {

// Opens two house grids in a new game as 尾張, each in the player turn of the phase its command
// needs, and checks that the grid ends at the last house with a head general. The season player's
// turn hook gives each grid's command and records it in `current`; for 使者派遣 it first picks an
// envoy from the list palette. The modal hook acts only while `current` is set and the modal is a
// DaimListPalette. It hovers the cell after the last house, grabs the picture and counts
// cell-colour pixels, clicks that cell and closes the grid. `looked` counts the grids checked, and
// the run stops at two.
constexpr uint8_t HouseInfoCommand = 8, SendEnvoyCommand = 36;

// Sends a move event with no button held to the window's Qt surface, so the grid sees the pointer
// over a cell as a hover and not as a click.
void MovePointer(TWindow& window, QPointF at) {
  QWidget* surface = window.Host()->Surface();
  QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &move);
}

// The pixels of the grid's cell colours (red, yellow, white, cyan) inside a client rectangle.
int TextPixels(const QImage& picture, const DaimListPalette& palette, const TRect& rect) {
  // Maps the client rectangle into the grabbed picture and counts pixels equal to any of list
  // colours 2, 6, 7 and 0 as shown on screen, so a row drawing nothing counts 0.
  const QRect region = InPicture(palette, palette.Client(), rect);
  return CountPixels(picture, region, [](QColor c) {
    for (int type : {2, 6, 7, 0})
      if (c == Shown(ListLineColour(type))) return true;
    return false;
  });
}

// One grid to look at: a name for the trace, the phase in which its command is given, and the
// command number.
struct Grid {
  const char* name;
  PlayerPhase phase;
  uint8_t command;
};

class HouseGridPictures : public GameAppTest {
 protected:
  void SetUp() override {
    // The generated scenarios are copied into the test folder before the build, so a new game can
    // start from them.
    folder.CopyGeneratedScenarios();
    Build();
  }
};

TEST_F(HouseGridPictures, EndWithTheLastHouse) {
  const Grid grids[] = {
      {"大名情報", PlayerPhase::Military, HouseInfoCommand},
      {"使者派遣", PlayerPhase::Politics, SendEnvoyCommand},
  };
  const Grid* current = nullptr;
  int looked = 0;
  NewGameAnswers answers;
  answers.take = [&](ModalRun& run) {
    auto* palette = dynamic_cast<DaimListPalette*>(&run.window);
    // Any other modal, or a grid before a command was given, is declined and left to other
    // handling.
    if (!current || !palette) return false;
    SCOPED_TRACE(current->name);
    DaimListClient& grid = palette->Client();
    // Walks down from the last record past houses with no head general; with sixty houses in play
    // it stops at 59.
    int last = static_cast<int>(HouseCount) - 1;
    while (Houses[last].headGeneral == NoGeneral) --last;
    EXPECT_EQ(last, 59) << "the game's last house";
    const TRect afterTheLast = DaimListClient::CellRect(last + 1);
    MovePointer(grid, Middle(afterTheLast));
    PumpWaitingMessages();
    const QImage picture = GrabbedPicture(*palette, std::string("house_grid_end_") + std::to_string(looked) + ".png");
    EXPECT_FALSE(picture.isNull());
    // Rows span client x 14 to 614 at the cell's height; the last house's row must exceed 200
    // coloured pixels, which shows that the count sees drawn text.
    const TRect lastRow(14, DaimListClient::CellRect(last).top, 614, DaimListClient::CellRect(last).bottom);
    EXPECT_GT(TextPixels(picture, *palette, lastRow), 200) << "the last row of houses is drawn";
    const TRect rowAfter(14, afterTheLast.top, 614, afterTheLast.bottom);
    EXPECT_EQ(TextPixels(picture, *palette, rowAfter), 0) << "nothing after the last house, hovered or not";
    // The message line is saved so that the release after the last house can be seen to leave it
    // unchanged.
    const std::string message = LastMessage.text;
    Release(grid, Middle(afterTheLast));
    EXPECT_EQ(std::string(LastMessage.text), message) << "a click after the last house says nothing";
    EXPECT_TRUE(palette->IsCreated()) << "and picks nothing";
    ++looked;
    run.window.CloseWindow(0);
    return true;
  };
  ASSERT_TRUE(StartNewGameAs(Owari, answers));
  SeasonPlayer player(*app);
  player.atPlayerTurn = [&](PlayerPhase phase) {
    for (const Grid& g : grids) {
      // Grids of another phase are skipped, and so is the one given last, so a command is not
      // given again while its grid is current.
      if (g.phase != phase || current == &g) continue;
      current = &g;
      GiveCommand(Client().cmdPalette->Client(), g.command);
      // A list palette left open means the command first wants an envoy: the first pickable line
      // is clicked, the list is finished if still open, and one loop pass lets the grid open.
      if (Ui.openFlags[OpenFlag::CommandList] && Client().listPalette) {
        // 使者派遣 asks for the envoy first; its grid opens on the pick.
        const int line = FirstPickableLine();
        ASSERT_NE(line, -1) << "an envoy in the focused province";
        Click(Client().listPalette->Client(), QPointF(100, 30 + 20 * line));
        if (Client().listPalette) Client().listPalette->Client().finishButton->Click();
        OneLoopPass();
      }
    }
  };
  ASSERT_TRUE(player.RunUntil([&] { return looked == 2; })) << player.problem();
}

}  // namespace
