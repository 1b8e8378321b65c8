/*
 * TMemoryDC draws straight into its own 8-bit indexed bitmap, writing palette indices rather than
 * colours. Rectangle fills and DIB copies are clipped to the bitmap and written row by row with
 * memset or memcpy. Text goes through a Qt painter into a scratch image, then becomes text or
 * background indices according to the selected font, bkMode_, textIndex_ and bkIndex_.
 */
#include "platform/memory_dc.h"

#include <QImage>
#include <QPainter>
#include <cstring>

#include "platform/qt/painter_access.h"

TMemoryDC::TMemoryDC(int width, int height) : bitmap_(width, height) {}

void TMemoryDC::FillRect(const TRect& rect, uint8_t index) {
  // Clipping first keeps each memset inside its row; an empty intersection gives no rows at all.
  const TRect r = rect.Intersection(TRect(0, 0, bitmap_.Width(), bitmap_.AbsHeight()));
  for (int y = r.top; y < r.bottom; ++y) std::memset(bitmap_.Row(y) + r.left, index, r.Width());
}

void TMemoryDC::DrawDib(int x, int y, const TDib& dib, const TRect& src) {
  const TRect from = src.Intersection(TRect(0, 0, dib.Width(), dib.AbsHeight()));
  // The clipped source moved by (x - src.left, y - src.top), then clipped to the bitmap, so only
  // pixels present in both are copied.
  const TRect to =
      TRect(x + from.left - src.left, y + from.top - src.top, x + from.right - src.left, y + from.bottom - src.top)
          .Intersection(TRect(0, 0, bitmap_.Width(), bitmap_.AbsHeight()));
  if (to.IsEmpty()) return;
  // dx reduces to src.left - x. For x=10 and src.left=4, dx is -6, so destination column 10 reads
  // source column 4.
  const int dx = from.left - (x + from.left - src.left);
  const int dy = from.top - (y + from.top - src.top);
  for (int row = to.top; row < to.bottom; ++row)
    std::memcpy(bitmap_.Row(row) + to.left, dib.Row(row + dy) + to.left + dx, to.Width());
}

void TMemoryDC::TextOut(int x, int y, const char* sjisText, int length) {
  TextOutClipped(x, y, TRect(0, 0, bitmap_.Width(), bitmap_.AbsHeight()), sjisText, length);
}

// The text is drawn in white on black by the window drawing code into a scratch image the size of
// its box, then every lit pixel inside the clip takes the text index. Glyphs carry no
// anti-aliasing, so the threshold loses nothing.
void TMemoryDC::TextOutClipped(int x, int y, const TRect& clip, const char* sjisText, int length) {
  // A negative length means the text runs to its terminating nul.
  if (length < 0) length = static_cast<int>(std::strlen(sjisText));
  if (length == 0) return;
  const int cell = font_ ? font_->CellWidth() : 8;
  const int height = font_ ? font_->Height() : 16;
  const bool vertical = font_ && font_->IsVertical();
  const TRect box = vertical ? TRect(x - 2 * cell, y, x, y + length * cell + height)
                             : TRect(x, y, x + length * cell + height, y + height);
  const TRect area = box.Intersection(clip).Intersection(TRect(0, 0, bitmap_.Width(), bitmap_.AbsHeight()));
  if (area.IsEmpty()) return;
  QImage scratch(box.Width(), box.Height(), QImage::Format_RGB32);
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    PainterAccess access(painter);
    TDC dc(access);
    if (font_) dc.SelectFont(*font_);
    dc.SetTextColor(TColor::White());
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(x - box.left, y - box.top, sjisText, length);
  }
  // Only the text's own cells, not the box's extra margin, take the background index in OPAQUE
  // mode.
  const TSize extent(vertical ? 2 * cell : length * cell, vertical ? length * cell : height);
  const TRect cellBox = vertical ? TRect(TPoint(x - 2 * cell, y), extent) : TRect(TPoint(x, y), extent);
  for (int py = area.top; py < area.bottom; ++py) {
    const QRgb* lit = reinterpret_cast<const QRgb*>(scratch.constScanLine(py - box.top));
    uint8_t* row = bitmap_.Row(py);
    for (int px = area.left; px < area.right; ++px) {
      // The text was drawn white on black, so red alone at or above 128 marks a lit pixel.
      if (qRed(lit[px - box.left]) >= 128)
        row[px] = textIndex_;
      else if (bkMode_ == OPAQUE && cellBox.Contains({px, py}))
        row[px] = bkIndex_;
    }
  }
}
