#include "platform/dialog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <cstring>
#include <map>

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

class DialogWidget : public QWidget {
 public:
  DialogWidget(TDialog& dialog, const DialogTemplate& tmpl)
      : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             (tmpl.systemMenu ? Qt::WindowCloseButtonHint : Qt::WindowType(0))),
        dialog_(dialog) {
    if (!tmpl.captionBar) setWindowFlag(Qt::FramelessWindowHint);
    const QFont font = QtDialogFont(tmpl.fontFace, tmpl.fontPoints);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.X(tmpl.cx), units.Y(tmpl.cy));
    for (const DialogControl& c : tmpl.controls) AddControl(c, units);
  }

  QWidget* Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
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
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    LoopControl::Guard([&] { dialog_.EvSysCommand(SC_CLOSE); });
  }

 private:
  void AddControl(const DialogControl& c, const DialogUnits& units) {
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
      case DialogControl::Kind::Tab: widget = new QWidget(this); break;
      case DialogControl::Kind::InformationIcon: {
        auto* label = new QLabel(this);
        const int size = units.X(c.cx);
        label->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
        widget = label;
        break;
      }
    }
    // A static whose height the template leaves open takes one line.
    widget->setGeometry(units.Rect(c.x, c.y, c.cx, c.cy > 0 ? c.cy : 8));
    widget->setVisible(c.visible);
    if (c.id >= 0) controls_[c.id] = widget;
  }

  TDialog& dialog_;
  std::map<int, QWidget*> controls_;
};

class DialogHost : public WindowHost {
 public:
  DialogHost(TDialog& dialog, const DialogTemplate& tmpl) : WindowHost(dialog, nullptr) {
    widget_ = new DialogWidget(dialog, tmpl);
    outer_ = widget_;
    LoopControl::Tag(outer_, &dialog);
  }
  DialogWidget* Widget() const { return widget_; }
  bool UsesScreenPositions() const override { return true; }

 private:
  DialogWidget* widget_;
};

QWidget* ControlOf(const TDialog& dialog, int id) {
  auto* host = static_cast<DialogHost*>(dialog.Host());
  return host ? host->Widget()->Control(id) : nullptr;
}

// Centres a top-level window on the main frame's client area, or on the screen when there is none.
void Centre(QWidget* widget) {
  QWidget* layer = PaletteLayer();
  QRect area;
  if (layer && layer->isVisible()) {
    area = QRect(layer->mapToGlobal(QPoint(0, 0)), layer->size());
  } else if (widget->screen()) {
    area = widget->screen()->availableGeometry();
  }
  widget->move(area.center() - QPoint(widget->width() / 2, widget->height() / 2));
}

}  // namespace

TDialog::TDialog(TWindow* parent, int resourceId) : TDialog(parent, DialogResource(resourceId), resourceId) {}

TDialog::TDialog(TWindow* parent, const DialogTemplate& dialog, int resourceId)
    : TWindow(parent, dialog.caption), resourceId_(resourceId), template_(dialog) {
  SetCallerOwned();
}

WindowHost* TDialog::MakeHost() {
  auto* host = new DialogHost(*this, template_);
  Centre(host->Outer());
  return host;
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
  if (!button || !button->isEnabled() || button->isHidden()) return;
  EvCommand(id);
}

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
