// Painting a picture into a window, 1:1, through the picture's own colour table.

#include "gfx/bitmap.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/format_sjis.h"

void BitMap::Draw(TDC& dc) const {
  if (width <= 0 || height <= 0) return;
  dc.DrawDib(0, 0, *this, TRect(0, 0, width, height));
}

void BitMap::PaintRect(TDC& dc, const TRect& rect) const {
  if (rect.IsEmpty()) return;
  dc.DrawDib(rect.left, rect.top, *this, rect);
  // The lines painted are the rows of the rectangle that lie on the picture.
  const TRect painted = rect.Intersection(TRect(0, 0, Width(), AbsHeight()));
  if (!painted.IsEmpty()) return;
  char text[FormatSjisCap];
  FormatSjis(text, "[%d %d %d %d] %d %d", rect.left, rect.top, rect.right, rect.bottom, rect.left,
             height - rect.bottom);
  // Painting goes on; the report waits until the paint is over.
  PostMessageBox(text, "BitMap - SetDIBitsToDevice", MB_OK);
}
