/*
 * Reads the resource file for the id, parses it as an 8-bit picture and copies each pixel's
 * palette colour into an ARGB image, with value 255 fully transparent. A missing resource or a
 * parse error gives an empty icon.
 */
#include "platform/qt/icon_resource.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include "platform/dib.h"

QIcon IconResource(int id) {
  QFile file(QStringLiteral(":/icon/%1").arg(id));
  if (!file.open(QIODevice::ReadOnly)) return QIcon();
  const QByteArray bytes = file.readAll();
  try {
    const TDib dib =
        TDib::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    QImage image(dib.Width(), dib.AbsHeight(), QImage::Format_ARGB32);
    for (int y = 0; y < dib.AbsHeight(); ++y)
      for (int x = 0; x < dib.Width(); ++x) {
        // Each row byte is a palette index, one per pixel.
        const uint8_t v = dib.Row(y)[x];
        const RgbQuad& c = dib.Color(v);
        image.setPixel(x, y, v == 255 ? qRgba(0, 0, 0, 0) : qRgb(c.red, c.green, c.blue));
      }
    return QIcon(QPixmap::fromImage(image));
  } catch (const DibError&) {
    return QIcon();
  }
}
