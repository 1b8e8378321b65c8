/*
 * Connects a TScrollBar to a QScrollBar. When the bar sits in a parent that has a host, the bar's
 * actions become scroll codes passed to Request. Request moves the kept position, shows it on the
 * bar and tells the parent through EvVScroll or EvHScroll. The range, steps and position live in
 * TScrollBar's own fields, so they can be set before the widget exists; MakeHost copies them onto
 * the bar once it is made, and ShowPosition copies them again after every change.
 */
#include "platform/scroll_bar.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/qt/loop_control.h"
#include "platform/qt/window_host.h"

// A host whose outer widget is the QScrollBar itself, made inside the parent's child area rather
// than as a window of its own.
class ScrollBarHost : public WindowHost {
 public:
  ScrollBarHost(TScrollBar& owner, QWidget* parentArea) : WindowHost(owner, nullptr) {
    bar_ = new QScrollBar(owner.IsVertical() ? Qt::Vertical : Qt::Horizontal, parentArea);
    bar_->setFocusPolicy(Qt::NoFocus);
    // The slider has already moved when the action arrives; the bar takes over from there, and
    // whatever position the handler leaves is the one the slider keeps.
    QObject::connect(bar_, &QAbstractSlider::actionTriggered, [this, &owner](int action) {
      // The thumb is read before the handler runs, because Request's ShowPosition can move the
      // slider again.
      const int thumb = bar_->sliderPosition();
      LoopControl::Guard([&] {
        switch (action) {
          case QAbstractSlider::SliderSingleStepSub: owner.Request(SB_LINEUP); break;
          case QAbstractSlider::SliderSingleStepAdd: owner.Request(SB_LINEDOWN); break;
          case QAbstractSlider::SliderPageStepSub: owner.Request(SB_PAGEUP); break;
          case QAbstractSlider::SliderPageStepAdd: owner.Request(SB_PAGEDOWN); break;
          case QAbstractSlider::SliderToMinimum: owner.Request(SB_TOP); break;
          case QAbstractSlider::SliderToMaximum: owner.Request(SB_BOTTOM); break;
          case QAbstractSlider::SliderMove: owner.Request(SB_THUMBTRACK, thumb); break;
          default: break;
        }
      });
    });
    QObject::connect(bar_, &QAbstractSlider::sliderReleased, [this, &owner] {
      const int thumb = bar_->sliderPosition();
      LoopControl::Guard([&] { owner.Request(SB_THUMBPOSITION, thumb); });
    });
    outer_ = bar_;
    LoopControl::Tag(outer_, &owner);
  }
  QScrollBar* Bar() const { return bar_; }

 private:
  QScrollBar* bar_;
};

// The bar has no widget until its host is made; only the rectangle is kept for then.
TScrollBar::TScrollBar(TWindow* parent, int id, const TRect& rect, bool vertical)
    : TWindow(parent), id_(id), vertical_(vertical) {
  Attr().rect = rect;
}

namespace {

// Null both before Create and when the bar fell back to a plain window host, where the cast fails.
QScrollBar* QtBarOf(const TScrollBar& bar) {
  auto* host = dynamic_cast<ScrollBarHost*>(bar.Host());
  return host ? host->Bar() : nullptr;
}

}  // namespace

// The fields are copied onto the bar here, since setters called before Create only stored them.
WindowHost* TScrollBar::MakeHost() {
  // A bar made without a window to sit in stands alone, as any child window would.
  if (!Parent() || !Parent()->Host()) return TWindow::MakeHost();
  auto* host = new ScrollBarHost(*this, Parent()->Host()->ChildArea());
  host->Bar()->setRange(min_, max_);
  host->Bar()->setSingleStep(line_);
  host->Bar()->setPageStep(page_);
  host->Bar()->setValue(position_);
  return host;
}

void TScrollBar::SetRange(int minValue, int maxValue) {
  min_ = minValue;
  // An inverted range collapses to one value: SetRange(10, 5) keeps 10..10, and the position is
  // clamped to 10.
  max_ = std::max(minValue, maxValue);
  position_ = std::clamp(position_, min_, max_);
  ShowPosition();
}

void TScrollBar::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  ShowPosition();
}

void TScrollBar::SetLineMagnitude(int step) {
  line_ = step;
  ShowPosition();
}

void TScrollBar::SetPageMagnitude(int step) {
  page_ = step;
  ShowPosition();
}

void TScrollBar::ShowPosition() {
  QScrollBar* bar = QtBarOf(*this);
  if (!bar) return;
  bar->setRange(min_, max_);
  bar->setSingleStep(line_);
  bar->setPageStep(page_);
  bar->setValue(position_);
}

void TScrollBar::Request(ScrollCode code, int thumbPos) {
  switch (code) {
    case SB_LINEUP: SetPosition(position_ - line_); break;
    case SB_LINEDOWN: SetPosition(position_ + line_); break;
    case SB_PAGEUP: SetPosition(position_ - page_); break;
    case SB_PAGEDOWN: SetPosition(position_ + page_); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetPosition(thumbPos); break;
    case SB_TOP: SetPosition(min_); break;
    case SB_BOTTOM: SetPosition(max_); break;
    case SB_ENDSCROLL: break;
  }
  // The parent is told for every code, SB_ENDSCROLL included, with the code and thumb it was given
  // rather than the clamped position.
  if (!Parent()) return;
  if (vertical_)
    Parent()->EvVScroll(code, thumbPos, *this);
  else
    Parent()->EvHScroll(code, thumbPos, *this);
}
