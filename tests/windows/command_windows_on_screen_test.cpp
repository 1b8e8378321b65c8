// The commands' windows on the screen: a pick's entry is redrawn on the open list only while it is
// in sight, each kind of list is drawn through its own lines, the house grid each command is given,
// and the envoy's result grid that covers the command's grid and gives it back.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/world_tables.h"
#include "strategy/commands/command_lists.h"
#include "support/list_world.h"
#include "support/modal_script.h"
#include "windows/command_windows_on_screen.h"
#include "windows/daim_list_clients.h"
#include "windows/list_palette.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace command_windows_on_screen_test {

using namespace list_world;

class CommandWindowsOnScreen : public ListTest {
 protected:
  // The visible lines blanked, so that a redrawn one shows.
  void BlankLines() {
    for (ListLine& line : List().lines) line.text[0] = '\0';
  }
  // The one line drawn since the blanking, -1 for none; -2 when more than one was.
  int DrawnLine() const {
    int drawn = -1;
    for (int line = 0; line < ListClient::LineCount; ++line)
      if (List().lines[line].text[0] != '\0') drawn = drawn == -1 ? line : -2;
    return drawn;
  }
};

struct EntryInSight {
  const char* name;
  uint16_t top;
  int32_t entry;
  int line;  // the line redrawn, -1 for none
};

// A line drawn for an entry out of sight would overwrite the row shown there with another's text.
TEST_F(CommandWindowsOnScreen, AnEntryIsRedrawnOnItsLineOnlyWhileInSight) {
  Open();
  const EntryInSight cases[] = {
      {"the first line", 0, 0, 0},      {"the last line", 0, 9, 9},   {"just below", 0, 10, -1},
      {"scrolled past it", 3, 2, -1},   {"scrolled to it", 3, 3, 0},  {"the last line scrolled", 3, 12, 9},
      {"before the table", 0, -1, -1},
  };
  for (const EntryInSight& c : cases) {
    SCOPED_TRACE(c.name);
    Game.listTop = c.top;
    BlankLines();
    Client().Windows().ShowListEntry(ListKind::Generals, c.entry);
    EXPECT_EQ(DrawnLine(), c.line);
  }
}

TEST_F(CommandWindowsOnScreen, EachKindIsDrawnThroughItsOwnLines) {
  Open("城一覧");
  Game.commandId = 24;
  Client().Windows().BuildList(ListKind::Castles);
  Client().Windows().ShowList(ListKind::Castles);
  EXPECT_EQ(List().header, std::string("  城   レベル 地形 兵糧 城下町"));
  BlankLines();
  Client().Windows().ShowListEntry(ListKind::Castles, 1);
  EXPECT_EQ(Line(1), "那古野   8/ 8  + 1 100%  20/20 ");
  BlankLines();
  Client().Windows().ShowListRows(ListKind::None);  // a command without a list draws nothing
  EXPECT_EQ(DrawnLine(), -1);
}

class HouseGridsOnScreen : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    BuildHouseWorld();
    windows = MakeCommandWindowsOnScreen(Client());
  }
  // The grid in the game object's hands, which its list builders fill and the questions stand over.
  DaimListPalette* Grid() const { return Client().daimListPalette; }

  std::unique_ptr<CommandWindows> windows;
};

// A grid of another command's class would carry out that command's execute on the picked house.
TEST_F(HouseGridsOnScreen, EachDiplomaticCommandGetsTheGridOfItsOwnExecuteWithItsEnvoy) {
  struct Case {
    CommandId command;
    const std::type_info& grid;
  };
  const Case cases[] = {
      {CommandId::RequestReinforcement, typeid(Com33DaimListClient)},
      {CommandId::SendEnvoy, typeid(Com36DaimListClient)},
      {CommandId::SubordinateHouse, typeid(Com37DaimListClient)},
      {CommandId::VassalizeHouse, typeid(Com38DaimListClient)},
      {CommandId::BreakAlliance, typeid(Com39DaimListClient)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(+Id(c.command));
    windows->OpenEnvoyGrid(c.command, "大名一覧", 66);
    ASSERT_TRUE(windows->HouseGridIsOpen());
    EXPECT_TRUE(typeid(Grid()->Client()) == c.grid);
    EXPECT_TRUE(Grid()->Client().hideLevelButtons);
    EXPECT_EQ(windows->HouseGridEnvoy(), 66);
    ModalScript script;
    script.Then([](ModalRun& run) { run.window.CloseWindow(0); });
    windows->RunHouseGrid();
    EXPECT_FALSE(windows->HouseGridIsOpen());
    EXPECT_EQ(Grid(), nullptr);
  }
}

// While the result grid is open the envoy is no one's and questions stand over the result grid;
// once it is let go the command's grid is open again with its envoy, as the command goes on in it.
TEST_F(HouseGridsOnScreen, TheEnvoysResultGridCoversTheCommandsGridAndGivesItBack) {
  windows->OpenEnvoyGrid(CommandId::SendEnvoy, "大名一覧(使者派遣)", 66);
  DaimListPalette* envoyGrid = Grid();
  windows->OpenEnvoyResultGrid("大名一覧(使者派遣結果)");
  EXPECT_NE(Grid(), envoyGrid);
  EXPECT_EQ(windows->HouseGridOwner(), Grid());
  EXPECT_EQ(windows->HouseGridEnvoy(), NoCorps);

  ModalScript script;
  script.Then([](ModalRun& run) { run.window.CloseWindow(0); });
  script.Then([](ModalRun& run) { run.window.CloseWindow(0); });
  windows->RunHouseGrid();
  EXPECT_EQ(Grid(), envoyGrid);
  EXPECT_TRUE(windows->HouseGridIsOpen());
  EXPECT_EQ(windows->HouseGridEnvoy(), 66);
  EXPECT_EQ(windows->HouseGridOwner(), envoyGrid);

  windows->RunHouseGrid();
  EXPECT_FALSE(windows->HouseGridIsOpen());
  EXPECT_EQ(windows->HouseGridOwner(), &Client());
  EXPECT_EQ(script.Captions().size(), 2u);
}

}  // namespace command_windows_on_screen_test
}  // namespace
