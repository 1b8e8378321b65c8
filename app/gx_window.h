#pragma once
// The national map window: the client of the map child. It remembers the last click of each button
// in map coordinates and passes clicks on to whatever the current command wants.

#include <cstdint>
#include <memory>

#include "platform/window.h"

class MainDib;

// What a click on the national map does: a command sets the mode it needs for each button.
namespace MapClickMode {
constexpr int None = -1;
constexpr int SelectProvince = 5;  // left button: focus a province
constexpr int MoveCorps = 32;      // left button: 領内移動 brings a reachable province's castles up
constexpr int ProvinceInfo = 8;     // both buttons: 国情報 picks a province (left) or ends (right)
constexpr int OwnProvincesView = 10;     // right button: ends the 自国領 view
constexpr int AlliedProvincesView = 20;  // right button: ends the 同盟国 view
constexpr int VassalProvincesView = 30;  // right button: ends the 従属国 (主家) view
constexpr int GunProvincesView = 40;     // right button: ends the 鉄炮国 view
}  // namespace MapClickMode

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
