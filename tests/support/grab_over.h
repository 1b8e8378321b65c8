#pragma once
// A picture of a dialog as the player sees it over the main frame and the battle window: the frame
// grabbed, and the dialog drawn over it at its place on the screen.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <string>

#include "platform/event_loop.h"
#include "platform/window.h"
#include "support/game_folder.h"

inline void GrabOver(TWindow& screen, TWindow& dialog, const std::string& name) {
  PumpWaitingMessages();
  const std::string under = ArtifactPath(name + ".under.png"), over = ArtifactPath(name + ".over.png");
  ASSERT_TRUE(screen.GrabToPng(under));
  ASSERT_TRUE(dialog.GrabToPng(over));
  QImage picture(QString::fromStdString(under));
  const QImage top(QString::fromStdString(over));
  const TRect s = screen.GetWindowRect(), d = dialog.GetWindowRect();
  QPainter(&picture).drawImage(d.left - s.left, d.top - s.top, top);
  EXPECT_TRUE(picture.save(QString::fromStdString(ArtifactPath(name)), "PNG"));
  std::remove(under.c_str());
  std::remove(over.c_str());
}
