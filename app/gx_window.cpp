#include "app/gx_window.h"

#include <algorithm>

#include "app/gx_mdi_client.h"
#include "gfx/main_dib.h"

TGxWindow::TGxWindow(TWindow* parent) : TWindow(parent), mainDib(std::make_unique<MainDib>(this, MapWidth, MapHeight)) {
  Attr().hScroll = true;
  Attr().vScroll = true;
}

TGxWindow::~TGxWindow() = default;

void TGxWindow::Paint(TDC& dc, bool, const TRect& rect) { mainDib->PaintRect(dc, rect); }

// The map covers the whole client: nothing is erased.
bool TGxWindow::EvEraseBkgnd(TDC&) { return true; }

// The scroll range is what the client does not show of the map.
void TGxWindow::EvSize(const TSize& clientSize) {
  SetScrollRange({std::max(0, MapWidth - clientSize.cx), std::max(0, MapHeight - clientSize.cy)});
}

// The point is kept for whoever polls it (the start-house choice); the current mode says who else
// hears of it.
void TGxWindow::EvLButtonUp(unsigned, const TPoint& point) {
  const TPoint scroll = ScrollPosition();
  leftPoint = {point.x + scroll.x, point.y + scroll.y};
  TGxMDIClient* game = FindGameObject(this);
  if (!game) return;
  if (leftMode == MapClickMode::SelectProvince) game->SelectProvince(leftPoint.x, leftPoint.y);
  if (leftMode == MapClickMode::MoveCorps) game->MoveCorpsSwitchProvince(leftPoint);
  if (leftMode == MapClickMode::ProvinceInfo) game->ProvinceInfoPick(leftPoint.x, leftPoint.y);
}

void TGxWindow::EvRButtonUp(unsigned, const TPoint& point) {
  const TPoint scroll = ScrollPosition();
  rightPoint = {point.x + scroll.x, point.y + scroll.y};
  TGxMDIClient* game = FindGameObject(this);
  if (!game) return;
  switch (rightMode) {
    case MapClickMode::ProvinceInfo: game->ProvinceInfoCancel(); break;
    case MapClickMode::OwnProvincesView: game->CancelOwnProvincesView(); break;
    case MapClickMode::AlliedProvincesView: game->CancelAlliedProvincesView(); break;
    case MapClickMode::VassalProvincesView: game->CancelVassalProvincesView(); break;
    case MapClickMode::GunProvincesView: game->CancelGunProvincesView(); break;
    default: break;
  }
}

int TGxWindow::ProvinceAt(const TPoint& mapPoint) const { return mainDib->ProvinceAt(mapPoint.x, mapPoint.y); }
