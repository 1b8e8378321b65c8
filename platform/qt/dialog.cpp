#include "platform/dialog.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/qt/hosted_widget.h"
#include "platform/qt/loop_control.h"
#include "platform/qt/painter_access.h"
#include "platform/qt/window_host.h"
#include "platform/sjis_text.h"

namespace {

// Dialog units follow the dialog's own font: x by a quarter of its average character width, y by
// an eighth of its height.
struct DialogUnits {
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    cx = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) /
         2;
    cy = metrics.height();
  }
  QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
  int X(int units) const { return units * cx / 4; }
  int Y(int units) const { return units * cy / 8; }
  int cx;
  int cy;
};

// A tab control: a row of tabs over a panel that the dialog's other controls sit on.
class TabControl : public QWidget {
 public:
  explicit TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::NoFocus);
  }
  QTabBar* Bar() const { return bar_; }
  int AddTab(const QString& caption) {
    const QSignalBlocker quiet(bar_);
    const int index = bar_->addTab(caption);
    PlaceBar();
    update();
    return index;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame panel;
    panel.initFrom(this);
    const int top = bar_->count() > 0 ? bar_->height() - style()->pixelMetric(QStyle::PM_TabBarBaseOverlap) : 0;
    panel.rect = QRect(0, top, width(), height() - top);
    panel.shape = QTabBar::RoundedNorth;
    panel.tabBarSize = bar_->size();
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, panel);
  }
  void resizeEvent(QResizeEvent*) override { PlaceBar(); }

 private:
  void PlaceBar() {
    const QSize hint = bar_->sizeHint();
    bar_->setGeometry(0, 0, std::min(hint.width(), width()), hint.height());
  }
  QTabBar* bar_;
};

// A top-level dialog draws its own frame: a thin raised border and, when the template gives it one,
// a caption bar that carries the title, drags the dialog and, only with a system menu, a close box.
// No window manager's frame, then, whose minimise, maximise and close boxes a window manager may
// draw whatever the window asks.
class DialogWidget : public HostedWidget<QWidget, ForwardPaint> {
 public:
  DialogWidget(WindowHost& host, TDialog& dialog, const DialogTemplate& tmpl, QWidget* childOf)
      : HostedWidget(host, childOf, childOf ? Qt::Widget : Qt::Dialog | Qt::FramelessWindowHint),
        dialog_(dialog),
        border_(childOf ? 0 : BorderWidth),
        caption_(!childOf && tmpl.captionBar ? CaptionHeight : 0),
        closeBox_(caption_ > 0 && tmpl.systemMenu) {
    const QFont font = QtDialogFont(tmpl.fontFace, tmpl.fontPoints);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.X(tmpl.cx) + 2 * border_, units.Y(tmpl.cy) + 2 * border_ + caption_);
    std::vector<QWidget*> order;
    for (const DialogControl& c : tmpl.controls) order.push_back(AddControl(c, units));
    // The first control of the template lies on top, so buttons placed over a tab panel stay clickable.
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->raise();
  }

  QWidget* Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
  }
  // Where the close box lies, empty without one.
  QRect CloseBox() const {
    if (!closeBox_) return QRect();
    const int size = caption_ - 4;
    return QRect(width() - border_ - 2 - size - 1, border_ + 2, size + 1, size);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      LoopControl::Guard([&] { dialog_.EvCommand(IDCANCEL); });
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  // The window manager's close (Alt+F4) is the dialog's Cancel, as Escape is, whether or not the
  // dialog draws a close box.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    LoopControl::Guard([&] { dialog_.EvSysCommand(SC_CLOSE); });
  }
  // The window system has already laid the face colour under every paint, so each paint is an erase.
  void paintEvent(QPaintEvent* event) override {
    host_.RequestErase();
    HostedWidget::paintEvent(event);
    if (border_ > 0) PaintBorder();
    if (caption_ > 0) PaintCaption();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ActivationChange) update();
    QWidget::changeEvent(event);
  }
  // A press on the caption drags the dialog, the window manager moving it where it can (it follows
  // the pointer itself, so only for a press of the real button); a click on the close box is the
  // system close command.
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || at.y() >= border_ + caption_) return;
    if (CloseBox().contains(at)) {
      closing_ = true;
    } else if (!event->spontaneous() || !windowHandle() || !windowHandle()->startSystemMove()) {
      dragFrom_ = at;
      dragging_ = true;
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragging_) move(event->globalPosition().toPoint() - dragFrom_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    dragging_ = false;
    if (std::exchange(closing_, false) && CloseBox().contains(event->position().toPoint()))
      LoopControl::Guard([&] { dialog_.EvSysCommand(SC_CLOSE); });
  }

 private:
  static constexpr int BorderWidth = 2;
  static constexpr int CaptionHeight = 18;

  // Light on the top and left, dark on the bottom and right, two pixels deep.
  void PaintBorder() {
    QPainter p(this);
    const QColor light[BorderWidth] = {QColor(223, 223, 223), QColor(255, 255, 255)};
    const QColor dark[BorderWidth] = {QColor(0, 0, 0), QColor(128, 128, 128)};
    for (int i = 0; i < BorderWidth; ++i) {
      const int right = width() - 1 - i;
      const int bottom = height() - 1 - i;
      p.setPen(light[i]);
      p.drawLine(i, i, right - 1, i);
      p.drawLine(i, i, i, bottom - 1);
      p.setPen(dark[i]);
      p.drawLine(right, i, right, bottom);
      p.drawLine(i, bottom, right, bottom);
    }
  }

  // The caption bar, dark blue while the dialog is active and grey while it is not, its title on
  // the left and cut with an ellipsis where it would reach the close box.
  void PaintCaption() {
    QPainter p(this);
    const QRect bar(border_, border_, width() - 2 * border_, caption_ - 1);
    p.fillRect(bar, isActiveWindow() ? QColor(0, 0, 128) : QColor(128, 128, 128));
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(isActiveWindow() ? QColor(255, 255, 255) : QColor(192, 192, 192));
    const QRect text = bar.adjusted(3, 0, closeBox_ ? -(CloseBox().width() + 4) : -3, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(windowTitle(), Qt::ElideRight, text.width()));
    if (!closeBox_) return;
    const QRect box = CloseBox();
    p.fillRect(box, QColor(192, 192, 192));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(QColor(0, 0, 0));
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
    const QRect cross = box.adjusted(4, 3, -4, -3);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
  }

  QWidget* AddControl(const DialogControl& c, const DialogUnits& units) {
    QWidget* widget = nullptr;
    const QString text = QtText(c.text ? c.text : "");
    switch (c.kind) {
      case DialogControl::Kind::Button:
      case DialogControl::Kind::DefaultButton: {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        if (c.kind == DialogControl::Kind::DefaultButton) button->setDefault(true);
        const int id = c.id;
        QObject::connect(button, &QPushButton::clicked,
                         [this, id] { LoopControl::Guard([&] { dialog_.EvCommand(id); }); });
        widget = button;
        break;
      }
      case DialogControl::Kind::Static:
      case DialogControl::Kind::CenteredStatic: {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setAlignment((c.kind == DialogControl::Kind::CenteredStatic ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        widget = label;
        break;
      }
      case DialogControl::Kind::Tab: {
        auto* tabs = new TabControl(this);
        const int id = c.id;
        QObject::connect(tabs->Bar(), &QTabBar::currentChanged,
                         [this, id] { LoopControl::Guard([&] { dialog_.EvTabChange(id); }); });
        widget = tabs;
        break;
      }
      case DialogControl::Kind::InformationIcon: {
        auto* label = new QLabel(this);
        const int size = units.X(c.cx);
        label->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
        widget = label;
        break;
      }
    }
    // A static whose height the template leaves open takes one line.
    widget->setGeometry(units.Rect(c.x, c.y, c.cx, c.cy > 0 ? c.cy : 8).translated(border_, border_ + caption_));
    widget->setVisible(c.visible);
    if (c.id >= 0) controls_[c.id] = widget;
    return widget;
  }

  TDialog& dialog_;
  const int border_;
  const int caption_;
  const bool closeBox_;
  bool closing_ = false;
  bool dragging_ = false;
  QPoint dragFrom_;
  std::map<int, QWidget*> controls_;
};

class DialogHost : public WindowHost {
 public:
  // childOf: the frame area a client dialog fills, null for a top-level dialog.
  DialogHost(TDialog& dialog, const DialogTemplate& tmpl, QWidget* childOf) : WindowHost(dialog, nullptr) {
    widget_ = new DialogWidget(*this, dialog, tmpl, childOf);
    outer_ = widget_;
    LoopControl::Tag(outer_, &dialog);
  }
  DialogWidget* Widget() const { return widget_; }
  bool UsesScreenPositions() const override { return !widget_ || widget_->isWindow(); }

 private:
  QPointer<DialogWidget> widget_;
};

QWidget* ControlOf(const TDialog& dialog, int id) {
  auto* host = static_cast<DialogHost*>(dialog.Host());
  return host ? host->Widget()->Control(id) : nullptr;
}

QTabBar* TabBarOf(const TDialog& dialog, int id) {
  auto* tabs = dynamic_cast<TabControl*>(ControlOf(dialog, id));
  return tabs ? tabs->Bar() : nullptr;
}

// Places a top-level dialog as its template asks: centred on the main frame's client area, on the
// screen or on the mouse pointer, then moved inside the screen as far as it fits.
void Place(QWidget* widget, DialogPlace place) {
  QWidget* layer = PaletteLayer();
  const QScreen* screen = layer && layer->isVisible() ? layer->screen() : QGuiApplication::primaryScreen();
  const QRect desktop = screen ? screen->availableGeometry() : QRect();
  QPoint centre = desktop.center();
  if (place == DialogPlace::OverFrame && layer && layer->isVisible()) {
    centre = QRect(layer->mapToGlobal(QPoint(0, 0)), layer->size()).center();
  } else if (place == DialogPlace::Pointer) {
    centre = QCursor::pos();
  }
  // The window moves by its frame's corner; the frame's size is known once the window exists.
  widget->winId();
  const QSize size = widget->frameGeometry().size();
  QPoint topLeft = centre - QPoint(size.width() / 2, size.height() / 2);
  if (place != DialogPlace::OverFrame && !desktop.isEmpty()) {
    topLeft.setX(std::max(desktop.left(), std::min(topLeft.x(), desktop.right() + 1 - size.width())));
    topLeft.setY(std::max(desktop.top(), std::min(topLeft.y(), desktop.bottom() + 1 - size.height())));
  }
  widget->move(topLeft);
}

}  // namespace

TDialog::TDialog(TWindow* parent, int resourceId) : TDialog(parent, DialogResource(resourceId), resourceId) {}

TDialog::TDialog(TWindow* parent, const DialogTemplate& dialog, int resourceId)
    : TWindow(parent, dialog.caption), resourceId_(resourceId), template_(dialog) {
  SetCallerOwned();
}

bool TDialog::IsTopLevelKind() const {
  const auto* frame = dynamic_cast<const TFrameWindow*>(Parent());
  return !frame || frame->GetClientWindow() != this;
}

WindowHost* TDialog::MakeHost() {
  if (!IsTopLevelKind() && Parent()->Host()) return new DialogHost(*this, template_, Parent()->Host()->ChildArea());
  auto* host = new DialogHost(*this, template_, nullptr);
  Place(host->Outer(), template_.place);
  return host;
}

TFont TDialog::Font() const {
  return TFont(template_.fontFace, DialogFontPixels(template_.fontFace, template_.fontPoints), false);
}

TSize DialogClientSize(const DialogTemplate& dialog) {
  const DialogUnits units(QtDialogFont(dialog.fontFace, dialog.fontPoints));
  return {units.X(dialog.cx), units.Y(dialog.cy)};
}

void TDialog::SetControlText(int id, const char* sjisText) {
  // Texts set before the window exists become part of its template.
  for (DialogControl& c : template_.controls)
    if (c.id == id) {
      texts_[id] = sjisText ? sjisText : "";
      c.text = texts_[id].c_str();
    }
  QWidget* control = ControlOf(*this, id);
  if (auto* button = qobject_cast<QPushButton*>(control)) button->setText(QtText(sjisText));
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(QtText(sjisText));
}

std::string TDialog::ControlText(int id) const {
  QWidget* control = ControlOf(*this, id);
  if (auto* button = qobject_cast<QPushButton*>(control)) return Utf8ToSjis(button->text().toStdString());
  if (auto* label = qobject_cast<QLabel*>(control)) return Utf8ToSjis(label->text().toStdString());
  return {};
}

void TDialog::EnableControl(int id, bool enabled) {
  if (QWidget* control = ControlOf(*this, id)) control->setEnabled(enabled);
}

bool TDialog::IsControlEnabled(int id) const {
  QWidget* control = ControlOf(*this, id);
  return control && control->isEnabled();
}

void TDialog::ShowControl(int id, bool visible) {
  if (QWidget* control = ControlOf(*this, id)) control->setVisible(visible);
}

bool TDialog::IsControlVisible(int id) const {
  QWidget* control = ControlOf(*this, id);
  return control && !control->isHidden();
}

void TDialog::PressButton(int id) {
  auto* button = qobject_cast<QPushButton*>(ControlOf(*this, id));
  if (button && !button->isHidden()) LoopControl::Click(button, button->rect().center());
}

int TDialog::AddTab(int id, const char* sjisCaption) {
  auto* tabs = dynamic_cast<TabControl*>(ControlOf(*this, id));
  return tabs ? tabs->AddTab(QtText(sjisCaption ? sjisCaption : "")) : -1;
}

int TDialog::TabCount(int id) const {
  QTabBar* bar = TabBarOf(*this, id);
  return bar ? bar->count() : 0;
}

std::string TDialog::TabCaption(int id, int index) const {
  QTabBar* bar = TabBarOf(*this, id);
  return bar ? Utf8ToSjis(bar->tabText(index).toStdString()) : std::string();
}

int TDialog::TabSelection(int id) const {
  QTabBar* bar = TabBarOf(*this, id);
  return bar ? bar->currentIndex() : -1;
}

void TDialog::ClickTab(int id, int index) {
  QWidget* control = ControlOf(*this, id);
  QTabBar* bar = TabBarOf(*this, id);
  if (!bar || control->isHidden() || index < 0 || index >= bar->count()) return;
  LoopControl::Click(bar, bar->tabRect(index).center());
}

void TDialog::EvTabChange(int) {}

bool TDialog::EvCommand(int id) {
  if (id == IDOK || id == IDCANCEL) {
    CloseWindow(id);
    return true;
  }
  return false;
}

bool TDialog::EvSysCommand(int command) {
  if ((command & 0xFFF0) != SC_CLOSE) return false;
  EvCommand(IDCANCEL);
  return true;
}

// ---- message boxes ----

namespace {

class MessageBoxDialog : public TDialog {
 public:
  MessageBoxDialog(TWindow* owner, const DialogTemplate& tmpl, std::string text, int escapeResult)
      : TDialog(owner, tmpl), text_(std::move(text)), escape_(escapeResult) {}
  std::string HookText() const override { return text_; }
  bool EvCommand(int id) override {
    CloseWindow(id == IDCANCEL ? escape_ : id);
    return true;
  }

 private:
  std::string text_;
  int escape_;
};

// Lines of the text, for sizing the box.
int CountLines(const std::string& text, int maxBytes, int* widest) {
  int lines = 0;
  *widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const int bytes = static_cast<int>(end - start);
    lines += std::max(1, (bytes + maxBytes - 1) / maxBytes);
    *widest = std::max(*widest, std::min(bytes, maxBytes));
    start = end + 1;
  }
  return lines;
}

}  // namespace

namespace {

struct ButtonSpec {
  int id;
  const char* text;
};

// The buttons of a box, and what Esc answers: Cancel where there is one, otherwise OK (No on a
// Yes/No box).
std::vector<ButtonSpec> ButtonsFor(unsigned flags, int* escape) {
  switch (flags & 0xF) {
    case MB_OKCANCEL: *escape = IDCANCEL; return {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}};
    case MB_YESNOCANCEL:
      *escape = IDCANCEL;
      return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}, {IDCANCEL, "キャンセル"}};
    case MB_YESNO: *escape = IDNO; return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}};
    default: *escape = IDOK; return {{IDOK, "OK"}};
  }
}

}  // namespace

int MessageBox(TWindow* owner, const char* sjisText, const char* sjisCaption, unsigned flags) {
  int escape = IDOK;
  const std::vector<ButtonSpec> buttons = ButtonsFor(flags, &escape);
  const std::string text = sjisText ? sjisText : "";
  const bool icon = flags & MB_ICONINFORMATION;
  int widest = 0;
  const int lines = CountLines(text, 60, &widest);
  // Dialog units: about four across per byte of text, eight down per line.
  const int iconWidth = icon ? 28 : 0;
  const int buttonWidth = 50;
  const int buttonsWidth = static_cast<int>(buttons.size()) * (buttonWidth + 6);
  const int width = std::max(iconWidth + widest * 4 + 16, buttonsWidth + 12);
  const int textHeight = std::max(lines * 9, icon ? 20 : 9);
  DialogTemplate tmpl{sjisCaption ? sjisCaption : "", "ＭＳ Ｐゴシック", 9, width, textHeight + 38, true, true, {}};
  if (icon) tmpl.controls.push_back({DialogControl::Kind::InformationIcon, 9000, "", 6, 8, 16, 16});
  tmpl.controls.push_back(
      {DialogControl::Kind::Static, 9001, text.c_str(), 8 + iconWidth, 10, widest * 4 + 8, lines * 9});
  int x = (width - buttonsWidth) / 2 + 3;
  for (const ButtonSpec& b : buttons) {
    tmpl.controls.push_back(
        {b.id == buttons.front().id ? DialogControl::Kind::DefaultButton : DialogControl::Kind::Button, b.id, b.text, x,
         textHeight + 18, buttonWidth, 14});
    x += buttonWidth + 6;
  }
  MessageBoxDialog box(owner, tmpl, text, escape);
  return box.Execute();
}

void PostMessageBox(const char* sjisText, const char* sjisCaption, unsigned flags) {
  LoopControl::PostFromAnyThread([text = std::string(sjisText ? sjisText : ""),
                                  caption = std::string(sjisCaption ? sjisCaption : ""),
                                  flags] { MessageBox(nullptr, text.c_str(), caption.c_str(), flags); });
}
