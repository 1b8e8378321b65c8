#include "platform/button.h"

#include <QPushButton>

#include "platform/dc.h"
#include "platform/qt/loop_control.h"
#include "platform/qt/painter_access.h"
#include "platform/qt/window_host.h"

class ButtonHost : public WindowHost {
 public:
  ButtonHost(TButton& owner, QWidget* parentArea) : WindowHost(owner, nullptr) {
    button_ = new QPushButton(parentArea);
    button_->setAutoDefault(false);
    button_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button_, &QPushButton::clicked, [&owner] { LoopControl::Guard([&] { owner.Clicked(); }); });
    outer_ = button_;
    LoopControl::Tag(outer_, &owner);
  }
  void SetTitle(const QString& title) override { button_->setText(title); }
  QPushButton* Button() const { return button_; }

 private:
  QPushButton* button_;
};

namespace {

QPushButton* PushButtonOf(const TButton& button) {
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
  if (font_) host->Button()->setFont(QtFontOf(*font_));
  host->Button()->setEnabled(enabled_);
  return host;
}

void TButton::SetFont(const TFont& font) {
  font_ = &font;
  if (QPushButton* button = PushButtonOf(*this)) button->setFont(QtFontOf(font));
}

void TButton::EnableWindow(bool enabled) {
  enabled_ = enabled;
  if (QPushButton* button = PushButtonOf(*this)) button->setEnabled(enabled);
}

void TButton::Click() {
  QPushButton* button = PushButtonOf(*this);
  if (!button || button->isHidden() || LoopControl::IsDisabled(*TopWindow())) return;
  button->click();  // a disabled button sends nothing
}

void TButton::Clicked() {
  if (Parent()) Parent()->EvCommand(id_);
}
