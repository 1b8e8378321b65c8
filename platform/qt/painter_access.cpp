#include "platform/qt/painter_access.h"

#include <QPaintEngine>
#include <cmath>

#include "platform/qt/pixel_rows.h"

namespace {

bool Is32BitSurface(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void PainterAccess::DrawOpaque(const QImage& picture, const QPoint& at, const QRect& part) {
  if (CopyIntoSurface(picture, at, part)) return;
  DrawByRectangles(QRect(at, part.size()), [&] { painter_.drawImage(at, picture, part); });
}

// What the raster engine would do for the same drawing: an opaque 32-bit picture laid over a 32-bit
// surface with a translation alone is copied row by row. Anything else (another surface, a scaled
// or clipped painter, a blending mode, a high-density screen) is left to the painter.
bool PainterAccess::CopyIntoSurface(const QImage& picture, const QPoint& at, const QRect& part) {
  QPaintEngine* engine = painter_.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return false;
  auto& surface = *static_cast<QImage*>(device);
  if (!Is32BitSurface(surface.format()) || picture.format() != QImage::Format_RGB32) return false;
  if (surface.devicePixelRatio() != 1 || picture.devicePixelRatio() != 1 || !surface.isDetached()) return false;
  if (painter_.hasClipping() || painter_.opacity() != 1 ||
      painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform& transform = painter_.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
      transform.dy() != std::floor(transform.dy()))
    return false;
  const QRegion painted = engine->systemClip();
  if (painted.isEmpty()) return false;
  // The part that lies inside the picture, and where it lands on the surface.
  const QRect source = part & picture.rect();
  const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
  const QPoint sourceToSurface = at + offset - part.topLeft();
  const QRect landed = source.translated(sourceToSurface) & surface.rect();
  for (const QRect& rect : painted) CopyPixelRows(picture, surface, rect & landed, sourceToSurface);
  return true;
}
