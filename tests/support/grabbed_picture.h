#pragma once
// A window grabbed to a PNG in the artifacts folder and read back, and what a test looks for in it:
// where a window inside it lies, and how many pixels of a region pass a test.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/qt/window_host.h"
#include "platform/window.h"
#include "support/game_folder.h"

// The picture written for the window, or a null image when none was written.
inline QImage GrabbedPicture(TWindow& window, const std::string& name) {
  const std::string path = ArtifactPath(name);
  if (!window.GrabToPng(path)) return QImage();
  return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

// Where a widget of the grabbed window's surface lies in its picture.
inline QRect InPicture(const TWindow& grabbed, const QWidget& widget) {
  return QRect(widget.mapTo(grabbed.Host()->Outer(), QPoint(0, 0)), widget.size());
}

// A client rectangle of a window inside the grabbed one, in the picture.
inline QRect InPicture(const TWindow& grabbed, const TWindow& inner, const TRect& rect) {
  const QPoint origin = inner.Host()->Surface()->mapTo(grabbed.Host()->Outer(), QPoint(0, 0));
  return QRect(origin + QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top));
}

inline int CountPixels(const QImage& image, const QRect& region, const std::function<bool(QColor)>& passes) {
  int count = 0;
  const QRect inside = region.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += passes(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

// The colour a game colour (0x00BBGGRR) shows as.
inline QColor Shown(TColor colour) { return QColor(colour.Red(), colour.Green(), colour.Blue()); }
