#pragma once
// The national map window: the client of the map child. It remembers the last click of each button
// in map coordinates and passes clicks on to whatever the current command wants.

#include <cstdint>
#include <memory>

#include "model/click_modes.h"
#include "platform/window.h"

class MainDib;

class TGxWindow : public TWindow {
 public:
  static constexpr int MapWidth = 640;
  static constexpr int MapHeight = 288;

  // Builds the map surface from the province pieces; throws when a piece cannot be read.
  explicit TGxWindow(TWindow* parent);
  ~TGxWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  void EvSize(const TSize& clientSize) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvRButtonUp(unsigned modKeys, const TPoint& point) override;
  // The province (0-67) under a point of the map, -1 on the sea.
  int ProvinceAt(const TPoint& mapPoint) const;
  MainDib& Surface() const { return *mainDib; }

  TPoint leftPoint{-1, -1};
  TPoint rightPoint{-1, -1};
  int leftMode = MapClickMode::None;
  int rightMode = MapClickMode::None;

 private:
  std::unique_ptr<MainDib> mainDib;
};
