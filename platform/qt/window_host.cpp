#include "platform/qt/window_host.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <typeinfo>

#include "platform/application.h"
#include "platform/dc.h"
#include "platform/qt/covered_pixels.h"
#include "platform/qt/hosted_widget.h"
#include "platform/qt/loop_control.h"
#include "platform/qt/painter_access.h"
#include "platform/window.h"

WindowHost::WindowHost(TWindow& owner, QWidget* outer) : owner_(owner), outer_(outer) {
  if (outer) LoopControl::Tag(outer, &owner);
}

WindowHost::~WindowHost() {
  if (outer_) {
    LoopControl::Untag(outer_);
    LoopControl::DisposeWidget(outer_);
  }
}

void WindowHost::SetShown(bool shown) {
  outer_->setVisible(shown);
  if (shown) outer_->raise();
}

void WindowHost::SetClientSize(const TSize& size) {
  const TSize extra = FrameExtra();
  outer_->resize(size.cx + extra.cx, size.cy + extra.cy);
}

void WindowHost::PaintEvent(QWidget* surface, QPaintEvent* event) {
  if (LiesInPaletteOffScreen(surface)) {
    owner_.invalid_.clear();
    return;
  }
  QPainter painter(surface);
  PaintWith(painter, event->region());
}

void WindowHost::PaintWith(QPainter& painter, const QRegion& region) {
  PainterAccess access(painter, region);
  TDC dc(access);
  const QRect r = region.boundingRect();
  const bool erase = eraseNeeded_;
  eraseNeeded_ = false;
  owner_.invalid_.clear();
  LoopControl::Guard([&] {
    if (erase && !owner_.EvEraseBkgnd(dc)) owner_.EraseBackground(dc);
    const TPoint scroll = ScrollPosition();
    dc.SetViewportOrigin({-scroll.x, -scroll.y});
    const TRect rect(r.left() + scroll.x, r.top() + scroll.y, r.right() + 1 + scroll.x, r.bottom() + 1 + scroll.y);
    owner_.Paint(dc, erase, rect);
  });
}

unsigned MouseKeysOf(const QMouseEvent* event) {
  unsigned keys = 0;
  if (event->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (event->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  if (event->buttons() & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (event->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (event->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

void WindowHost::MouseEvent(QMouseEvent* event) {
  const TPoint point(event->position().toPoint().x(), event->position().toPoint().y());
  const unsigned keys = MouseKeysOf(event);
  const bool right = event->button() == Qt::RightButton;
  LoopControl::Guard([&] {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:  // a fast second press is a plain press
        right ? owner_.EvRButtonDown(keys, point) : owner_.EvLButtonDown(keys, point);
        break;
      case QEvent::MouseButtonRelease: right ? owner_.EvRButtonUp(keys, point) : owner_.EvLButtonUp(keys, point); break;
      case QEvent::MouseMove: owner_.EvMouseMove(keys, point); break;
      default: break;
    }
  });
}

void WindowHost::Resized(const QSize& clientSize) {
  LoopControl::Guard([&] { owner_.EvSize({clientSize.width(), clientSize.height()}); });
}

void WindowHost::Moved() {
  LoopControl::Guard([&] { owner_.EvMove(owner_.GetWindowRect().TopLeft()); });
}

void WindowHost::CloseRequested(int retVal) {
  LoopControl::Guard([&] {
    if (!owner_.EvSysCommand(SC_CLOSE)) owner_.CloseWindow(retVal);
  });
}

QWidget* PaletteLayer() {
  TApplication* app = TApplication::Current();
  TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  if (!main || !main->Host()) return nullptr;
  auto* window = qobject_cast<QMainWindow*>(main->Host()->Outer());
  return window ? window->centralWidget() : nullptr;
}

QPoint ScreenOrigin() {
  QWidget* layer = PaletteLayer();
  return layer ? layer->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

namespace {

// A plain child window: its whole area is the client.
class ClientWidget final : public HostedWidget<QWidget, ForwardPaint | ForwardSize | ForwardPointer | ForwardMove> {
 public:
  ClientWidget(WindowHost& host, QWidget* parent) : HostedWidget(host, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }
  void PaintWith(QPainter& painter, const QRegion& region) { host_.PaintWith(painter, region); }

 protected:
  // The wheel anywhere over a window that holds a vertical scroll bar turns that bar, as it does
  // over the bar itself: a list scrolls under the pointer.
  void wheelEvent(QWheelEvent* event) override {
    for (QScrollBar* bar : findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (bar->orientation() == Qt::Vertical && bar->isVisible() && bar->isEnabled()) {
        QCoreApplication::sendEvent(bar, event);
        return;
      }
    }
    event->ignore();
  }
};

class ChildHost : public WindowHost {
 public:
  ChildHost(TWindow& owner, QWidget* parent) : WindowHost(owner, nullptr) {
    outer_ = new ClientWidget(*this, parent);
    LoopControl::Tag(outer_, &owner);
  }
};

// A child window with window scroll bars; Paint draws in logical (scrolled) coordinates.
class ScrollWidget : public HostedWidget<QAbstractScrollArea, ForwardPaint | ForwardSize | ForwardPointer> {
 public:
  ScrollWidget(WindowHost& host, QWidget* parent, bool h, bool v) : HostedWidget(host, parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
  }

 protected:
  void scrollContentsBy(int, int) override {
    host_.RequestErase();
    viewport()->update();
  }
};

class ScrollHost : public WindowHost {
 public:
  ScrollHost(TWindow& owner, QWidget* parent, bool h, bool v) : WindowHost(owner, nullptr) {
    area_ = new ScrollWidget(*this, parent, h, v);
    outer_ = area_;
    LoopControl::Tag(outer_, &owner);
  }
  QWidget* Surface() const override { return area_->viewport(); }
  TPoint ScrollPosition() const override {
    return {area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()};
  }
  void SetScrollRange(const TSize& range) override {
    area_->horizontalScrollBar()->setRange(0, std::max(0, range.cx));
    area_->verticalScrollBar()->setRange(0, std::max(0, range.cy));
    area_->horizontalScrollBar()->setPageStep(area_->viewport()->width());
    area_->verticalScrollBar()->setPageStep(area_->viewport()->height());
  }

 private:
  ScrollWidget* area_;
};

// A top-level frame (the ending, battle windows run as frames): its client fills it.
class TopFrameWidget : public HostedWidget<QWidget, ForwardPaint | ForwardSize | ForwardMove | ForwardClose> {
 public:
  explicit TopFrameWidget(WindowHost& host) : HostedWidget(host, nullptr, Qt::Window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    for (QObject* child : children())
      if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(rect());
    HostedWidget::resizeEvent(event);
  }
};

class TopFrameHost : public WindowHost {
 public:
  explicit TopFrameHost(TWindow& owner) : WindowHost(owner, nullptr) {
    outer_ = new TopFrameWidget(*this);
    LoopControl::Tag(outer_, &owner);
  }
  bool UsesScreenPositions() const override { return true; }
};

// A popup (the ending): frameless, top-level, all of it client; the window manager's close request
// (Alt+F4) arrives as the system close command.
class PopupWidget
    : public HostedWidget<QWidget, ForwardPaint | ForwardSize | ForwardPointer | ForwardMove | ForwardClose> {
 public:
  PopupWidget(WindowHost& host, bool topmost)
      : HostedWidget(host, nullptr,
                     Qt::Window | Qt::FramelessWindowHint | (topmost ? Qt::WindowStaysOnTopHint : Qt::Widget)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }
};

class PopupHost : public WindowHost {
 public:
  PopupHost(TWindow& owner, bool topmost) : WindowHost(owner, nullptr) {
    outer_ = new PopupWidget(*this, topmost);
    LoopControl::Tag(outer_, &owner);
  }
  bool UsesScreenPositions() const override { return true; }
};

// A palette: a frameless child of the main frame's client area with a tiny caption bar that we
// draw and drag, and mostly a close box. A palette opened from a window of its own (a dialog) is a
// frameless tool window over that window instead, since the frame's children lie below it; the
// window manager's close request reaches it as the system close command.
class PaletteWidget final : public HostedWidget<QWidget, ForwardMove | ForwardClose> {
 public:
  PaletteWidget(WindowHost& host, QWidget* parent, bool window, bool caption, bool closeBox, bool keepsCovered)
      : HostedWidget(host, parent, window || !parent ? Qt::Tool | Qt::FramelessWindowHint : Qt::Widget),
        caption_(caption),
        closeBox_(caption && closeBox),
        keepsCovered_(keepsCovered && !window && parent) {
    // A palette that keeps what it covers is not opaque to the toolkit, nor are its windows, so
    // what changes under it is painted under it first and its paint takes those pixels.
    setAttribute(Qt::WA_OpaquePaintEvent, !keepsCovered_);
  }
  bool KeepsCovered() const { return keepsCovered_; }
  bool OffScreen() const { return offScreen_; }
  // A palette that keeps what it covers stays where it is when it is taken off the screen, drawing
  // nothing and letting the pointer through, and gives back the pixels it covered; shown again, it
  // draws itself straight onto the screen. Either way the windows under it paint nothing afresh.
  void TakeOff() {
    offScreen_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (covered_.GiveBack(*this))
      AskForPaintAsHidingWould();
    else
      update();
  }
  void PutBack() {
    offScreen_ = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    raise();
    // What lies under the palette is what it keeps, so this paint takes nothing.
    drawingOntoScreen_ = true;
    const bool drawn = CoveredPixels::DrawOnto(*this, [this](QWidget& part, QPainter* painter, const QRegion& region) {
      return DrawPartOnto(part, painter, region);
    });
    drawingOntoScreen_ = false;
    if (drawn)
      AskForPaintAsHidingWould();
    else
      update();
  }
  int CaptionHeight() const { return caption_ ? TFloatingFrame::TinyCaptionHeight : 0; }
  QRect ClientRect() const {
    const int b = TFloatingFrame::BorderWidth;
    return QRect(b, b + CaptionHeight(), width() - 2 * b, height() - 2 * b - CaptionHeight());
  }

 protected:
  void showEvent(QShowEvent* event) override {
    if (keepsCovered_)
      for (QWidget* inside : findChildren<QWidget*>()) inside->setAttribute(Qt::WA_OpaquePaintEvent, false);
    HostedWidget::showEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    if (keepsCovered_ && !drawingOntoScreen_) {
      QPoint offset;
      QPaintDevice* device = redirected(&offset);
      covered_.Take(*this, device, offset, event->region());
    }
    if (offScreen_) return;
    QPainter p(this);
    Draw(p, event->region());
  }
  // Draws the palette itself, or a plain window inside it, with a painter on its pixels of the
  // screen, as its paint would. Asked with no painter, false for what only the toolkit's paint
  // draws: a caption's text, or a window with widgets of its own inside.
  bool DrawPartOnto(QWidget& part, QPainter* p, const QRegion& region) {
    if (&part == this) {
      if (caption_) return false;
      if (p) Draw(*p, region);
      return true;
    }
    if (typeid(part) != typeid(ClientWidget) || !part.findChildren<QWidget*>().isEmpty()) return false;
    if (p) static_cast<ClientWidget&>(part).PaintWith(*p, region);
    return true;
  }
  void Draw(QPainter& p, const QRegion& region) {
    // What shows of the frame around the client is a ring of thin strips, each copied from the
    // kept picture of the edge. Under a client the toolkit paints over, the ring alone is drawn.
    const QImage& edge = Edge();
    PainterAccess access(p, region);
    if (keepsCovered_) {
      const QRect client = ClientRect();
      for (const QRect& strip : {QRect(0, 0, width(), client.top()), QRect(0, client.bottom() + 1, width(), height() - client.bottom() - 1),
                                 QRect(0, client.top(), client.left(), client.height()),
                                 QRect(client.right() + 1, client.top(), width() - client.right() - 1, client.height())})
        if (!strip.isEmpty()) access.DrawOpaque(edge, strip.topLeft(), strip);
    } else {
      access.DrawOpaque(edge, QPoint(0, 0), edge.rect());
    }
    if (!caption_) return;
    const int b = TFloatingFrame::BorderWidth;
    const QRect bar(b, b, width() - 2 * b, CaptionHeight());
    p.fillRect(bar, QColor(0, 0, 128));
    QFont font = p.font();
    font.setPixelSize(CaptionHeight() - 1);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(2, 0, closeBox_ ? -CaptionHeight() : 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               windowTitle());
    if (!closeBox_) return;
    const QRect box = CloseBox();
    p.fillRect(box, QColor(192, 192, 192));
    p.setPen(Qt::black);
    p.drawLine(box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2));
    p.drawLine(box.topRight() + QPoint(-2, 2), box.bottomLeft() + QPoint(2, -2));
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    if (caption_ && event->button() == Qt::LeftButton && p.y() < TFloatingFrame::BorderWidth + CaptionHeight()) {
      if (closeBox_ && CloseBox().contains(p)) {
        closing_ = true;
      } else {
        dragOffset_ = p;
        dragging_ = true;
      }
      raise();
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_) return;
    QPoint target = mapToParent(event->position().toPoint()) - dragOffset_;
    if (parentWidget() && !isWindow()) {
      target.setX(std::clamp(target.x(), 0, std::max(0, parentWidget()->width() - width())));
      target.setY(std::clamp(target.y(), 0, std::max(0, parentWidget()->height() - height())));
    }
    move(target);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    dragging_ = false;
    if (closing_ && CloseBox().contains(event->position().toPoint())) {
      host_.CloseRequested(IDCANCEL);
    }
    closing_ = false;
  }
  void resizeEvent(QResizeEvent*) override {
    for (QObject* child : children())
      if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(ClientRect());
    host_.Resized(ClientRect().size());
  }

 private:
  // Hiding or showing the palette had the toolkit ask for a paint, which the loop takes as waiting
  // work: the same request, finding nothing to paint, keeps the loop's passes as they were.
  void AskForPaintAsHidingWould() {
    QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
  }

  // The picture of the raised edge at the palette's size, drawn when the size changes.
  const QImage& Edge() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (edge_.size() != pixels || edge_.devicePixelRatio() != ratio) {
      edge_ = QImage(pixels, QImage::Format_RGB32);
      edge_.setDevicePixelRatio(ratio);
      QPainter p(&edge_);
      DrawEdge(p);
    }
    return edge_;
  }
  // The raised edge: light along the top and left, dark along the right and bottom over the corners
  // they share. One-pixel rectangles show as the lines would, for far less than lines.
  void DrawEdge(QPainter& p) const {
    p.fillRect(rect(), QColor(192, 192, 192));
    const QColor light(255, 255, 255);
    const QColor dark(64, 64, 64);
    p.fillRect(0, 0, width(), 1, light);
    p.fillRect(0, 0, 1, height(), light);
    p.fillRect(width() - 1, 0, 1, height(), dark);
    p.fillRect(0, height() - 1, width(), 1, dark);
  }
  QRect CloseBox() const {
    const int b = TFloatingFrame::BorderWidth;
    const int h = CaptionHeight();
    return QRect(width() - b - h, b, h, h);
  }
  bool caption_;
  bool closeBox_;
  bool keepsCovered_;
  bool offScreen_ = false;
  bool drawingOntoScreen_ = false;
  CoveredPixels covered_;
  QImage edge_;
  bool dragging_ = false;
  bool closing_ = false;
  QPoint dragOffset_;
};

// The top-level window the palette's opener lies in, null when it has none on the screen.
QWidget* OpenerWindow(const TWindow& palette) {
  const TWindow* opener = palette.Parent();
  return opener && opener->Host() ? opener->Host()->Outer()->window() : nullptr;
}

class PaletteHost : public WindowHost {
 public:
  PaletteHost(TWindow& owner, bool caption, bool closeBox, bool keepsCovered) : WindowHost(owner, nullptr) {
    QWidget* layer = PaletteLayer();
    QWidget* opener = OpenerWindow(owner);
    const bool overOpener = opener && (!layer || opener != layer->window());
    widget_ = new PaletteWidget(*this, overOpener ? opener : layer, overOpener, caption, closeBox, keepsCovered);
    outer_ = widget_;
    LoopControl::Tag(outer_, &owner);
  }
  TSize FrameExtra() const override {
    const int b = TFloatingFrame::BorderWidth;
    return {2 * b, 2 * b + widget_->CaptionHeight()};
  }
  QWidget* ChildArea() const override { return widget_; }
  bool UsesScreenPositions() const override { return true; }
  // A palette that keeps what it covers is taken off the screen where it lies once it has been
  // shown; until then, and for every other palette, the widget is hidden and shown.
  void SetShown(bool shown) override {
    if (widget_->OffScreen() && shown) {
      widget_->PutBack();
    } else if (!shown && widget_->KeepsCovered() && widget_->isVisible()) {
      if (!widget_->OffScreen()) widget_->TakeOff();
    } else {
      WindowHost::SetShown(shown);
    }
  }
  bool Shown() const override { return widget_->isVisible() && !widget_->OffScreen(); }
  bool KeptOffScreen() const override { return widget_->OffScreen(); }
  void SetTitle(const QString& title) override {
    widget_->setWindowTitle(title);
    widget_->update();
  }

 private:
  PaletteWidget* widget_;
};

}  // namespace

WindowHost* MakeChildHost(TWindow& owner, QWidget* parentArea, bool hScroll, bool vScroll) {
  if (hScroll || vScroll) return new ScrollHost(owner, parentArea, hScroll, vScroll);
  return new ChildHost(owner, parentArea);
}

WindowHost* MakeTopFrameHost(TWindow& owner) { return new TopFrameHost(owner); }

WindowHost* MakePopupHost(TWindow& owner, bool topmost) { return new PopupHost(owner, topmost); }

WindowHost* MakePaletteHost(TWindow& owner, bool caption, bool closeBox, bool keepsCovered) {
  return new PaletteHost(owner, caption, closeBox, keepsCovered);
}

// Every paint asks, so each widget up the chain is matched by its exact type: a failing cast to
// the palette would search the whole of that widget's class tree.
bool LiesInPaletteOffScreen(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (typeid(*w) == typeid(PaletteWidget)) return static_cast<const PaletteWidget*>(w)->OffScreen();
  return false;
}

namespace {

// The main frame's window, null before it exists.
QWidget* MainFrameWindow() {
  TApplication* app = TApplication::Current();
  TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  return main && main->Host() ? main->Host()->Outer()->window() : nullptr;
}

}  // namespace

void KeepAboveOwner(QWidget* outer, const TWindow& window) {
  // A window with a parent widget (a palette over a dialog) has its parent's window as its own.
  if (!outer->isWindow() || outer->parentWidget()) return;
  const TWindow* owner = window.Parent();
  while (owner && !owner->Host()) owner = owner->Parent();
  // A window without an owner (a box that disables nothing) is kept over the main frame: else the
  // window manager would let a click on the frame bury it.
  QWidget* ownerWindow = owner ? owner->Host()->Outer()->window() : MainFrameWindow();
  if (!ownerWindow || ownerWindow == outer) return;
  outer->winId();  // the native windows, which the window manager is told about
  ownerWindow->winId();
  outer->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

// Where a frame's client goes: inside the palette's border, or filling a top-level frame. Frames
// that lay their client out themselves (the main window, MDI children) give an empty rectangle.
QRect ClientAreaOf(QWidget* outer) {
  if (auto* palette = dynamic_cast<PaletteWidget*>(outer)) return palette->ClientRect();
  if (dynamic_cast<TopFrameWidget*>(outer)) return outer->rect();
  return QRect();
}
