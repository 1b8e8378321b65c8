/*
 * Carries TWindow's life over Qt widgets. Create picks a WindowHost kind in MakeHost, then lays
 * out and shows the window and its children. Destroy and CloseWindow tear hosts down, cancelling
 * modal runs through LoopControl, and Execute runs a window modally. Positions are given relative
 * to ScreenOrigin, the palette layer's corner on the screen, and are converted to and from Qt's
 * screen coordinates here. Frame windows reparent their client and place it in the area their host
 * gives.
 */
#include "platform/window.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/application.h"
#include "platform/dc.h"
#include "platform/qt/icon_resource.h"
#include "platform/qt/loop_control.h"
#include "platform/qt/painter_access.h"
#include "platform/qt/window_host.h"

// The window has no widget until Create; the parent list is filled at once so Create and the
// destructor can reach the children.
TWindow::TWindow(TWindow* parent, const char* title) : parent_(parent), title_(title ? title : "") {
  if (parent_) parent_->AddChild(this);
}

TWindow::~TWindow() {
  lifetime_.reset();  // guarded pointers read null from here on, also in the children's destructors
  // CloseWindow checks this flag, so a close reached during the teardown never hands the window to
  // LoopControl::Condemn.
  destroying_ = true;
  Destroy();
  // Children the window owns go with it; a caller-owned one only loses its parent. A child holding
  // a modal run (now ended) may still be in use by the run's caller: it goes once that has returned.
  const std::vector<TWindow*> children = children_;
  for (TWindow* child : children) {
    const int run = child->callerOwned_ ? 0 : LoopControl::OutermostRunInside(*child);
    if (child->callerOwned_ || run) {
      child->parent_ = nullptr;
      RemoveChild(child);
      if (run) LoopControl::CondemnAfterRun(child, run, false);
    } else {
      delete child;
    }
  }
  LoopControl::Forget(this);
  if (parent_) parent_->RemoveChild(this);
}

// Made on first request; the weak pointers handed out expire when the destructor resets it.
std::weak_ptr<const void> TWindow::Lifetime() {
  if (!lifetime_) lifetime_ = std::make_shared<char>();
  return lifetime_;
}

void TWindow::AddChild(TWindow* child) { children_.push_back(child); }

void TWindow::DetachFromParent() {
  if (parent_) parent_->RemoveChild(this);
  parent_ = nullptr;
}

void TWindow::RemoveChild(TWindow* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// A popup wins over everything else; a window whose parent has no host yet becomes a top-level
// frame.
WindowHost* TWindow::MakeHost() {
  if (attr_.popup) return MakePopupHost(*this, attr_.topmost);
  if (IsTopLevelKind() || !parent_ || !parent_->host_) return MakeTopFrameHost(*this);
  return MakeChildHost(*this, parent_->host_->ChildArea(), attr_.hScroll, attr_.vScroll);
}

// The order matters: children get hosts before PlaceChildren sets their geometry, and the window
// is shown only once it is laid out and set up. Top-level and caller-owned children are left to
// create themselves.
void TWindow::Create() {
  if (host_) return;
  host_.reset(MakeHost());
  QWidget* outer = host_->Outer();
  host_->SetTitle(QtText(title_.c_str()));
  if (const auto* frame = dynamic_cast<const TFrameWindow*>(this); frame && frame->IconId())
    outer->setWindowIcon(IconResource(frame->IconId()));
  if (!attr_.rect.IsEmpty()) MoveWindow(attr_.rect);
  if (clientSize_.cx > 0 || clientSize_.cy > 0) host_->SetClientSize(clientSize_);
  for (TWindow* child : std::vector<TWindow*>(children_))
    if (!child->host_ && !child->IsTopLevelKind() && !child->callerOwned_) child->Create();
  PlaceChildren();
  SetupWindow();
  KeepAboveOwner(outer, *this);
  if (attr_.visible) {
    outer->show();
    outer->raise();
  }
}

void TWindow::Destroy() {
  // A modal run inside the window could never be closed once the window is gone.
  LoopControl::CancelRunsInside(*this);
  // Runs are cancelled even for a window without a host, before this return.
  if (!host_) return;
  CleanupWindow();
  // Children lose their hosts before this window's own host, and with it its widget, goes.
  for (TWindow* child : std::vector<TWindow*>(children_)) child->Destroy();
  LoopControl::KillTimers(this);
  LoopControl::ReleaseCapture(this);
  host_.reset();
}

// Only children that have a host are asked; the first refusal stops the walk.
bool TWindow::CanClose() {
  for (TWindow* child : std::vector<TWindow*>(children_))
    if (child->host_ && !child->CanClose()) return false;
  return true;
}

void TWindow::CloseWindow(int retVal) {
  // A frame's client closes the frame instead, which destroys the client with it.
  if (auto* frame = dynamic_cast<TFrameWindow*>(parent_); frame && frame->GetClientWindow() == this) {
    frame->CloseWindow(retVal);
    return;
  }
  // A modal window is only marked ended with its result; it stays alive for Execute's caller to
  // read.
  if (modal_) {
    if (CanClose()) {
      LoopControl::CancelRunsInside(*this);
      modalEnded_ = true;
      modalResult_ = retVal;
    }
    return;
  }
  if (!CanClose()) return;
  // Modal runs inside the window end first, as cancelled; the window closes once they have returned.
  if (const int run = LoopControl::CancelRunsInside(*this)) {
    LoopControl::CondemnAfterRun(this, run, true);
    return;
  }
  Destroy();
  // Only a window owned by its parent is handed on to be condemned; a caller-owned one is left for
  // its caller to delete.
  if (!callerOwned_ && parent_ && !destroying_) LoopControl::Condemn(this);
}

int TWindow::Execute() {
  // Caller-owned, so a parent's destructor leaves it alive. The value returned is whatever
  // RunModal gives back.
  callerOwned_ = true;
  modal_ = true;
  modalEnded_ = false;
  modalResult_ = 0;
  if (!host_) Create();
  return LoopControl::RunModal(*this);
}

void TWindow::Paint(TDC&, bool, const TRect&) {}
bool TWindow::EvEraseBkgnd(TDC&) { return false; }

void TWindow::EraseBackground(TDC& dc) {
  TColor colour = bkgnd_;
  // The colour from SetBkgndColor wins. Without one, the surface's palette Window colour is used,
  // or bkgnd_ as it stands when there is no host.
  if (!hasBkgnd_ && host_) {
    const QColor face = host_->Surface()->palette().color(QPalette::Window);
    colour = TColor(face.red(), face.green(), face.blue());
  }
  dc.FillRect(GetClientRect(), colour);
}

void TWindow::EvLButtonDown(unsigned, const TPoint&) {}
void TWindow::EvLButtonUp(unsigned, const TPoint&) {}
void TWindow::EvRButtonDown(unsigned, const TPoint&) {}
void TWindow::EvRButtonUp(unsigned, const TPoint&) {}
void TWindow::EvMouseMove(unsigned, const TPoint&) {}
void TWindow::EvTimer(unsigned) {}
void TWindow::EvVScroll(int, int, TScrollBar&) {}
void TWindow::EvHScroll(int, int, TScrollBar&) {}
void TWindow::EvMciNotify(unsigned, uint32_t) {}
void TWindow::EvSize(const TSize&) {}
void TWindow::EvMove(const TPoint&) {}
bool TWindow::EvCommand(int) { return false; }
void TWindow::EvCommandEnable(TCommandEnabler&) {}
bool TWindow::EvSysCommand(int) { return false; }

void TWindow::SetTimer(unsigned timerId, unsigned ms) { LoopControl::SetTimer(this, timerId, ms); }
void TWindow::KillTimer(unsigned timerId) { LoopControl::KillTimer(this, timerId); }

void TWindow::Show(bool visible) {
  attr_.visible = visible;
  if (host_) host_->SetShown(visible);
}

bool TWindow::IsWindowVisible() const { return host_ && host_->Shown(); }

void TWindow::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

void TWindow::InvalidateRect(const TRect& rect, bool erase) {
  if (!host_) return;
  if (erase) host_->RequestErase();
  // The client of a palette that keeps what it covers, off the screen with its widgets in place,
  // is drawn whole when the palette is shown again.
  if (parent_ && parent_->host_ && parent_->host_->KeptOffScreen()) return;
  QWidget* surface = host_->Surface();
  surface->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
  // A hidden window never paints, so it keeps no list.
  if (!surface->isVisible()) return;
  // The list is capped: once 256 rectangles are kept, the next call replaces them all with the
  // whole client rectangle, and later calls add to that.
  constexpr std::size_t LongList = 256;
  if (invalid_.size() < LongList) {
    invalid_.push_back(rect);
  } else {
    invalid_.assign(1, GetClientRect());
  }
}

void TWindow::UpdateWindow() {
  if (host_) host_->Surface()->repaint();
}

void TWindow::MoveWindow(const TRect& rect) {
  // The rectangle is kept even without a host, so Create can apply it.
  attr_.rect = rect;
  if (!host_) return;
  QWidget* outer = host_->Outer();
  QPoint topLeft(rect.left, rect.top);
  // A child widget is placed in its parent's coordinates, so no screen origin is added.
  if (!outer->isWindow()) {
    outer->setGeometry(QRect(topLeft, QSize(rect.Width(), rect.Height())));
    return;
  }
  if (host_->UsesScreenPositions()) topLeft += ScreenOrigin();
  // A window's rectangle is its whole frame, title bar included, as the window manager draws it:
  // move() places the frame and resize() sizes what lies inside it.
  const QSize decoration = outer->frameGeometry().size() - outer->geometry().size();
  outer->resize(QSize(rect.Width(), rect.Height()) - decoration);
  outer->move(topLeft);
}

TRect TWindow::GetWindowRect() const {
  if (!host_) return attr_.rect;
  QWidget* outer = host_->Outer();
  if (outer->isWindow()) {
    // Returned relative to ScreenOrigin, the same origin MoveWindow adds back.
    const QRect frame = outer->frameGeometry().translated(-ScreenOrigin());
    return TRect(TPoint(frame.left(), frame.top()), TSize(frame.width(), frame.height()));
  }
  const QPoint global = outer->mapToGlobal(QPoint(0, 0)) - ScreenOrigin();
  return TRect(TPoint(global.x(), global.y()), TSize(outer->width(), outer->height()));
}

TRect TWindow::GetClientRect() const {
  // Before Create this is the size asked for through SetClientSize.
  if (!host_) return TRect(TPoint(), clientSize_);
  const QWidget* surface = host_->Surface();
  return TRect(0, 0, surface->width(), surface->height());
}

void TWindow::SetClientSize(const TSize& size) {
  clientSize_ = size;
  if (host_) host_->SetClientSize(size);
}

void TWindow::SetCaption(const char* sjisTitle) {
  title_ = sjisTitle ? sjisTitle : "";
  if (host_) host_->SetTitle(QtText(title_.c_str()));
}

void TWindow::SetBkgndColor(TColor color) {
  bkgnd_ = color;
  hasBkgnd_ = true;
}

void TWindow::SetScrollRange(const TSize& range) {
  if (host_) host_->SetScrollRange(range);
}

TPoint TWindow::ScrollPosition() const { return host_ ? host_->ScrollPosition() : TPoint(); }

void TWindow::SetCapture() { LoopControl::SetCapture(this); }
void TWindow::ReleaseCapture() { LoopControl::ReleaseCapture(this); }

bool TWindow::GrabToPng(const std::string& hostPath) {
  if (!host_) return false;
  return host_->Outer()->grab().save(QString::fromStdString(hostPath), "PNG");
}

TRect DesktopWindowRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a 640x480 desktop is assumed.
  const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 640, 480);
  const QPoint origin = ScreenOrigin();
  return TRect(TPoint(desktop.left() - origin.x(), desktop.top() - origin.y()),
               TSize(desktop.width(), desktop.height()));
}

TPoint GetCursorPos() {
  const QPoint at = QCursor::pos() - ScreenOrigin();
  return TPoint(at.x(), at.y());
}

void SetCursorPos(const TPoint& point) { QCursor::setPos(ScreenOrigin() + QPoint(point.x, point.y)); }

bool GrabScreenToPng(const std::string& hostPath) {
  TApplication* app = TApplication::Current();
  TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  // Fails, returning false, unless the main frame exists and is shown.
  if (!main || !main->Host() || !main->Host()->Outer()->isVisible()) return false;
  QWidget* frame = main->Host()->Outer();
  const QRect area = frame->frameGeometry();
  QImage screen(area.size(), QImage::Format_RGB32);
  screen.fill(Qt::black);
  QPainter painter(&screen);
  painter.drawPixmap(frame->geometry().topLeft() - area.topLeft(), frame->grab());
  // Qt keeps no stacking order of its own: a window lies above the windows that opened it.
  std::vector<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != frame && w->isVisible() && LoopControl::WindowOf(w)) windows.push_back(w);
  const auto owners = [](QWidget* w) {
    // The owner count is how deep the window lies in the TWindow parent chain.
    int n = 0;
    for (TWindow* owner = LoopControl::WindowOf(w)->Parent(); owner; owner = owner->Parent()) ++n;
    return n;
  };
  // Stable, so windows of equal depth keep the order topLevelWidgets gave. A dialog owned by the
  // main frame (depth 1) is drawn before a box it opened (depth 2).
  std::stable_sort(windows.begin(), windows.end(), [&](QWidget* a, QWidget* b) { return owners(a) < owners(b); });
  for (QWidget* w : windows) painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
  painter.end();
  return screen.save(QString::fromStdString(hostPath), "PNG");
}

TWindow* TWindow::TopWindow() {
  TWindow* window = this;
  while (!window->IsTopLevelKind() && window->parent_) window = window->parent_;
  return window;
}

// ---- frames ----

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client)
    : TWindow(parent, title), client_(nullptr) {
  SetClientWindow(client);
}

void TFrameWindow::SetClientWindow(TWindow* client) {
  client_ = client;
  if (!client) return;
  // The frame now owns the client, so its destructor deletes it even if it was caller-owned
  // before.
  client->callerOwned_ = false;
  if (client->parent_ == this) return;
  if (client->parent_) client->parent_->RemoveChild(client);
  client->parent_ = this;
  AddChild(client);
}

void TFrameWindow::PlaceChildren() {
  if (!client_ || !client_->Host()) return;
  // A null area means the frame lays its client out itself, and nothing is moved.
  const QRect area = ClientAreaOf(Host()->Outer());
  if (!area.isNull()) client_->Host()->Outer()->setGeometry(area);
}

bool TFrameWindow::EvCommand(int id) { return client_ ? client_->EvCommand(id) : false; }

WindowHost* TFrameWindow::MakeHost() { return MakeTopFrameHost(*this); }

TFloatingFrame::TFloatingFrame(TWindow* parent, const char* title, TWindow* client, bool tinyCaption)
    : TFrameWindow(parent, title, client), caption_(tinyCaption) {}

TSize TFloatingFrame::WindowSizeFor(const TSize& clientSize) const {
  // The frame is the client plus a border on each side and, with a caption, TinyCaptionHeight more
  // in height.
  return {clientSize.cx + 2 * BorderWidth, clientSize.cy + 2 * BorderWidth + (caption_ ? TinyCaptionHeight : 0)};
}

WindowHost* TFloatingFrame::MakeHost() { return MakePaletteHost(*this, caption_, HasCloseBox(), keepsCovered_); }
