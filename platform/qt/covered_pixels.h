#pragma once
// The pixels a widget covers on its window's screen, taken from the paints the windows under it
// make there: the toolkit paints what changes under a widget that is not opaque before the widget
// itself, so they are always the pixels those windows last painted. With them the widget can leave
// the screen, and come back onto it, without any window under it painting afresh.

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <functional>

class QPaintDevice;
class QPainter;
class QWidget;

class CoveredPixels {
 public:
  // Takes the pixels of region (widget coordinates) at the start of the widget's paint, when it
  // paints onto the screen: device and deviceOffset are where the paint goes. A paint into another
  // picture (a grab) takes nothing; one onto a screen whose pixels cannot be read keeps nothing.
  void Take(const QWidget& widget, const QPaintDevice* device, const QPoint& deviceOffset, const QRegion& region);
  // Writes the kept pixels over what shows of the widget and hands them to the window system;
  // false when nothing could be written, and the windows under it must paint.
  bool GiveBack(QWidget& widget) const;
  // One widget drawn with a painter on its own pixels of the screen, as its paint would draw region
  // (its coordinates); asked with no painter, false for one only the toolkit's paint can draw.
  using DrawPart = std::function<bool(QWidget& part, QPainter* painter, const QRegion& region)>;
  // Draws the widget and its children straight onto what shows of it on the screen, as a paint
  // would: each with drawPart when it can draw them all, else by the toolkit; false when it cannot.
  static bool DrawOnto(QWidget& widget, const DrawPart& drawPart);

 private:
  QImage kept_;
  bool valid_ = false;
};
