#pragma once
// A memory drawing surface: an 8-bit picture drawn by colour-table index, as a memory device context
// with a palette selected draws. Colours are indices; what they look like is the surface's colour
// table, so changing the table and repainting animates everything drawn (the ending's fades).

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/geometry.h"

class TMemoryDC {
 public:
  // A blank surface of w x h pixels, every pixel 0 and every colour-table entry black.
  TMemoryDC(int width, int height);

  TDib& Bitmap() { return bitmap_; }
  const TDib& Bitmap() const { return bitmap_; }

  void SelectFont(const TFont& font) { font_ = &font; }
  // The font selected last, or null for the default one.
  const TFont* Font() const { return font_; }
  void SetTextColor(uint8_t index) { textIndex_ = index; }
  void SetBkColor(uint8_t index) { bkIndex_ = index; }
  void SetBkMode(BkMode mode) { bkMode_ = mode; }

  // The rectangle, clipped to the surface, set to one index.
  void FillRect(const TRect& rect, uint8_t index);
  // Copies the picture's rectangle src (rows from the top) to (x, y) with its pixel values as they
  // are, clipped to the surface: the picture must already index this surface's colour table.
  void DrawDib(int x, int y, const TDib& dib, const TRect& src);
  // Draws Shift-JIS text with its point at (x, y) in the selected font, as TDC::TextOut lays it out;
  // length -1 for the whole NUL-ended string.
  void TextOut(int x, int y, const char* sjisText, int length = -1);
  // The same, touching only the pixels inside clip (ExtTextOut with clipping).
  void TextOutClipped(int x, int y, const TRect& clip, const char* sjisText, int length = -1);

 private:
  TDib bitmap_;
  const TFont* font_ = nullptr;
  uint8_t textIndex_ = 0;
  uint8_t bkIndex_ = 0;
  BkMode bkMode_ = OPAQUE;
};
