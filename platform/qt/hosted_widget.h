#pragma once
// The widget that shows a window and hands its events to the window's host: each kind of widget
// names the events it forwards, and Qt handles the rest as it would without the overrides.

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <type_traits>
#include <utility>

#include "platform/qt/window_host.h"
#include "platform/window.h"

enum ForwardedEvents : unsigned {
  ForwardPaint = 1,  // the paint of the whole surface
  ForwardSize = 2,   // the surface's size as the client's
  ForwardPointer = 4,
  ForwardMove = 8,
  ForwardClose = 16,  // the window system's close request, as the system close command
};

// The surface is the widget itself, or a scroll area's viewport. A move reaches the host once the
// base class has taken it; a close the window does not handle closes it with CloseResult.
template <class Base, unsigned Forwarded, int CloseResult = IDCANCEL>
class HostedWidget : public Base {
 public:
  template <class... BaseArgs>
  explicit HostedWidget(WindowHost& host, BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...), host_(host) {}

 protected:
  QWidget* Surface() {
    if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>)
      return this->viewport();
    else
      return this;
  }

  void paintEvent(QPaintEvent* event) override {
    if constexpr ((Forwarded & ForwardPaint) != 0)
      host_.PaintEvent(Surface(), event);
    else
      Base::paintEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    if constexpr ((Forwarded & ForwardSize) != 0)
      host_.Resized(Surface()->size());
    else
      Base::resizeEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    Pointer(event, [&] { Base::mousePressEvent(event); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    Pointer(event, [&] { Base::mouseReleaseEvent(event); });
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    Pointer(event, [&] { Base::mouseDoubleClickEvent(event); });
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    Pointer(event, [&] { Base::mouseMoveEvent(event); });
  }
  void moveEvent(QMoveEvent* event) override {
    Base::moveEvent(event);
    if constexpr ((Forwarded & ForwardMove) != 0) host_.Moved();
  }
  void closeEvent(QCloseEvent* event) override {
    if constexpr ((Forwarded & ForwardClose) != 0) {
      event->ignore();
      host_.CloseRequested(CloseResult);
    } else {
      Base::closeEvent(event);
    }
  }

  WindowHost& host_;

 private:
  template <class Unforwarded>
  void Pointer(QMouseEvent* event, Unforwarded unforwarded) {
    if constexpr ((Forwarded & ForwardPointer) != 0)
      host_.MouseEvent(event);
    else
      unforwarded();
  }
};
