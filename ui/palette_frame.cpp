/*
 * Gives each palette a lasting place. The constructor sets its open flag and takes its position
 * from its slot, or works out a default. Every move writes the new top-left back to the slot, and
 * the destructor clears the flag.
 */
#include "ui/palette_frame.h"

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/bitmap_resources.h"

PaletteFrame::PaletteFrame(TWindow* parent, const char* title, TWindow* client, TSize clientSize, int openFlag,
                           int slot, TPoint defaultOffset)
    : TFloatingFrame(parent, title, client), openFlag_(openFlag), slot_(slot) {
  Ui.openFlags[openFlag_] = 1;
  SetClientSize(clientSize);
  PalettePos& pos = Ui.palettePos[slot_];
  if (pos.x == PalettePos::NeverPlaced) {
    // Every default place is laid out on the game's window, whichever window owns the palette.
    TWindow* game = FindGameObject(parent);
    const TRect area = game ? game->GetWindowRect() : parent ? parent->GetWindowRect() : TRect();
    // The default is stored in the slot, so the next palette of this slot opens at the same place
    // without working it out again.
    pos = {area.left + defaultOffset.x, area.top + defaultOffset.y};
  }
  MoveWindow(TRect(TPoint(pos.x, pos.y), WindowSizeFor(clientSize)));
}

PaletteFrame::~PaletteFrame() { Ui.openFlags[openFlag_] = 0; }

void PaletteFrame::EvMove(const TPoint& topLeft) { Ui.palettePos[slot_] = {topLeft.x, topLeft.y}; }

const TDib& PaletteBrush() {
  static const TDib brush = LoadBitmapResource(1);
  return brush;
}
