#pragma once
// The siege view as the siege's texts draw on it: its caption panel and its corps panels, which the
// battle window implements and sets while it is open.

class SiegeScreen {
 public:
  // Caption n (0 or 1) moves to (x, y) in any case, and takes the text when it fits.
  virtual void SetCaption(int n, int x, int y, const char* text) = 0;
  // The corps and caption panels drawn afresh, so the picks' marks go.
  virtual void DrawSiegeCorpsPanels() = 0;
  // The siege view painted afresh at the next paint.
  virtual void RepaintSiegeView() = 0;

 protected:
  ~SiegeScreen() = default;
};

// The window's siege screen while it is open, null when it goes.
void SetSiegeScreen(SiegeScreen* screen);
