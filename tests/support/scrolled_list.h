#pragma once
// A palette whose client holds a vertical scroll bar along its right edge, as the command lists do:
// what the wheel turns.

#include "platform/scroll_bar.h"
#include "platform/window.h"

class ScrolledList : public TFloatingFrame {
 public:
  explicit ScrolledList(TWindow* parent) : TFloatingFrame(parent, "list", new TWindow(nullptr)) {
    SetClientSize({300, 200});
    bar = new TScrollBar(GetClientWindow(), 1, TRect(TPoint(280, 0), TSize(20, 200)), true);
    bar->SetRange(0, 20);
  }
  TScrollBar* bar;
};
