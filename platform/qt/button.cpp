/*
 * Makes TButton a Qt push button held by a ButtonHost inside the parent's child area. TButton
 * keeps its font, multi-line and enabled settings itself. Settings made before the host exists are
 * applied in MakeHost, and later ones go straight to the widget found through PushButtonOf. A
 * click runs through LoopControl::Guard into Clicked, which sends the button's id to the parent's
 * EvCommand.
 */
#include "platform/button.h"

#include <QEvent>
#include <QPushButton>
#include <QStyleOptionButton>

#include "platform/dc.h"
#include "platform/qt/loop_control.h"
#include "platform/qt/painter_access.h"
#include "platform/qt/window_host.h"

namespace {

// A push button whose caption, in the multi-line style, is broken into lines that fit the width of
// its face, between any two characters (a Japanese caption has no spaces to break at).
class WrappingPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  void SetCaption(const QString& caption) {
    caption_ = caption;
    Rewrap();
  }
  void SetMultiLine(bool on) {
    multiLine_ = on;
    Rewrap();
  }

 protected:
  // A new width changes where lines break.
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    Rewrap();
  }
  void changeEvent(QEvent* event) override {
    QPushButton::changeEvent(event);
    // New font metrics change where lines break.
    if (event->type() == QEvent::FontChange) Rewrap();
  }

 private:
  // Suppose the face is 100 wide and each character 30: three characters (90) fit, and a fourth
  // would make 120, so it starts a new line. Line is never empty when a character is added, so a
  // character wider than the face still sits alone on its line. Explicit newlines in the caption
  // are kept.
  void Rewrap() {
    if (!multiLine_) {
      setText(caption_);
      return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const int width = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    const QFontMetrics metrics(font());
    QString text, line;
    for (const QChar c : caption_) {
      if (c == u'\n') {
        text += line + u'\n';
        line.clear();
        continue;
      }
      if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
        text += line + u'\n';
        line.clear();
      }
      line += c;
    }
    setText(text + line);
  }

  QString caption_;
  bool multiLine_ = false;
};

}  // namespace

class ButtonHost : public WindowHost {
 public:
  ButtonHost(TButton& owner, QWidget* parentArea) : WindowHost(owner, nullptr) {
    button_ = new WrappingPushButton(parentArea);
    // The button never becomes a dialog's default and never takes keyboard focus.
    button_->setAutoDefault(false);
    button_->setFocusPolicy(Qt::NoFocus);
    // owner is captured by reference, so the widget relies on the TButton outliving it.
    QObject::connect(button_, &QPushButton::clicked, [&owner] { LoopControl::Guard([&] { owner.Clicked(); }); });
    outer_ = button_;
    LoopControl::Tag(outer_, &owner);
  }
  void SetTitle(const QString& title) override { button_->SetCaption(title); }
  WrappingPushButton* Button() const { return button_; }

 private:
  WrappingPushButton* button_;
};

namespace {

// Gives null when the host is not a ButtonHost, for example a standalone button or one not yet
// created.
WrappingPushButton* PushButtonOf(const TButton& button) {
  auto* host = dynamic_cast<ButtonHost*>(button.Host());
  return host ? host->Button() : nullptr;
}

}  // namespace

TButton::TButton(TWindow* parent, int id, const char* sjisCaption, const TRect& rect)
    : TWindow(parent, sjisCaption), id_(id) {
  Attr().rect = rect;
}

WindowHost* TButton::MakeHost() {
  // A button made without a window to sit in stands alone, as any child window would.
  if (!Parent() || !Parent()->Host()) return TWindow::MakeHost();
  auto* host = new ButtonHost(*this, Parent()->Host()->ChildArea());
  // Settings stored before creation reach the new widget here.
  if (font_) host->Button()->setFont(QtFontOf(*font_));
  host->Button()->SetMultiLine(multiLine_);
  host->Button()->setEnabled(enabled_);
  return host;
}

void TButton::SetFont(const TFont& font) {
  font_ = &font;
  if (WrappingPushButton* button = PushButtonOf(*this)) button->setFont(QtFontOf(font));
}

void TButton::SetMultiLine(bool on) {
  multiLine_ = on;
  if (WrappingPushButton* button = PushButtonOf(*this)) button->SetMultiLine(on);
}

void TButton::EnableWindow(bool enabled) {
  enabled_ = enabled;
  if (WrappingPushButton* button = PushButtonOf(*this)) button->setEnabled(enabled);
}

void TButton::Click() {
  WrappingPushButton* button = PushButtonOf(*this);
  // A hidden button is not clicked; the click lands at the centre of its widget.
  if (button && !button->isHidden()) LoopControl::Click(button, button->rect().center());
}

void TButton::Clicked() {
  // A button with no parent sends its id nowhere.
  if (Parent()) Parent()->EvCommand(id_);
}
