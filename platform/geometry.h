/*
 * Plain constexpr value types for window geometry. TRect is built from four edges or from an
 * origin and a size, and its size, emptiness, containment and intersection all treat the right and
 * bottom edges as outside the rectangle. TColor packs red into the low byte.
 */
#pragma once
// Points, sizes, rectangles and colours as the window code uses them.

#include <algorithm>
#include <cstdint>

struct TPoint {
  int x = 0;
  int y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(int px, int py) : x(px), y(py) {}
  constexpr bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const TPoint& o) const { return !(*this == o); }
};

struct TSize {
  int cx = 0;
  int cy = 0;
  constexpr TSize() = default;
  constexpr TSize(int w, int h) : cx(w), cy(h) {}
  constexpr bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
};

// A rectangle with exclusive right and bottom edges.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  // Right and bottom are origin plus size, so origin (2,3) with size (4,5) gives (2,3,6,8).
  constexpr TRect(const TPoint& origin, const TSize& size)
      : left(origin.x), top(origin.y), right(origin.x + size.cx), bottom(origin.y + size.cy) {}
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr TPoint TopLeft() const { return {left, top}; }
  constexpr TSize Size() const { return {Width(), Height()}; }
  // Zero or negative width or height counts as empty, so (5,5,5,9) holds no point.
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  // The right and bottom edges lie outside, so (0,0,4,4) holds x from 0 to 3.
  constexpr bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr TRect OffsetBy(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Overlap is not checked: rectangles apart give one with right left of left, which IsEmpty
  // reports; (0,0,4,4) and (6,0,9,4) give (6,0,4,4).
  constexpr TRect Intersection(const TRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  constexpr bool operator==(const TRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// A colour as the game stores it: 0x00BBGGRR.
struct TColor {
  uint32_t value = 0;
  constexpr TColor() = default;
  constexpr explicit TColor(uint32_t colorref) : value(colorref) {}
  // Red fills bits 0 to 7 and blue bits 16 to 23, so (0x12,0x34,0x56) gives 0x563412.
  constexpr TColor(uint8_t r, uint8_t g, uint8_t b) : value(r | (g << 8) | (uint32_t(b) << 16)) {}
  constexpr uint8_t Red() const { return value & 0xFF; }
  constexpr uint8_t Green() const { return (value >> 8) & 0xFF; }
  constexpr uint8_t Blue() const { return (value >> 16) & 0xFF; }
  constexpr bool operator==(const TColor& o) const { return value == o.value; }

  static constexpr TColor Black() { return TColor(0x000000u); }
  static constexpr TColor White() { return TColor(0xFFFFFFu); }
};
