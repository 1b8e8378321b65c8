#include "platform/bitmap_resources.h"

#include <QFile>
#include <map>
#include <string>

// A compiled-in bitmap never changes, so each is decoded once and every load after that is a copy:
// a battle window alone takes some thirty of them each time it opens.
TDib LoadBitmapResource(int id) {
  static std::map<int, TDib> decoded;
  auto found = decoded.find(id);
  if (found == decoded.end()) {
    QFile file(QStringLiteral(":/bitmap/%1").arg(id));
    if (!file.open(QIODevice::ReadOnly)) throw DibError("no bitmap resource " + std::to_string(id));
    const QByteArray bytes = file.readAll();
    found = decoded
                .emplace(id, TDib::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             static_cast<size_t>(bytes.size())))
                .first;
  }
  return found->second;
}
