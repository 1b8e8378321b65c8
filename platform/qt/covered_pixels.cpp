#include "platform/qt/covered_pixels.h"

#include <QBackingStore>
#include <QWidget>
#include <cstring>

namespace {

// The screen's own picture for the widget's window, the one the window system is given, when it
// can be read and written directly: 32 bits a pixel, one pixel a point.
QImage* ScreenOf(const QWidget& widget) {
  QBackingStore* store = widget.window()->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  const bool bits32 = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                      format == QImage::Format_ARGB32_Premultiplied;
  return bits32 && image->devicePixelRatio() == 1 && widget.devicePixelRatioF() == 1 ? image : nullptr;
}

// Row by row, the part of from at the rectangles of where (from's coordinates) into to, moved by
// offset.
void CopyRows(const QImage& from, const QRegion& where, QImage& to, const QPoint& offset) {
  const QRect inside = from.rect() & to.rect().translated(-offset);
  uchar* const toBits = to.bits();
  const qsizetype toStride = to.bytesPerLine();
  const uchar* const fromBits = from.constBits();
  const qsizetype fromStride = from.bytesPerLine();
  for (const QRect& rect : where) {
    const QRect copied = rect & inside;
    if (copied.isEmpty()) continue;
    const size_t rowBytes = static_cast<size_t>(copied.width()) * 4;
    for (int y = copied.top(); y <= copied.bottom(); ++y)
      std::memcpy(toBits + (y + offset.y()) * toStride + (copied.left() + offset.x()) * 4,
                  fromBits + y * fromStride + copied.left() * 4, rowBytes);
  }
}

QPoint OriginInWindow(const QWidget& widget) { return widget.mapTo(widget.window(), QPoint(0, 0)); }

}  // namespace

void CoveredPixels::Take(const QWidget& widget, const QPaintDevice* device, const QPoint& deviceOffset,
                         const QRegion& region) {
  QBackingStore* store = widget.window()->backingStore();
  if (!device || !store || device != store->paintDevice()) return;
  const QPoint origin = OriginInWindow(widget);
  const QImage* screen = ScreenOf(widget);
  if (!screen || deviceOffset != -origin) {
    valid_ = false;
    return;
  }
  // A widget shown or resized has the whole of what shows of it painted.
  if (kept_.size() != widget.size()) {
    kept_ = QImage(widget.size(), QImage::Format_RGB32);
    valid_ = true;
  }
  CopyRows(*screen, (region & widget.rect()).translated(origin), kept_, -origin);
}

bool CoveredPixels::GiveBack(QWidget& widget) const {
  QBackingStore* store = widget.window()->backingStore();
  if (!valid_ || kept_.size() != widget.size() || !store || !ScreenOf(widget)) return false;
  const QPoint origin = OriginInWindow(widget);
  const QRegion shown = widget.visibleRegion();
  const QRegion onScreen = shown.translated(origin);
  store->beginPaint(onScreen);
  QImage* screen = ScreenOf(widget);
  if (screen) CopyRows(kept_, shown, *screen, origin);
  store->endPaint();
  if (!screen) return false;
  store->flush(onScreen);
  return true;
}

bool CoveredPixels::DrawOnto(QWidget& widget) {
  QBackingStore* store = widget.window()->backingStore();
  if (!store || !ScreenOf(widget)) return false;
  const QPoint origin = OriginInWindow(widget);
  const QRegion shown = widget.visibleRegion();
  const QRegion onScreen = shown.translated(origin);
  store->beginPaint(onScreen);
  widget.render(store->paintDevice(), origin, shown, QWidget::DrawChildren);
  store->endPaint();
  store->flush(onScreen);
  return true;
}
