// The commands' windows on the screen: the house grid each command is given, and the envoy's
// result grid that covers the command's grid and gives it back.

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/list_world.h"
#include "support/modal_script.h"
#include "windows/command_windows_on_screen.h"
#include "windows/daim_list_clients.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace command_windows_on_screen_test {

using namespace list_world;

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
