// Pictures of what a player sees, left under build/artifacts/ for a person to look at.

#include <gtest/gtest.h>

#include <QImage>

#include "model/game_state.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/tiny_world.h"

namespace {

using Screens = GameAppTest;

TEST_F(Screens, StartDialog) {
  const std::string path = ArtifactPath("start_dialog.png");
  bool grabbed = false;
  modals.Then([&](ModalRun& run) {
    PumpWaitingMessages();
    grabbed = run.window.GrabToPng(path);
    static_cast<TDialog&>(run.window).PressButton(IDCANCEL);
  });
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  ASSERT_TRUE(grabbed);
  const QImage image(QString::fromStdString(path));
  EXPECT_GT(image.width(), 100);
}

// The scenario dialog over the start, then the slot dialog in save mode.
TEST_F(Screens, ScenarioAndSlotDialogs) {
  WriteTinyGame(folder);
  Build();
  auto grab = [&](const char* name) {
    return [this, name](ModalRun& run) {
      PumpWaitingMessages();
      EXPECT_TRUE(run.window.GrabToPng(ArtifactPath(name)));
      static_cast<TDialog&>(run.window).PressButton(IDCANCEL);
    };
  };
  modals.Then(grab("scenario_dialog.png")).Then(grab("slot_dialog_save.png"));
  EXPECT_EQ(Client().NewOrLoadGame(0), 1);
  BuildTinyWorld(1565, 1);
  Game.playerHouse = 1;
  Game.phase = 2;
  EXPECT_EQ(Client().SaveGame(), -1);
}

TEST_F(Screens, FrameWithTheMapChild) {
  Build();
  Frame().Show(true);
  Ticks(1);  // the title step: the bare map in its frame
  PumpWaitingMessages();
  const std::string path = ArtifactPath("main_frame.png");
  ASSERT_TRUE(Frame().GrabToPng(path));
  const QImage image(QString::fromStdString(path));
  EXPECT_EQ(image.width(), 1024);
}

}  // namespace
