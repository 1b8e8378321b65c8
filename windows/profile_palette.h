#pragma once
// The profile palette "プロフィール": the title and seven lines of text of one castle or general.

#include <cstdint>

#include "platform/window.h"
#include "ui/palette_frame.h"

class InfoTextClient : public TWindow {
 public:
  InfoTextClient() : TWindow(nullptr) {}
  // kind: ProfileKind; index: the castle or general, 0xFFFF for none.
  void LoadProfile(int kind, uint16_t index);
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;

  char title[65] = "";
  char lines[7][53] = {};
  // What the palette shows: the kind and the castle or general (0xFFFF for none).
  int shownKind = 0;
  uint16_t shownIndex = 0xFFFF;
};

class InfoTextPalette : public PaletteFrame {
 public:
  explicit InfoTextPalette(TWindow* parent);
  InfoTextClient& Client() const { return *static_cast<InfoTextClient*>(GetClientWindow()); }
};
