#pragma once
// The province map palette "国内地図": the focused province's map with an icon at every castle. A
// click on an icon opens that castle's information palette; while a list is open, the castle of
// its highlighted line is framed in white. The province information view "国情報(諜報)" is the same
// map with a strip of the province's figures below it.

#include <cstdint>
#include <memory>

#include "gfx/map_dib.h"
#include "model/click_modes.h"
#include "platform/window.h"
#include "ui/palette_frame.h"

class SiroDataPalette;

class SenClient : public TWindow {
 public:
  static constexpr int MapSize = 352;
  static constexpr int InfoStripHeight = 60;
  static constexpr int InfoLineBytes = 40;
  // The information view's statistics strip, below the map.
  static constexpr TRect InfoStripRect() { return TRect(0, MapSize, MapSize, MapSize + InfoStripHeight); }

  SenClient();
  ~SenClient() override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;

  void SetMarkMode(int32_t mode) { markMode = mode; }
  // Frames the castle of a visible list line (-1: none) in the list mark modes.
  void MarkRow(int line);
  // The focused province's map and icons drawn afresh.
  void ReloadMap();
  // The icons only, for commands that change the castles' marks.
  void RedrawCastles();
  // After every command: the map afresh, and the castle information shown last shown again.
  void Refresh();
  // The castle's information palette, in place of the one this map opened before.
  void OpenCastleInfo(int32_t castle);
  // A castle clicked while a castle is being picked: the open list takes it.
  void ForwardCastleToList(int32_t castle);
  // A castle clicked while a list of generals, castles or corps is open: the list scrolls to its
  // first entry standing there, or stays where it was when none does or while one of its hooks
  // runs.
  void ScrollGeneralListTo(int32_t castle);
  void ScrollCastleListTo(int32_t castle);
  void ScrollCorpsListTo(int32_t castle);

  std::unique_ptr<MapDib> mapDib;
  SiroDataPalette* castlePalette = nullptr;  // the castle palette this map opened last
  int32_t markMode = MarkMode::CastleInfo;
  int32_t markerX = -1;
  int32_t markerY = -1;
  int32_t lastCastle = -1;                // the castle under the last release, -1 for none
  char infoLines[3][InfoLineBytes] = {};  // the information view's figures

 private:
  // The information view's strip below the map: its three lines on the palettes' pattern.
  void PaintInfoStrip(TDC& dc);
  void ClearMarker();
  TRect MarkerSquare() const;
  // Scrolls the open list to the first entry whose id stands at the castle in a list mark mode.
  void ScrollListTo(int32_t mode, int32_t castle);
};

class SenPalette : public PaletteFrame {
 public:
  explicit SenPalette(TWindow* parent);
  SenClient& Client() const { return *static_cast<SenClient*>(GetClientWindow()); }
};

// The province information view of 国情報: the focused province's map, its castles opening their
// information, and the province's figures in the strip below.
class InfoSenPalette : public PaletteFrame {
 public:
  InfoSenPalette(TWindow* parent, const char* title);
  SenClient& Client() const { return *static_cast<SenClient*>(GetClientWindow()); }
};

// The information view's three lines for the focused province, as the acting house sees it; the
// province's owner and its ProvinceRecord.controlPct are brought up to date first.
void FormatProvinceInfo(SenClient& client);
