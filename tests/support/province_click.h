#pragma once
// Clicks a province of the national map at a given moment, as the player picking it would: the
// release lands on the first point of the map that lies on the province's land.

#include <gtest/gtest.h>

#include "app/gx_window.h"

class ProvinceClick : public TWindow {
 public:
  ProvinceClick(TGxWindow& map, int province, unsigned atMs) : TWindow(nullptr), map_(map), province_(province) {
    SetTimer(3, atMs);
  }
  void EvTimer(unsigned) override {
    KillTimer(3);
    for (int y = 0; y < TGxWindow::MapHeight; y += 2)
      for (int x = 0; x < TGxWindow::MapWidth; x += 2)
        if (map_.ProvinceAt({x, y}) == province_) return map_.EvLButtonUp(0, {x, y});
    ADD_FAILURE() << "province " << province_ << " has no land on the map";
  }

 private:
  TGxWindow& map_;
  int province_;
};
