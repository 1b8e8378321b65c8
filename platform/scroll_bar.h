#pragma once
// A scroll bar as a child control of a plain window. A request (an arrow, the trough, the thumb)
// moves the bar by its line or page step, or to the thumb, within its range; then the parent gets
// EvVScroll (or EvHScroll) with the kind of request and the thumb position.

#include "platform/window.h"

// The kinds of scroll request a handler is told.
enum ScrollCode : int {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8
};

class TScrollBar : public TWindow {
 public:
  // rect: the bar's place in the parent's client area.
  TScrollBar(TWindow* parent, int id, const TRect& rect, bool vertical);
  int Id() const { return id_; }
  bool IsVertical() const { return vertical_; }

  // Range, position and steps may be set before or after Create; the position stays in the range.
  void SetRange(int minValue, int maxValue);
  int RangeMin() const { return min_; }
  int RangeMax() const { return max_; }
  void SetPosition(int position);
  int GetPosition() const { return position_; }
  void SetLineMagnitude(int step);
  void SetPageMagnitude(int step);

  // Acts as the player's request: the bar moves (thumbPos is used by the thumb requests), then the
  // parent is told.
  void Request(ScrollCode code, int thumbPos = 0);

 protected:
  WindowHost* MakeHost() override;

 private:
  friend class ScrollBarHost;
  void ShowPosition();

  int id_;
  bool vertical_;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int line_ = 1;
  int page_ = 10;
};
