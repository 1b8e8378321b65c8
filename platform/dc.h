#pragma once
// Drawing: a device context over a window being painted, fonts and 8-bit pictures.

#include <memory>
#include <string>

#include "platform/geometry.h"

class TDib;
class PainterAccess;

// A logical font. "ＭＳ ゴシック" with fixed pitch draws Shift-JIS text in fixed cells: each byte
// takes half the height in width (8 px at height 16, 6 px at height 12), as the game lays its
// columns out by bytes. A face named with a leading "@" is the vertical form of the face (as with
// an escapement of 270 degrees): text runs downward from its point, upright glyphs stacked one
// below the other, each byte taking half the height, in a column to the left of the point.
class TFont {
 public:
  TFont(const char* sjisFace, int height, bool fixedPitch, bool bold = false);
  ~TFont();
  const std::string& Face() const { return face_; }
  int Height() const { return height_; }
  bool IsFixedPitch() const { return fixed_; }
  bool IsBold() const { return bold_; }
  bool IsVertical() const { return !face_.empty() && face_[0] == '@'; }
  // Width of one byte in the fixed-cell layout.
  int CellWidth() const { return height_ / 2; }

 private:
  std::string face_;
  int height_;
  bool fixed_;
  bool bold_;
};

// Extent of text in the screen's default font (notices size themselves by it).
TSize ScreenTextExtent(const char* sjisText);

enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };

// The measures of the selected font that text layouts are made from.
struct TTextMetrics {
  int height;
  int aveCharWidth;
};

class TDC {
 public:
  explicit TDC(PainterAccess& painter);
  ~TDC();
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  void SelectFont(const TFont& font);
  void SetTextColor(TColor color) { textColor_ = color; }
  void SetBkColor(TColor color) { bkColor_ = color; }
  void SetBkMode(BkMode mode) { bkMode_ = mode; }
  // Draws Shift-JIS text with its top-left at (x, y); length -1 for the whole NUL-ended string.
  void TextOut(int x, int y, const char* sjisText, int length = -1);
  // Width and height of the text in the selected font.
  TSize GetTextExtent(const char* sjisText, int length = -1) const;
  TTextMetrics GetTextMetrics() const;
  void FillRect(const TRect& rect, TColor color);
  // A frame one pixel wide along the inside of the rectangle.
  void FrameRect(const TRect& rect, TColor color);
  // Fills with a picture repeated from the window's origin, as a pattern brush paints.
  void FillRectPattern(const TRect& rect, const TDib& pattern);
  // Copies the picture's rectangle src (picture coordinates, rows from the top) to (x, y).
  void DrawDib(int x, int y, const TDib& dib, const TRect& src);
  // Copies the picture's rectangle src stretched or shrunk onto the window's rectangle dst, each
  // pixel taking the nearest source pixel (StretchBlt with SRCCOPY).
  void StretchDib(const TRect& dst, const TDib& dib, const TRect& src);
  // The origin of logical coordinates, for windows that scroll.
  void SetViewportOrigin(const TPoint& origin);

 private:
  PainterAccess& painter_;
  const TFont* font_ = nullptr;
  TColor textColor_ = TColor::Black();
  TColor bkColor_ = TColor::White();
  BkMode bkMode_ = OPAQUE;
};
