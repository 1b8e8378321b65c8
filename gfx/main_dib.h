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
  // and repaints that rectangle of the window when any of its pixels changed. A province known to
  // show that piece already is left alone: nothing is copied or compared.
  void DrawProvince(int province, int colourCode);
  // The province under a point of the surface, -1 when none.
  int ProvinceAt(int x, int y) const;

  static int VariantOf(int colourCode);

 private:
  // The hit mask of a province, one bit per pixel of its box, made from its plain piece.
  void BuildMask(int province);
  // For each province, the others with a piece that has land on a pixel where one of its pieces
  // has land: drawing one may change what the other shows.
  void FindOverlaps();

  static constexpr int8_t UnknownVariant = -1;

  std::array<std::array<std::unique_ptr<TDib>, ProvinceShapeCount>, Variants> pieces;
  std::array<std::vector<uint8_t>, ProvinceShapeCount> masks;
  std::array<std::vector<uint8_t>, ProvinceShapeCount> overlaps;
  // The piece each province was last drawn in, taken at every DrawProvince and true while the
  // surface keeps the stamp it had right after that draw (drawnStamp): any other write to the
  // surface, by whatever means, gives it a new stamp and forgets them all. A draw forgets the
  // provinces that overlap it.
  std::array<int8_t, ProvinceShapeCount> shownVariants;
  uint64_t drawnStamp = 0;
  TWindow* mapWindow;
};
