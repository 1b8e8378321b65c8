#pragma once
// What a TDC draws with: the painter of the window being painted, and the part of the window the
// paint is for.

#include <QPainter>
#include <QRegion>

class PainterAccess {
 public:
  explicit PainterAccess(QPainter& painter, const QRegion& painted = QRegion())
      : painter_(painter), painted_(painted) {}
  QPainter& Painter() { return painter_; }

  // Draws a picture into target (drawing coordinates) once for each rectangle of the painted part
  // it meets, clipped to that rectangle. A picture clipped to a rectangle is copied row by row; one
  // clipped to a part of several rectangles is blended run by run, many times slower. Every pixel
  // is still drawn once, as it would be in one go. A part of one rectangle, or none given, is drawn
  // in one go.
  template <typename Draw>
  void DrawByRectangles(const QRect& target, const Draw& draw) {
    if (painted_.rectCount() <= 1) {
      draw();
      return;
    }
    const QTransform& transform = painter_.transform();
    const QPoint origin(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    painter_.save();
    for (const QRect& rect : painted_) {
      const QRect clip = rect.translated(-origin);
      if (!clip.intersects(target)) continue;
      painter_.setClipRect(clip);
      draw();
    }
    painter_.restore();
  }

  // Draws part (picture coordinates) of a picture with no transparency at at (drawing
  // coordinates), wherever the paint is for, as drawImage would. A 32-bit picture drawn onto the
  // 32-bit surface of a paint that only moves the drawing is copied row by row straight into the
  // surface, one rectangle of the painted part after another, with no clip set for any of them.
  void DrawOpaque(const QImage& picture, const QPoint& at, const QRect& part);

 private:
  bool CopyIntoSurface(const QImage& picture, const QPoint& at, const QRect& part);

  QPainter& painter_;
  QRegion painted_;
};

class TFont;
QFont QtFontOf(const TFont& font);
// The dialog and message-box font for a face and point size, and its height in pixels.
QFont QtDialogFont(const char* sjisFace, int points);
int DialogFontPixels(const char* sjisFace, int points);
QString QtText(const char* sjis, int length = -1);
