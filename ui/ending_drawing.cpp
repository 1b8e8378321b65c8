// What the ending draws into its surface: the doors over the picture with the title lines, the
// narrative band, the fallen castle and the closing sentence of the final year.

#include <cstring>

#include "model/game_state.h"
#include "platform/format_sjis.h"
#include "ui/ending_window.h"

void TEndingWin::SelectVerticalFont() {
  memDC->SelectFont(verticalFont);
  memDC->SetBkMode(TRANSPARENT);
}

void TEndingWin::SelectHorizontalFont() {
  memDC->SelectFont(horizontalFont);
  memDC->SetBkMode(TRANSPARENT);
}

void TEndingWin::ClearFrom(int y) {
  memDC->FillRect(TRect(0, y, SurfaceWidth, SurfaceHeight), Nearest(TColor::Black()));
}

// The doors slide apart from the middle of the picture window; what lies between them is the
// ending picture, darkened while the title lines are being revealed from the right. The last
// reveal, drawn as its state already turns to the wait, keeps the titles standing through it.
void TEndingWin::DrawDoors(int running) {
  if (!doors || !picture || !darkPicture) return;
  const int o = doorOpening;
  const int xs = DoorWidth - o;
  const int xl = PictureLeft + xs;
  const int xr = PictureLeft + DoorWidth + o;
  if (xs > 0) memDC->DrawDib(PictureLeft, PictureTop, *doors, TRect(o, 0, DoorWidth, PictureHeight));
  if (o > 0) {
    const TRect between(xs, 0, xs + 2 * o, PictureHeight);
    if (running == EndingState::TitlesReveal) {
      memDC->DrawDib(xl, PictureTop, *darkPicture, between);
      memDC->SetTextColor(Nearest(TColor::White()));
      const TFont* selected = memDC->Font();
      memDC->SelectFont(verticalFont);
      const TRect clip(xr - reveal, 0, xr, SurfaceHeight);
      const int columns[3] = {360, 328, 296};
      for (int line = 0; line < 3; ++line) memDC->TextOutClipped(columns[line], 96, clip, titles[line]);
      if (selected) memDC->SelectFont(*selected);
    } else {
      memDC->DrawDib(xl, PictureTop, *picture, between);
    }
  }
  if (xs > 0) memDC->DrawDib(xr, PictureTop, *doors, TRect(DoorWidth, 0, 2 * DoorWidth - o, PictureHeight));
}

// Three passes over ever narrower bands, each brighter: the lines brighten towards the middle of
// the band and dim at its edges.
void TEndingWin::DrawNarrative() {
  memDC->FillRect(TRect(0, 336, SurfaceWidth, SurfaceHeight), Nearest(TColor::Black()));
  memDC->SetBkColor(Nearest(TColor::Black()));
  const struct {
    int top, bottom;
    uint8_t grey;
  } passes[3] = {{336, 400, greys[1]}, {338, 398, greys[2]}, {340, 396, greys[3]}};
  for (const auto& pass : passes) {
    memDC->SetTextColor(pass.grey);
    const TRect clip(0, pass.top, SurfaceWidth, pass.bottom);
    for (int a = 0; a < NarrativeLines; ++a)
      memDC->TextOutClipped(132, 400 + 16 * a - reveal / 4, clip, narrative[a].c_str());
  }
}

void TEndingWin::DrawFallenCastle() {
  if (!picture) return;
  const int x = (SurfaceWidth - picture->Width()) / 2;
  const int y = (SurfaceHeight - picture->AbsHeight()) / 2;
  memDC->DrawDib(x, y, *picture, TRect(0, 0, picture->Width(), picture->AbsHeight()));
  memDC->SetTextColor(Nearest(TColor::White()));
  memDC->SetBkColor(Nearest(TColor::Black()));
  memDC->TextOut(224, 380, Game.msgText);
}

void TEndingWin::DrawClosingSentence() {
  memDC->SetTextColor(Nearest(TColor::White()));
  memDC->SetBkColor(Nearest(TColor::Black()));
  FormatSjis(Game.msgText, "%4d年 春、長すぎた戦国の世は暮れていきます", Game.lastYear);
  const int length = static_cast<int>(std::strlen(Game.msgText));
  memDC->TextOut((SurfaceWidth - length * 8) / 2, 292, Game.msgText);
}
