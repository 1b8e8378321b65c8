#pragma once
// Posts a release of the left button to a window at a given moment, as a player clicking there
// would: the click goes through the window system's own dispatch, not a direct call.

#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/qt/window_host.h"
#include "platform/window.h"

class DelayedClick : public TWindow {
 public:
  // at: the point in the target's client area.
  DelayedClick(TWindow& target, unsigned atMs, TPoint at = {3, 3}) : TWindow(nullptr), target_(target), at_(at) {
    SetTimer(9, atMs);
  }
  void EvTimer(unsigned) override {
    KillTimer(9);
    QWidget* widget = target_.Host()->Surface();
    const QPointF local(at_.x, at_.y);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, widget->mapToGlobal(local),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  }

 private:
  TWindow& target_;
  TPoint at_;
};
