#pragma once
// The 8-bit picture every drawing surface of the game derives from: a DIB with 256 colours whose
// pixel values index the shared palette, with block copies and painting to a window.
//
// Coordinates run x to the right and y downwards from the top-left pixel; pixel (x, y) of a
// bottom-up picture is byte x of storage row height - 1 - y.

#include <cstdint>
#include <string>

#include "platform/dib.h"
#include "platform/geometry.h"

class TDC;
class TPalette;

class BitMap : public TDib {
 public:
  // A blank picture; the owner fills the colour table (usually from the shared palette).
  BitMap(int width, int height);
  // A picture already read (its file checked by the reader).
  explicit BitMap(TDib picture);

  // The whole picture 1:1 at (0, 0) of the window; nothing when either size is not positive.
  void Draw(TDC& dc) const;
  // The rectangle rect (right and bottom exclusive) 1:1 at the same place in the window. When no
  // line of it lies on the picture, a message box names the rectangle and painting goes on.
  void PaintRect(TDC& dc, const TRect& rect) const;

  // Copies the w x h block at (srcX, srcY) of src to (dstX, dstY); w or h 0 take the source's size.
  // Each byte has offset added modulo 256 and is written unless it equals transparentIndex. Only
  // the part of the block that lies inside both pictures is copied.
  void BlitFrom(int dstX, int dstY, const TDib& src, int srcX, int srcY, int w, int h, int offset);
  // Copies a block inside this picture, rows from the top, each from the left, skipping bytes equal
  // to transparentIndex. Clipped as BlitFrom; overlapping blocks are not treated specially.
  void CopyRect(int dstX, int dstY, int srcX, int srcY, int w, int h);
  // The pixel value BlitFrom and CopyRect skip; -1 for none.
  void SetTransparent(int index) { transparentIndex = index; }
  // Draws a BMP file whole at (x, y), clipped, every byte as stored; with takeColours the file's
  // colour-table entries (as many as it has) become this picture's entries from 0.
  void LoadPicture(const std::string& fileName, int x, int y, bool takeColours);

  // Colour-table entries dstStart .. dstStart + n - 1 of dst := entries srcStart .. of src; nothing
  // when dstStart > 255. Entries past the end of either table are left out.
  static void CopyColours(TDib& dst, int dstStart, const TDib& src, int srcStart, int n);
  // The same from palette entries palStart ..; an entry the palette does not have leaves its
  // colour-table entry unchanged, and entries past the end of dst's table are left out.
  static void CopyPaletteColours(TDib& dst, int dstStart, const TPalette& palette, int palStart, int n);

  int32_t stride;  // bytes per stored row
  int32_t width;
  int32_t height;  // as in the header: negative for a top-down picture
  int32_t transparentIndex = -1;
};
