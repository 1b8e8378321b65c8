#pragma once
// The frame every always-open palette shares: a floating frame with a tiny caption that sets its
// open flag while it exists and keeps its place in its position slot, so it reopens where the
// player left it (also in the next game).

#include "platform/window.h"

class TDib;

class PaletteFrame : public TFloatingFrame {
 public:
  // defaultOffset: where the palette goes, from the game window's top-left (ui/palette_places.h),
  // until it is moved.
  PaletteFrame(TWindow* parent, const char* title, TWindow* client, TSize clientSize, int openFlag, int slot,
               TPoint defaultOffset);
  ~PaletteFrame() override;
  void EvMove(const TPoint& topLeft) override;

 private:
  int openFlag_;
  int slot_;
};

// The pattern brush of bitmap resource 1 that the information palettes paint their background with.
const TDib& PaletteBrush();
