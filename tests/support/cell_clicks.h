#pragma once
// Beside support/player_clicks.h: the middle of a cell to click, and a release of the left button
// alone, for the grids that act when the button comes up.

#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/geometry.h"
#include "platform/qt/window_host.h"
#include "platform/window.h"

inline QPointF Middle(const TRect& r) { return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0); }

inline void Release(TWindow& window, QPointF at) {
  QWidget* surface = window.Host()->Surface();
  QMouseEvent event(QEvent::MouseButtonRelease, at, surface->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &event);
}
