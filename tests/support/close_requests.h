#pragma once
// Asks the window system to close the player's battle frame while the battle waits on his orders.

#include <QWidget>

#include "model/battle_work.h"
#include "platform/qt/window_host.h"
#include "platform/window.h"
#include "support/player_clicks.h"
#include "war/window/battle_window.h"

// While the battle waits on the player's orders with its frame shown, asks the window system to
// close the frame, once each way: a click where a palette's close box lies at the right of its
// caption, and the window manager's own close (Alt+F4).
class CloseRequests : public TWindow {
 public:
  CloseRequests() : TWindow(nullptr) { SetTimer(1, 30); }
  void EvTimer(unsigned) override {
    BattleClient* battle = BattleClient::Active();
    if (sent || !battle || !BattleWork.awaitingOrders || !battle->TopWindow()->IsWindowVisible()) return;
    sent = true;
    QWidget* frame = battle->TopWindow()->Host()->Outer();
    ClickCloseBox(*battle->TopWindow());
    frame->close();
    stillShown = frame->isVisible();
  }
  bool sent = false;
  bool stillShown = false;
};
