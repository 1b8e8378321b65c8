#pragma once
// What a TDC draws with: the painter of the window being painted.

#include <QPainter>

class PainterAccess {
 public:
  explicit PainterAccess(QPainter& painter) : painter_(painter) {}
  QPainter& Painter() { return painter_; }

 private:
  QPainter& painter_;
};

class TFont;
QFont QtFontOf(const TFont& font);
// The dialog and message-box font for a face and point size, and its height in pixels.
QFont QtDialogFont(const char* sjisFace, int points);
int DialogFontPixels(const char* sjisFace, int points);
QString QtText(const char* sjis, int length = -1);
