#pragma once
// The national map window: the client of the map child. It remembers the last click of each button
// in map coordinates and passes clicks on to whatever the current command wants.

#include <cstdint>

#include "platform/window.h"

class TGxWindow : public TWindow {
 public:
  static constexpr int MapWidth = 640;
  static constexpr int MapHeight = 288;

  explicit TGxWindow(TWindow* parent);
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  void EvSize(const TSize& clientSize) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvRButtonUp(unsigned modKeys, const TPoint& point) override;
  // The province (0-67) under a point of the map, -1 on the sea. The map shows no provinces until
  // its picture surface is built, so every point is sea for now.
  virtual int ProvinceAt(const TPoint& mapPoint) const;
  // Draws a province's piece for a colour code and repaints it; nothing until the surface exists.
  virtual void DrawProvince(uint8_t province, uint8_t code);

  TPoint leftPoint{-1, -1};
  TPoint rightPoint{-1, -1};
  int leftMode = -1;
  int rightMode = -1;
};
