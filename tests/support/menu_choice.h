#pragma once
// An item of the main frame's menu bar chosen as a click on it chooses it: its popup is about to
// show (so its items are brought up to date), then the item is triggered.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/window_host.h"
#include "platform/window.h"

inline void ChooseFromTheMenu(TWindow& frame, int id) {
  auto* window = qobject_cast<QMainWindow*>(frame.Host()->Outer());
  ASSERT_NE(window, nullptr);
  for (QAction* popup : window->menuBar()->actions()) {
    if (!popup->menu()) continue;
    emit popup->menu()->aboutToShow();
    for (QAction* item : popup->menu()->actions())
      if (item->data().toInt() == id) return item->trigger();
  }
  FAIL() << "no menu item " << id;
}
