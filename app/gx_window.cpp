#include "app/gx_window.h"

#include <algorithm>

TGxWindow::TGxWindow(TWindow* parent) : TWindow(parent) {
  Attr().hScroll = true;
  Attr().vScroll = true;
}

void TGxWindow::Paint(TDC&, bool, const TRect&) {}

// The map covers the whole client: nothing is erased.
bool TGxWindow::EvEraseBkgnd(TDC&) { return true; }

// The scroll range is what the client does not show of the map.
void TGxWindow::EvSize(const TSize& clientSize) {
  SetScrollRange({std::max(0, MapWidth - clientSize.cx), std::max(0, MapHeight - clientSize.cy)});
}

void TGxWindow::EvLButtonUp(unsigned, const TPoint& point) {
  const TPoint scroll = ScrollPosition();
  leftPoint = {point.x + scroll.x, point.y + scroll.y};
}

void TGxWindow::EvRButtonUp(unsigned, const TPoint& point) {
  const TPoint scroll = ScrollPosition();
  rightPoint = {point.x + scroll.x, point.y + scroll.y};
}

int TGxWindow::ProvinceAt(const TPoint&) const { return -1; }

void TGxWindow::DrawProvince(uint8_t, uint8_t) {}
