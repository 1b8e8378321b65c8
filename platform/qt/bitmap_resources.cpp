#include "platform/bitmap_resources.h"

#include <QFile>
#include <string>

TDib LoadBitmapResource(int id) {
  QFile file(QStringLiteral(":/bitmap/%1").arg(id));
  if (!file.open(QIODevice::ReadOnly)) throw DibError("no bitmap resource " + std::to_string(id));
  const QByteArray bytes = file.readAll();
  return TDib::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}
