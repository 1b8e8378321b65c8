#pragma once
// The castle information palette "城情報" that a castle click on the province map opens: the castle's
// picture, owner, level, terrain, town, provisions, soldiers and guns, and one button per garrison
// corps. A corps button runs the corps information palette "軍団情報" modally: the corps' four
// generals, their ratings and the corps totals. A click on the picture shows the castle's profile,
// one on a general's line the general's profile. Both colour their background by the castle's
// relation to the player.

#include <cstdint>

#include "platform/dib.h"
#include "platform/geometry.h"
#include "platform/window.h"
#include "ui/palette_frame.h"

class TButton;

class SiroDataClient : public TWindow {
 public:
  static constexpr int FirstCorpsButton = 100;
  static constexpr int CorpsButtons = 3;
  static constexpr int LineBytes = 160;

  SiroDataClient();
  // Fills the palette; called before the window is created.
  void SetCastle(uint16_t castle);
  // A text of LineBytes or more, or a line past the four, is ignored.
  void SetLine(int line, const char* text);
  // The caption and enable state of a corps button; ignored as SetLine ignores.
  void SetCorpsLine(int slot, const char* text, bool enabled);
  TButton& CorpsButton(int slot) const { return *corpsButtons[slot]; }

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  bool EvCommand(int id) override;

  uint16_t castle = 0;
  TDib castlePictures;
  int picture = 0;
  TButton* corpsButtons[CorpsButtons];
  struct CorpsLine {
    bool enabled = true;
    char text[LineBytes] = "";
  } corpsLines[CorpsButtons];
  char lines[4][LineBytes] = {};

 private:
  void ShowCorps(int slot);
};

class SiroDataPalette : public PaletteFrame {
 public:
  // Builds a SiroDataClient when no client is given.
  SiroDataPalette(TWindow* parent, const char* title, SiroDataClient* client = nullptr);
  SiroDataClient& Client() const { return *static_cast<SiroDataClient*>(GetClientWindow()); }
};

class GunDataClient : public TWindow {
 public:
  static constexpr int LineCount = 6;
  static constexpr int LineBytes = 160;

  GunDataClient() : TWindow(nullptr) {}
  void SetCorps(uint16_t castle, uint16_t corps);
  // colourType 5 cyan, 6 yellow, any other white; a text of LineBytes or more, or a line past the
  // six, is ignored.
  void SetLine(int line, const char* text, int colourType);

  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;

  char lines[LineCount][LineBytes] = {};
  TColor colours[LineCount] = {TColor::White(), TColor::White(), TColor::White(),
                               TColor::White(), TColor::White(), TColor::White()};
  uint16_t members[4] = {};
};

// Runs modally below the castle palette; it keeps no open flag and no place.
class GunDataPalette : public TFloatingFrame {
 public:
  // Builds a GunDataClient when no client is given.
  GunDataPalette(TWindow* parent, const char* title, GunDataClient* client = nullptr);
  GunDataClient& Client() const { return *static_cast<GunDataClient*>(GetClientWindow()); }
};
