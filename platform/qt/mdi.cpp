#include "platform/mdi.h"

#include <QAction>
#include <QChildEvent>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>

#include "platform/application.h"
#include "platform/qt/hosted_widget.h"
#include "platform/qt/loop_control.h"
#include "platform/qt/painter_access.h"
#include "platform/qt/window_host.h"
#include "platform/resources.h"

namespace {

// The MDI client's background is whatever its window paints (the game tiles its wallpaper).
class MdiAreaWidget : public HostedWidget<QMdiArea, ForwardPaint | ForwardSize> {
 public:
  explicit MdiAreaWidget(WindowHost& host) : HostedWidget(host) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QMdiArea::resizeEvent(event);
    host_.RequestErase();
    HostedWidget::resizeEvent(event);
  }
};

class MdiClientHost : public WindowHost {
 public:
  explicit MdiClientHost(TWindow& owner) : WindowHost(owner, nullptr) {
    area_ = new MdiAreaWidget(*this);
    outer_ = area_;
    LoopControl::Tag(outer_, &owner);
  }
  QMdiArea* Area() const { return area_; }
  QWidget* Surface() const override { return area_->viewport(); }

 private:
  MdiAreaWidget* area_;
};

// The style draws a child's close box whenever the child has a system menu: this one leaves it out,
// and takes a press on its place for one on the caption, when the child's flags take it away.
class CaptionButtonsStyle : public QProxyStyle {
 public:
  static bool CloseBoxTakenAway(const QStyleOptionComplex* option) {
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    return bar && (bar->titleBarFlags & Qt::CustomizeWindowHint) && !(bar->titleBarFlags & Qt::WindowCloseButtonHint);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (control != CC_TitleBar || !CloseBoxTakenAway(option))
      return QProxyStyle::drawComplexControl(control, option, painter, widget);
    QStyleOptionTitleBar withoutClose(*qstyleoption_cast<const QStyleOptionTitleBar*>(option));
    withoutClose.subControls &= ~SC_TitleBarCloseButton;
    withoutClose.activeSubControls &= ~SC_TitleBarCloseButton;
    QProxyStyle::drawComplexControl(control, &withoutClose, painter, widget);
  }
  SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                   const QWidget* widget) const override {
    const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, point, widget);
    return hit == SC_TitleBarCloseButton && CloseBoxTakenAway(option) ? SC_TitleBarLabel : hit;
  }
};

class MdiSubWidget : public HostedWidget<QMdiSubWindow, ForwardMove | ForwardClose> {
 public:
  explicit MdiSubWidget(WindowHost& host) : HostedWidget(host) {
    auto* style = new CaptionButtonsStyle;
    style->setParent(this);
    setStyle(style);
    // The window fills its background itself, within the picture it copies, so the toolkit does
    // not fill it first under every paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // The style draws the caption and the border once over the background; later paints copy that
  // picture until anything but a paint reaches the window (a resize, a new title, activation, the
  // mouse over a button). A picture that opens and closes over the caption would otherwise have it
  // drawn afresh each time. A widget cannot be rendered from inside its own paint, so a paint
  // without a picture draws as the style does and asks for the picture to be taken once control is
  // back in the loop.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Paint) frame_ = QImage();
    return QMdiSubWindow::event(event);
  }
  void paintEvent(QPaintEvent* event) override {
    if (drawingFrame_ || frame_.isNull()) {
      QPainter(this).fillRect(rect(), palette().brush(backgroundRole()));
      QMdiSubWindow::paintEvent(event);
      if (!drawingFrame_) AskForFrame();
      return;
    }
    QPainter painter(this);
    PainterAccess(painter, event->region()).DrawOpaque(frame_, QPoint(0, 0), frame_.rect());
  }
  void AskForFrame() {
    if (frameAsked_) return;
    frameAsked_ = true;
    QMetaObject::invokeMethod(
        this, [this] { TakeFrame(); }, Qt::QueuedConnection);
  }
  void TakeFrame() {
    frameAsked_ = false;
    const qreal ratio = devicePixelRatioF();
    QImage frame(size() * ratio, QImage::Format_RGB32);
    frame.setDevicePixelRatio(ratio);
    drawingFrame_ = true;
    render(&frame, QPoint(), QRegion(rect()), QWidget::RenderFlags());
    drawingFrame_ = false;
    frame_ = frame;  // after the render, since the events it sends drop any picture
  }

 private:
  QImage frame_;
  bool frameAsked_ = false;
  bool drawingFrame_ = false;
};

// Holds an MDI child's client and keeps it filling the child.
class FillWidget : public QWidget {
 protected:
  void resizeEvent(QResizeEvent*) override { FillChildren(); }
  void childEvent(QChildEvent* event) override {
    QWidget::childEvent(event);
    if (event->added()) FillChildren();
  }

 private:
  void FillChildren() {
    for (QObject* child : children())
      if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(rect());
  }
};

class MdiChildHost : public WindowHost {
 public:
  MdiChildHost(TWindow& owner, QMdiArea* area) : WindowHost(owner, nullptr) {
    sub_ = new MdiSubWidget(*this);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    outer_ = sub_;
    LoopControl::Tag(outer_, &owner);
    // Until the game gives its icon the caption shows none rather than the toolkit's.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    sub_->setWindowIcon(QIcon(blank));
    holder_ = new FillWidget;
    sub_->setWidget(holder_);
    area->addSubWindow(sub_);
  }
  QWidget* ChildArea() const override { return holder_; }
  QMdiSubWindow* Sub() const { return sub_; }
  void SetClientSize(const TSize& size) override {
    holder_->setMinimumSize(size.cx, size.cy);
    sub_->adjustSize();
    holder_->setMinimumSize(0, 0);
  }
  TSize FrameExtra() const override { return {sub_->width() - holder_->width(), sub_->height() - holder_->height()}; }

 private:
  MdiSubWidget* sub_;
  QWidget* holder_;
};

// The main frame's close request closes it with 0.
class MainFrameWidget : public HostedWidget<QMainWindow, ForwardClose, 0> {
 public:
  explicit MainFrameWidget(WindowHost& host) : HostedWidget(host) {}
};

class MainFrameHost : public WindowHost {
 public:
  MainFrameHost(TDecoratedMDIFrame& frame) : WindowHost(frame, nullptr), frame_(frame) {
    window_ = new MainFrameWidget(*this);
    outer_ = window_;
    LoopControl::Tag(outer_, &frame);
    BuildMenu(window_->menuBar(), MenuResource(frame.MenuId()));
  }
  QMainWindow* Window() const { return window_; }
  QWidget* ChildArea() const override { return window_; }
  bool UsesScreenPositions() const override { return true; }

 private:
  void BuildMenu(QWidget* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      switch (item.kind) {
        case MenuItem::Kind::Separator:
          if (auto* m = qobject_cast<QMenu*>(menu)) m->addSeparator();
          break;
        case MenuItem::Kind::Popup: {
          auto* popup = new QMenu(QtText(item.text), menu);
          BuildMenu(popup, item.items);
          QObject::connect(popup, &QMenu::aboutToShow, [this, popup] { RefreshItems(popup); });
          if (auto* bar = qobject_cast<QMenuBar*>(menu))
            bar->addMenu(popup);
          else
            static_cast<QMenu*>(menu)->addMenu(popup);
          break;
        }
        case MenuItem::Kind::Command: {
          auto* action = new QAction(QtText(item.text), menu);
          action->setData(item.id);
          const int id = item.id;
          QObject::connect(action, &QAction::triggered,
                           [this, id] { LoopControl::Guard([&] { frame_.DispatchCommand(id); }); });
          menu->addAction(action);
          break;
        }
      }
    }
  }

  // A menu about to open asks each item's enabler for its state and check mark.
  void RefreshItems(QMenu* menu) {
    LoopControl::Guard([&] {
      TApplication* app = TApplication::Current();
      if (app) app->ProcessAppMsg({TAppMessage::Kind::InitMenu});
      for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu()) continue;
        const TCommandEnabler enabler = frame_.QueryCommand(action->data().toInt());
        action->setEnabled(enabler.enabled);
        // Only an item whose enabler gives it a check mark shows one; the others show no box.
        action->setCheckable(enabler.checkable);
        action->setChecked(enabler.checked);
      }
    });
  }

  TDecoratedMDIFrame& frame_;
  QMainWindow* window_;
};

}  // namespace

TMDIClient::TMDIClient() : TWindow(nullptr) {}

WindowHost* TMDIClient::MakeHost() {
  auto* host = new MdiClientHost(*this);
  if (Parent() && Parent()->Host())
    if (auto* window = qobject_cast<QMainWindow*>(Parent()->Host()->Outer())) window->setCentralWidget(host->Area());
  return host;
}

void TMDIClient::CloseWindow(int retVal) {
  if (Parent()) Parent()->CloseWindow(retVal);
}

TMDIChild::TMDIChild(TMDIClient& parent, const char* title, TWindow* client) : TFrameWindow(&parent, title, client) {}

WindowHost* TMDIChild::MakeHost() {
  auto* clientHost = static_cast<MdiClientHost*>(Parent()->Host());
  return new MdiChildHost(*this, clientHost->Area());
}

TSize TMDIChild::WindowSizeFor(const TSize& clientSize) const {
  const TSize extra = Host() ? Host()->FrameExtra() : TSize{};
  return {clientSize.cx + extra.cx, clientSize.cy + extra.cy};
}

void TMDIChild::DisableCloseItem() {
  auto* host = static_cast<MdiChildHost*>(Host());
  if (!host) return;
  QMenu* menu = host->Sub()->systemMenu();
  if (!menu) return;
  for (QAction* action : menu->actions())
    if (action->shortcut() == QKeySequence(QKeySequence::Close) || action->text().contains(QStringLiteral("Close")))
      action->setEnabled(false);
  // The caption keeps its system menu and minimise button; the close box goes.
  host->Sub()->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint);
  host->Sub()->show();
}

void TMDIChild::SetMaxTrackSize(const TSize& size) {
  if (auto* host = static_cast<MdiChildHost*>(Host())) host->Sub()->setMaximumSize(size.cx, size.cy);
}

TDecoratedMDIFrame::TDecoratedMDIFrame(const char* title, int menuResourceId, TMDIClient& client)
    : TFrameWindow(nullptr, title, &client), client_(client), menuId_(menuResourceId) {}

WindowHost* TDecoratedMDIFrame::MakeHost() { return new MainFrameHost(*this); }

void TDecoratedMDIFrame::DispatchCommand(int id) {
  TApplication* app = TApplication::Current();
  TAppMessage message{TAppMessage::Kind::Command};
  message.id = id;
  if (app && app->ProcessAppMsg(message)) return;
  if (client_.EvCommand(id)) return;
  if (TWindow::EvCommand(id)) return;
  if (app) app->EvCommand(id);
}

TCommandEnabler TDecoratedMDIFrame::QueryCommand(int id) {
  TCommandEnabler enabler(id);
  client_.EvCommandEnable(enabler);
  if (!enabler.handled)
    if (TApplication* app = TApplication::Current()) app->EvCommandEnable(enabler);
  return enabler;
}

bool TDecoratedMDIFrame::CanClose() { return client_.CanClose(); }

void TDecoratedMDIFrame::CloseWindow(int) {
  TApplication* app = TApplication::Current();
  if (app ? !app->CanClose() : !CanClose()) return;
  Destroy();
  if (app) app->MainWindowDestroyed();
}
