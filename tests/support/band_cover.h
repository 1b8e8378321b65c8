#pragma once
// Whether what the game shows leaves the house, province and message palettes in sight: every shown
// floating frame below the game's window (palettes opened by palettes included) is checked against
// the three and against the window's edges.

#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/window.h"
#include "support/rect_relations.h"
#include "ui/info_palettes.h"
#include "ui/msg_palette.h"

// The palettes the player must always be able to read, those of them open.
inline std::vector<TWindow*> InformationBand(const TGxMDIClient& game) {
  std::vector<TWindow*> band;
  if (Ui.openFlags[OpenFlag::House]) band.push_back(game.daimPalette);
  if (Ui.openFlags[OpenFlag::Province]) band.push_back(game.kuniPalette);
  if (Ui.openFlags[OpenFlag::Message]) band.push_back(game.msgPalette);
  return band;
}

inline void CollectShownFrames(const TWindow& window, std::vector<TWindow*>& frames) {
  for (TWindow* child : window.Children()) {
    if (dynamic_cast<TFloatingFrame*>(child) && child->IsWindowVisible()) frames.push_back(child);
    CollectShownFrames(*child, frames);
  }
}

// One text for each shown frame that covers a palette of the band or leaves the game's window, and
// the number of frames looked at in `looked`.
inline std::vector<std::string> BandCoverProblems(const TGxMDIClient& game, int* looked = nullptr) {
  const std::vector<TWindow*> band = InformationBand(game);
  std::vector<TWindow*> frames;
  CollectShownFrames(game, frames);
  std::vector<std::string> problems;
  int count = 0;
  for (TWindow* frame : frames) {
    bool kept = false;
    for (TWindow* b : band) kept = kept || b == frame;
    const TRect r = frame->GetWindowRect();
    if (kept || r.Width() == 0 || r.Height() == 0) continue;  // a parked list is shrunk to nothing
    ++count;
    if (!Inside(r, game.GetWindowRect())) problems.push_back(frame->Title() + " leaves the game's window");
    for (TWindow* b : band)
      if (Overlap(r, b->GetWindowRect())) problems.push_back(frame->Title() + " covers " + b->Title());
  }
  if (looked) *looked = count;
  return problems;
}
