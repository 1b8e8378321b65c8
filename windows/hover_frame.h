#pragma once
// The frame that follows the pointer over a list window's rows.

#include <cstdint>

#include "platform/window.h"

// Moves the frame from row `hover` to row `to` (-1: none), repainting only the row it leaves and
// the row it enters. Each row has a `framed` byte; rectOf(i) is row i's rectangle.
template <class Row, class RectOf>
void MoveHoverFrame(TWindow& window, Row* rows, int count, int32_t& hover, int to, RectOf rectOf) {
  if (to == hover) return;
  if (to >= 0 && to < count) {
    rows[to].framed = 1;
    window.InvalidateRect(rectOf(to), false);
  }
  if (hover >= 0 && hover < count) {
    rows[hover].framed = 0;
    window.InvalidateRect(rectOf(hover), false);
  }
  hover = to;
}
