/*
 * Copies the game's province placement table into MapProvinceBox records once, during static
 * initialisation, so that the builder can read each province's piece position and hit-mask extent
 * by province index.
 */
#include "tools/mkdata/province_shapes_table.h"

#include "gfx/province_shapes.h"

static_assert(NationalProvinceCount == ProvinceShapeCount);

namespace {

std::array<MapProvinceBox, NationalProvinceCount> FromGameTable() {
  std::array<MapProvinceBox, NationalProvinceCount> boxes{};
  for (int p = 0; p < NationalProvinceCount; ++p) {
    const ProvinceShape& s = ProvinceShapes[p];
    boxes[p] = {s.x, s.y, s.maskBytes, s.maskCells};
  }
  return boxes;
}

}  // namespace

const std::array<MapProvinceBox, NationalProvinceCount> MapProvinceBoxes = FromGameTable();
