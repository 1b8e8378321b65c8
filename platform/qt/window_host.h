#pragma once
// The Qt side of a window: the widget that shows it and forwards its events to the handlers.

#include <QPointer>
#include <QWidget>

#include "platform/geometry.h"

class TWindow;
class QPaintEvent;
class QPainter;
class QRegion;
class QMouseEvent;

class WindowHost {
 public:
  WindowHost(TWindow& owner, QWidget* outer);
  virtual ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  TWindow& Owner() const { return owner_; }
  // The whole window, frame included.
  QWidget* Outer() const { return outer_; }
  // Where child windows of this window are placed.
  virtual QWidget* ChildArea() const { return outer_; }
  // The widget whose client area the window's Paint draws.
  virtual QWidget* Surface() const { return outer_; }
  // Offset of logical drawing coordinates (scrolling windows).
  virtual TPoint ScrollPosition() const { return {}; }
  virtual void SetScrollRange(const TSize&) {}
  virtual void SetClientSize(const TSize& size);
  virtual TSize FrameExtra() const { return {}; }
  // An empty caption stays empty: Qt would put the program's name in its place.
  virtual void SetTitle(const QString& title) { outer_->setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title); }
  // Whether positions are screen positions (frames) or parent client positions (children).
  virtual bool UsesScreenPositions() const { return false; }

  void RequestErase() { eraseNeeded_ = true; }
  // Puts the window on the screen, over its siblings, or takes it off.
  virtual void SetShown(bool shown);
  virtual bool Shown() const { return outer_->isVisible(); }
  // A palette that keeps what it covers, taken off the screen with its widgets left in place.
  virtual bool KeptOffScreen() const { return false; }

  // Event forwarding shared by every widget kind.
  void PaintEvent(QWidget* surface, QPaintEvent* event);
  // The window's paint of region (its surface's coordinates) with a painter already set up for
  // the surface, as the paint event's would be.
  void PaintWith(QPainter& painter, const QRegion& region);
  void MouseEvent(QMouseEvent* event);
  void Resized(const QSize& clientSize);
  void Moved();
  // The window system's close request (close box, Alt+F4): the system close command, or, when the
  // window does not handle it, CloseWindow(retVal).
  void CloseRequested(int retVal);

 protected:
  TWindow& owner_;
  QPointer<QWidget> outer_;
  bool eraseNeeded_ = true;
};

// Screen coordinates: positions inside the main frame's client area, so palettes sit where the
// game puts them under every window manager.
QPoint ScreenOrigin();
QWidget* PaletteLayer();

WindowHost* MakeChildHost(TWindow& owner, QWidget* parentArea, bool hScroll, bool vScroll);
WindowHost* MakeTopFrameHost(TWindow& owner);
// A frameless top-level window whose whole area is its client.
WindowHost* MakePopupHost(TWindow& owner, bool topmost);
WindowHost* MakePaletteHost(TWindow& owner, bool caption, bool closeBox, bool keepsCovered);
// Whether a widget lies in a palette that keeps the pixels it covers and is off the screen: its
// widgets stay in place, drawing nothing, and are drawn whole when the palette is shown again. The
// palette holds windows of the game only, which draw nothing while it is off the screen.
bool LiesInPaletteOffScreen(const QWidget* widget);
// The MK_ flags of the buttons and keys held at a mouse event.
unsigned MouseKeysOf(const QMouseEvent* event);

// A top-level window of its own (a dialog, a message box, a frame) is kept by the window manager
// over the window its owner lies in, or over the main frame when it has no owner: that window is its
// transient parent. Call before it is shown.
void KeepAboveOwner(QWidget* outer, const TWindow& window);

// The part of a frame's widget that its client fills.
QRect ClientAreaOf(QWidget* outer);
