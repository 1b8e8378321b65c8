#pragma once
// The national map surface: 68 provinces laid over the base picture, each in one of its four
// pre-coloured pieces, and the answer to which province lies under a point of the map.

#include <array>
#include <memory>
#include <vector>

#include "gfx/gx_bitmap.h"
#include "gfx/province_shapes.h"

class TWindow;

class MainDib : public GxBitMap {
 public:
  static constexpr int Variants = 4;

  // Reads the 272 pieces ".\KMAP\MAP<variant>_<province>.BMP"; throws DibError when one is
  // missing. The window is the one that shows this surface.
  MainDib(TWindow* mapWindow, int width, int height);

  // Draws the province's piece for a colour code (2 highlighted, 3 partly, 6 marked, else plain)
  // and repaints that rectangle of the window when any of its pixels changed.
  void DrawProvince(int province, int colourCode);
  // The province under a point of the surface, -1 when none.
  int ProvinceAt(int x, int y) const;

  static int VariantOf(int colourCode);

 private:
  // The hit mask of a province, one bit per pixel of its box, made from its plain piece.
  void BuildMask(int province);

  std::array<std::array<std::unique_ptr<TDib>, ProvinceShapeCount>, Variants> pieces;
  std::array<std::vector<uint8_t>, ProvinceShapeCount> masks;
  TWindow* mapWindow;
};
