#pragma once
// The house report "大名情報" of the 大名情報 command: three lines of one house's figures and three
// buttons that colour the national map by the house's own, allied and bound provinces.

#include <cstdint>

#include "platform/window.h"
#include "ui/palette_frame.h"

class TButton;

class DaimInfoClient : public TWindow {
 public:
  static constexpr int LineBytes = 160;
  static constexpr int OwnButtonId = 100, AllyButtonId = 101, VassalButtonId = 102;
  static constexpr TSize Size{624, 88};

  DaimInfoClient();
  // Lines 0-2 are drawn; line 3 is the title the message line shows before the map's view. A line
  // past 3 or a text of LineBytes or more changes nothing.
  void SetLine(int line, const char* text);
  // Whether the shown house has an overlord: the third button then shows the overlord's share.
  void SetHasMaster(bool master) { hasMaster = master; }

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  bool EvCommand(int id) override;

  TButton* ownButton;
  TButton* allyButton;
  TButton* vassalButton;
  char lines[4][LineBytes] = {};
  uint8_t created = 0;
  uint8_t hasMaster = 0;

 private:
  // The map coloured by the castles of one relation, and the message line naming the view.
  void ShowView(uint8_t kind, const char* view);
};

class DaimInfoPalette : public PaletteFrame {
 public:
  // Builds a DaimInfoClient when no client is given.
  DaimInfoPalette(TWindow* parent, const char* title, DaimInfoClient* client = nullptr);
  DaimInfoClient& Client() const { return *static_cast<DaimInfoClient*>(GetClientWindow()); }
};
