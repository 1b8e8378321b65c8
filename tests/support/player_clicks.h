#pragma once
// A player's clicks on the program's windows, as the toolkit delivers them: a press and a release
// of a mouse button (the left one unless told) at a point of a window's surface.

#include <QCoreApplication>
#include <QMouseEvent>
#include <vector>

#include "model/game_state.h"
#include "platform/qt/window_host.h"
#include "platform/window.h"
#include "windows/list_palette.h"

inline void ClickWidget(QWidget* widget, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }
}

inline void Click(TWindow& window, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  ClickWidget(window.Host()->Surface(), at, button);
}

// A click on a palette's close box, at the right end of its tiny caption.
inline void ClickCloseBox(TWindow& palette) {
  QWidget* outer = palette.Host()->Outer();
  const int b = TFloatingFrame::BorderWidth;
  const int h = TFloatingFrame::TinyCaptionHeight;
  ClickWidget(outer, QPointF(outer->width() - b - h / 2.0, b + h / 2.0));
}

// The visible lines of the open list whose entries can be picked.
inline std::vector<int> PickableLines() {
  std::vector<int> lines;
  for (int line = 0; line < ListClient::LineCount; ++line) {
    const ListRow& row = Game.listRows[Game.listTop + line];
    if (row.id != 0xFFFF && row.state == 0) lines.push_back(line);
  }
  return lines;
}

// The first visible line of the open list whose entry can be picked, -1 for none.
inline int FirstPickableLine() {
  for (int line = 0; line < ListClient::LineCount; ++line) {
    const ListRow& row = Game.listRows[Game.listTop + line];
    if (row.id != 0xFFFF && row.state == 0) return line;
  }
  return -1;
}
