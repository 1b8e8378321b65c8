#include "platform/qt/covered_pixels.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/qt/pixel_rows.h"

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
  for (const QRect& rect : where) CopyPixelRows(from, to, (rect & inside).translated(offset), offset);
}

QPoint OriginInWindow(const QWidget& widget) { return widget.mapTo(widget.window(), QPoint(0, 0)); }

// A picture of the screen's pixels of a rectangle inside it, sharing them. The pictures made
// lately are kept with their painting engines, which cost more to set up than a paint onto them: a
// picture is only used again while the screen's pixels lie where they lay.
QImage& PixelsOf(QImage& screen, const QRect& rect) {
  static std::vector<QImage> kept;
  uchar* const bits = screen.bits() + rect.y() * screen.bytesPerLine() + rect.x() * 4;
  for (QImage& pixels : kept)
    if (pixels.constBits() == bits && pixels.size() == rect.size() && pixels.bytesPerLine() == screen.bytesPerLine() &&
        pixels.format() == screen.format())
      return pixels;
  constexpr size_t MostKept = 4;
  if (kept.size() == MostKept) kept.erase(kept.begin());
  return kept.emplace_back(bits, rect.width(), rect.height(), screen.bytesPerLine(), screen.format());
}

// A part's paint onto its own pixels of the screen (inside it), set up as the toolkit sets up a
// paint of the part: its pen, background and font, region the only part the paint may touch.
void DrawPartOn(QImage& screen, QWidget& part, const QRegion& region, const CoveredPixels::DrawPart& drawPart) {
  QImage& pixels = PixelsOf(screen, QRect(OriginInWindow(part), part.size()));
  pixels.paintEngine()->setSystemClip(region);
  QPainter painter(&pixels);
  const QPalette& palette = part.palette();
  painter.setPen(QPen(palette.brush(part.foregroundRole()), 1));
  painter.setBackground(palette.brush(part.backgroundRole()));
  painter.setFont(QFont(part.font(), &part));
  drawPart(part, &painter, region);
  painter.end();
  pixels.paintEngine()->setSystemClip(QRegion());
}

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

bool CoveredPixels::DrawOnto(QWidget& widget, const DrawPart& drawPart) {
  QBackingStore* store = widget.window()->backingStore();
  if (!store || !ScreenOf(widget)) return false;
  const QPoint origin = OriginInWindow(widget);
  const QRegion shown = widget.visibleRegion();
  const QRegion onScreen = shown.translated(origin);
  // The widget, then its children as they lie over it, each drawn alone when every one can be and
  // lies inside the screen's picture.
  std::vector<QWidget*> parts{&widget};
  for (QObject* child : widget.children())
    if (auto* part = qobject_cast<QWidget*>(child); part && part->isVisible()) parts.push_back(part);
  const QRect screenRect = ScreenOf(widget)->rect();
  const bool alone = std::all_of(parts.begin(), parts.end(), [&](QWidget* part) {
    return screenRect.contains(QRect(part->mapTo(widget.window(), QPoint(0, 0)), part->size())) &&
           drawPart(*part, nullptr, QRegion());
  });
  store->beginPaint(onScreen);
  if (alone) {
    QImage* screen = ScreenOf(widget);
    for (QWidget* part : parts) {
      const QPoint inWidget = part->mapTo(&widget, QPoint(0, 0));
      const QRegion region = (shown & QRect(inWidget, part->size())).translated(-inWidget);
      if (region.isEmpty()) continue;
      DrawPartOn(*screen, *part, region, drawPart);
    }
  } else {
    widget.render(store->paintDevice(), origin, shown, QWidget::DrawChildren);
  }
  store->endPaint();
  store->flush(onScreen);
  return true;
}
