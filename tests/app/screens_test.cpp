// Pictures of what a player sees, left under build/artifacts/ for a person to look at.

#include <gtest/gtest.h>

#include <QImage>

#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"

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

TEST_F(Screens, FrameWithTheMapChild) {
  Build();
  Frame().Show(true);
  PumpWaitingMessages();
  const std::string path = ArtifactPath("main_frame.png");
  ASSERT_TRUE(Frame().GrabToPng(path));
  const QImage image(QString::fromStdString(path));
  EXPECT_EQ(image.width(), 1024);
}

}  // namespace
