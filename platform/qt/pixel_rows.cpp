#include "platform/qt/pixel_rows.h"

#include <cstring>

void CopyPixelRows(const QImage& from, QImage& to, const QRect& rect, const QPoint& shift) {
  if (rect.isEmpty()) return;
  const qsizetype toStride = to.bytesPerLine();
  const qsizetype fromStride = from.bytesPerLine();
  uchar* row = to.bits() + rect.top() * toStride + rect.left() * 4;
  const uchar* fromRow = from.constBits() + (rect.top() - shift.y()) * fromStride + (rect.left() - shift.x()) * 4;
  const uchar* const end = row + rect.height() * toStride;
  // A frame's side is a column of one or two pixels: a call to memcpy for each row would cost more
  // than its copy.
  if (rect.width() <= 2) {
    for (; row != end; row += toStride, fromRow += fromStride) {
      std::memcpy(row, fromRow, 4);
      if (rect.width() == 2) std::memcpy(row + 4, fromRow + 4, 4);
    }
    return;
  }
  const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
  for (; row != end; row += toStride, fromRow += fromStride) std::memcpy(row, fromRow, rowBytes);
}
