/*
 * Draws the national map's pictures from one shared NationalLand: the base picture of sea, coasts
 * and provinces, and each province piece in each colouring. All of them use shared-palette indices
 * that NationalMapColour turns into colours. A province pixel takes its region's or variant's ramp
 * plus a shade from ShadeAt, unclaimed land takes one of two inks, and sea takes an ink by its
 * breadth-first distance from land. WriteNationalMap writes the base picture and then every piece
 * into KMAP. CheckNationalMap reads them back and reports wrong sizes, foreign inks, land in the
 * sea margin, colourings that differ in shape, provinces no click can reach, and overlapping
 * pieces.
 */
#include "tools/mkdata/national_map.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

#include "gfx/palette.h"
#include "tools/mkdata/land_shape.h"
#include "tools/mkdata/master_palette.h"
#include "tools/mkdata/province_shapes_table.h"
#include "tools/mkdata/seigaiha.h"

namespace {

// Splits a 0xRRGGBB value into the quad's blue, green and red bytes, in that order, with the
// fourth byte zero; 0x223E62 gives blue 0x62, green 0x3E and red 0x22.
RgbQuad Rgb(uint32_t rgb) {
  return RgbQuad{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
}

// The sea and the land outside the provinces.
enum BaseInk : uint8_t {
  // The seven base inks fill palette entries 60-66 in the same order as BaseInks, so an ink minus
  // DeepSea indexes its colour.
  DeepSea = 60,
  OpenSea = 61,
  ShallowSea = 62,
  WaveLine = 63,
  Surf = 64,
  OtherLand = 65,
  OtherLandEdge = 66,
};

// A piece's three inks: coastal plain, inland hills, and the line along its edge.
struct Ramp {
  uint32_t plain, hills, edge;
};

// A shade is the offset within a ramp's three palette entries, in the same order as the Ramp
// fields that NationalMapColour reads back.
enum Shade { Plain = 0, Hills = 1, Edge = 2 };

constexpr int RegionCount = 10;
// Region r's ramp starts at 67 + 3r, so the regions fill 67-96; the variant ramps follow at
// 97-105.
constexpr int PlainRampFirst = 67;                                  // 10 regions x 3
constexpr int VariantRampFirst = PlainRampFirst + RegionCount * 3;  // variants 1-3 x 3
// These tie the layout to the header's range: the base inks start at MapColourFirst, the ramps
// follow without a gap, and the last variant's edge is MapColourLast. Changing a count without
// moving that range stops the build.
static_assert(DeepSea == MapColourFirst && PlainRampFirst == OtherLandEdge + 1, "the map's entries run without gaps");
static_assert(VariantRampFirst + 3 * (MapVariantCount - 1) - 1 == MapColourLast, "the map's entries end at its last");

// The plain colouring: soft earth and leaf tones, one per region, so the regions read apart.
const Ramp RegionRamps[RegionCount] = {
    {0xB9C49A, 0xA3AE84, 0x5E6848},  // Tohoku: sage
    {0xD6CFA2, 0xC2B98A, 0x756C48},  // Kanto: straw
    {0xC3D0A0, 0xACBA88, 0x5F6C44},  // Tokai: young leaf
    {0xB7B48C, 0xA09C74, 0x5C5A3E},  // Koshin: dry grass
    {0xB5C4AE, 0x9DAE96, 0x56644F},  // Hokuriku: willow grey
    {0xDCCB9C, 0xC8B584, 0x7A6844},  // Kinki: wheat
    {0xABBC98, 0x95A882, 0x526246},  // San'in: moss
    {0xD3C095, 0xBDA97E, 0x75623F},  // San'yo: tan
    {0xC0CC94, 0xA9B67C, 0x5E6A3E},  // Shikoku: green tea
    {0xCDBD9A, 0xB7A683, 0x6E6048},  // Kyushu: fawn
};

// Variants 1-3: partly held (light orange), highlighted (vermilion), marked (violet).
const Ramp VariantRamps[3] = {
    {0xF2B27A, 0xE59E64, 0x9C5A2A},
    {0xE2522E, 0xCC4224, 0x7A1E12},
    {0x9068B8, 0x7A56A0, 0x3A2458},
};

// Indexed by BaseInk minus DeepSea.
const uint32_t BaseInks[7] = {
    0x223E62,  // deep sea: indigo
    0x2C4E76,  // open sea
    0x3A6690,  // shallow sea
    0x2C4A72,  // wave line
    0xD8E2E0,  // surf along the coast
    0xB3A78C,  // land of no province
    0x6E6450,  // its coast
};

// Each entry of firsts is a region's first province number, in ascending order. The loop advances
// while the province reaches the next region's start, so province 5 stops at region 1 (5 >= 4 and
// 5 < 12), and anything from 59 up falls in region 9.
int RegionOf(int province) {
  static const int firsts[RegionCount] = {0, 4, 12, 20, 24, 30, 40, 47, 54, 59};
  int region = 0;
  while (region + 1 < RegionCount && province >= firsts[region + 1]) ++region;
  return region;
}

uint8_t PieceInk(int province, int variant, Shade shade) {
  // Variant 0 colours by region; the other variants use their own ramp whatever the region.
  // Province 5 in plain colouring with Hills gives 67 + 3*1 + 1 = 71, and variant 2 Edge gives 97
  // + 3*1 + 2 = 102.
  const int first = variant == 0 ? PlainRampFirst + 3 * RegionOf(province) : VariantRampFirst + 3 * (variant - 1);
  return static_cast<uint8_t>(first + shade);
}

// How a province pixel is shaded, the same in every colouring: the edge toward the sea and toward
// other provinces, hills away from the coast, plains along it.
Shade ShadeAt(const NationalLand& land, int x, int y) {
  const int owner = land.OwnerAt(x, y);
  // A pixel is Edge when any of its four neighbours has a different owner (another province,
  // unclaimed land or sea), so adjacent provinces are outlined against each other too.
  if (land.OwnerAt(x - 1, y) != owner || land.OwnerAt(x + 1, y) != owner || land.OwnerAt(x, y - 1) != owner ||
      land.OwnerAt(x, y + 1) != owner)
    return Edge;
  // The hill line is 6 plus three times the noise, sampled on a grid nine pixels coarse, so it
  // wanders instead of following the coast at a fixed depth. It depends only on the position, so a
  // piece and the base picture shade each pixel alike.
  const double hills = 6.0 + 3.0 * MapNoise(x / 9.0, y / 9.0, 17);
  return land.InlandDepth(x, y) >= hills ? Hills : Plain;
}

struct PieceBounds {
  // Measured from the piece's drawing position, so a province pixel left of or above
  // PieceLeft/PieceTop would not fit inside the piece.
  int width = 0, height = 0;  // from the drawing position to the farthest land pixel
};

// Scans the whole land for the province's pixels and keeps the largest extent, so the piece is
// just large enough to reach its farthest pixel.
PieceBounds BoundsOf(int province) {
  const NationalLand& land = NationalMapLand();
  const MapProvinceBox& box = MapProvinceBoxes[province];
  PieceBounds bounds;
  for (int y = 0; y < land.Height(); ++y)
    for (int x = 0; x < land.Width(); ++x) {
      if (land.OwnerAt(x, y) != province) continue;
      bounds.width = std::max(bounds.width, x - box.PieceLeft() + 1);
      bounds.height = std::max(bounds.height, y - box.PieceTop() + 1);
    }
  // A province with no land still gets a one-pixel transparent piece, so every file exists.
  bounds.width = std::max(bounds.width, 1);
  bounds.height = std::max(bounds.height, 1);
  return bounds;
}

// Steps from the nearest land over the sea, capped, for the sea's shading.
std::vector<int> SeaDistance(const NationalLand& land) {
  // A breadth-first search from many sources: every land pixel starts at 0, and each sea pixel
  // takes one more than the neighbour that reaches it first. Growth stops once a step would reach
  // 24, so only distances up to 23 are written and farther sea keeps Far.
  const int w = land.Width(), h = land.Height();
  constexpr int Far = 99;
  std::vector<int> distance(static_cast<size_t>(w) * h, Far);
  std::deque<int> queue;
  for (int i = 0; i < w * h; ++i)
    if (land.IsLand(i % w, i / w)) {
      distance[i] = 0;
      queue.push_back(i);
    }
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    for (int k = 0; k < 4; ++k) {
      // k = 0 to 3 step to x+1, x-1, y+1 and y-1 in turn.
      const int x = at % w + (k == 0) - (k == 1), y = at / w + (k == 2) - (k == 3);
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      const int next = y * w + x;
      // In breadth-first order the first visit is already the shortest, so the greater-than test
      // mainly keeps a pixel from being queued twice.
      if (distance[next] > distance[at] + 1 && distance[at] + 1 < 24) {
        distance[next] = distance[at] + 1;
        queue.push_back(next);
      }
    }
  }
  return distance;
}

// Seigaiha scales drawn faintly on the open sea: the outer ring of each.
bool OnWaveLine(int x, int y) { return SeigaihaDistance2(x, y, 16) >= 42; }

// Distances 0-1 are surf, 2-4 shallow sea, 5-12 open sea, and anything farther is deep sea,
// crossed by seigaiha lines; a distance of 3, for example, gives ShallowSea.
uint8_t SeaInk(int distance, int x, int y) {
  if (distance <= 1) return Surf;
  if (distance <= 4) return ShallowSea;
  if (distance <= 12) return OpenSea;
  return OnWaveLine(x, y) ? WaveLine : DeepSea;
}

// Formats a point as "(x, y)" for the problem lines.
std::string Place(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Entries 60-64, from deep sea to surf; the unclaimed-land inks and every province ink count as
// land.
bool IsSeaInk(uint8_t value) { return value >= DeepSea && value <= Surf; }

// Whether a surface point lies in the sea margin along the base picture's edges, or beyond them.
bool InSeaMargin(int x, int y) {
  // Works in surface coordinates. The base picture spans BaseMapLeft to BaseMapLeft +
  // BaseMapWidth, and the margin is the SeaMargin pixels inside each edge; points beyond the
  // picture also count.
  return x < BaseMapLeft + SeaMargin || y < BaseMapTop + SeaMargin || x >= BaseMapLeft + BaseMapWidth - SeaMargin ||
         y >= BaseMapTop + BaseMapHeight - SeaMargin;
}

std::string SeaMarginText() {
  return "the sea margin of " + std::to_string(SeaMargin) + " pixels along the map's edges";
}

}  // namespace

// The function-local static builds the land on the first call, and every later call returns that
// same object, so all drawing and checking share one construction.
const NationalLand& NationalMapLand() {
  static const NationalLand land;
  return land;
}

// Picks the range the index falls in: base inks, region ramps, variant ramps, the shared fixed
// colours, or 255, which is the pieces' transparent key and gets 0xFF00FF. Any other index is
// black. Within a ramp, (index - first) / 3 picks the ramp and % 3 the shade, so index 71 is
// region 1, hills.
RgbQuad NationalMapColour(int index) {
  if (index >= DeepSea && index <= OtherLandEdge) return Rgb(BaseInks[index - DeepSea]);
  if (index >= PlainRampFirst && index < VariantRampFirst) {
    const Ramp& ramp = RegionRamps[(index - PlainRampFirst) / 3];
    const uint32_t inks[3] = {ramp.plain, ramp.hills, ramp.edge};
    return Rgb(inks[(index - PlainRampFirst) % 3]);
  }
  if (index >= VariantRampFirst && index <= MapColourLast) {
    const Ramp& ramp = VariantRamps[(index - VariantRampFirst) / 3];
    const uint32_t inks[3] = {ramp.plain, ramp.hills, ramp.edge};
    return Rgb(inks[(index - VariantRampFirst) % 3]);
  }
  if (index >= FixedColourStart && index < FixedColourStart + FixedColourCount) {
    const PaletteEntry& fixed = FixedColours[index - FixedColourStart];
    // The palette entry stores red, green and blue by name; they are reordered into the quad's
    // blue-green-red layout.
    return RgbQuad{fixed.peBlue, fixed.peGreen, fixed.peRed, 0};
  }
  if (index == 255) return Rgb(0xFF00FF);
  return Rgb(0);
}

// The picture is a window onto the map surface, offset by (BaseMapLeft, BaseMapTop). Each column
// and row is turned into surface x and y before any lookup, and the sea distance is indexed with
// the land's own width.
TDib DrawBaseMap() {
  const NationalLand& land = NationalMapLand();
  const std::vector<int> sea = SeaDistance(land);
  TDib dib(BaseMapWidth, BaseMapHeight);
  SetMasterColours(dib);
  for (int row = 0; row < BaseMapHeight; ++row) {
    uint8_t* out = dib.Row(row);
    const int y = row + BaseMapTop;
    for (int col = 0; col < BaseMapWidth; ++col) {
      const int x = col + BaseMapLeft;
      const int owner = land.OwnerAt(x, y);
      // Non-negative owners are provinces, UnclaimedLand is land outside them, and any other owner
      // value is treated as sea.
      if (owner >= 0) {
        out[col] = PieceInk(owner, 0, ShadeAt(land, x, y));
      } else if (owner == UnclaimedLand) {
        // The coast test uses IsLand rather than the owner, so unclaimed land takes the edge ink
        // only against the sea, not where it meets a province.
        const bool coast =
            !land.IsLand(x - 1, y) || !land.IsLand(x + 1, y) || !land.IsLand(x, y - 1) || !land.IsLand(x, y + 1);
        out[col] = coast ? OtherLandEdge : OtherLand;
      } else {
        out[col] = SeaInk(sea[y * land.Width() + x], x, y);
      }
    }
  }
  return dib;
}

// Piece pixel (col, row) is surface point (PieceLeft + col, PieceTop + row), and pixels not owned
// by the province become PieceTransparent. Only the ink range changes with the variant, so every
// colouring of a province has the same opaque shape, which CheckNationalMap compares.
TDib DrawProvincePiece(int province, int variant) {
  const NationalLand& land = NationalMapLand();
  const MapProvinceBox& box = MapProvinceBoxes[province];
  const PieceBounds bounds = BoundsOf(province);
  TDib dib(bounds.width, bounds.height);
  SetMasterColours(dib);
  for (int row = 0; row < bounds.height; ++row) {
    uint8_t* out = dib.Row(row);
    const int y = box.PieceTop() + row;
    for (int col = 0; col < bounds.width; ++col) {
      const int x = box.PieceLeft() + col;
      out[col] = land.OwnerAt(x, y) == province ? PieceInk(province, variant, ShadeAt(land, x, y)) : PieceTransparent;
    }
  }
  return dib;
}

std::string ProvincePieceFile(int province, int variant) {
  char name[32];
  // %02d pads the province to two digits, so variant 0 of province 45 is "KMAP/MAP0_45.BMP" and
  // variant 3 of province 4 is "KMAP/MAP3_04.BMP".
  std::snprintf(name, sizeof name, "KMAP/MAP%d_%02d.BMP", variant, province);
  return name;
}

void WriteNationalMap(const std::string& gameFolder) {
  DrawBaseMap().WriteFile(gameFolder + "/MAP000.BMP");
  // The result of mkdir is not checked, so an existing KMAP folder is simply reused.
  mkdir((gameFolder + "/KMAP").c_str(), 0755);
  // Writes MapVariantCount times NationalProvinceCount pieces, and each one rescans the land for
  // its bounds.
  for (int v = 0; v < MapVariantCount; ++v)
    for (int p = 0; p < NationalProvinceCount; ++p)
      DrawProvincePiece(p, v).WriteFile(gameFolder + "/" + ProvincePieceFile(p, v));
}

// Each file reports at most one pixel for each kind of problem, through the badInk, shore, outside
// and nearEdge flags, so a bad file gives a few lines and not thousands. A file that fails to load
// adds its error line, and the check goes on with the other files.
std::string CheckNationalMap(const std::string& gameFolder) {
  std::string problems;
  const std::string basePath = gameFolder + "/MAP000.BMP";
  try {
    const TDib base = TDib::FromFile(basePath);
    if (base.Width() != BaseMapWidth || base.AbsHeight() != BaseMapHeight)
      problems += basePath + ": " + std::to_string(base.Width()) + " x " + std::to_string(base.AbsHeight()) +
                  " pixels, not " + std::to_string(BaseMapWidth) + " x " + std::to_string(BaseMapHeight) + "\n";
    if (base.IsTopDown()) problems += basePath + ": rows are stored top-down\n";
    bool badInk = false, shore = false;
    for (int y = 0; y < base.AbsHeight(); ++y)
      for (int x = 0; x < base.Width(); ++x) {
        const uint8_t value = base.Row(y)[x];
        if (!IsRawInk(value) && !badInk) {
          problems += basePath + ": pixel " + Place(x, y) + " uses colour " + std::to_string(value) +
                      ", not a raw picture colour\n";
          badInk = true;
        }
        // Any ink outside the sea range counts as land here. The picture's x and y are shifted by
        // the base offset to test the margin in surface coordinates.
        if (!IsSeaInk(value) && InSeaMargin(x + BaseMapLeft, y + BaseMapTop) && !shore) {
          problems += basePath + ": land at pixel " + Place(x, y) + " lies in " + SeaMarginText() + "\n";
          shore = true;
        }
      }
  } catch (const DibError& e) {
    problems += basePath + ": " + e.what() + "\n";
  }

  // Which province's piece covers each surface pixel, to find pieces that overlap.
  std::vector<int> cover(static_cast<size_t>(NationalMapWidth) * NationalMapHeight, -1);
  for (int p = 0; p < NationalProvinceCount; ++p) {
    const MapProvinceBox& box = MapProvinceBoxes[p];
    // The first colouring that loads is the one the others must match.
    std::vector<bool> shape;
    std::string reference;
    int width = 0, height = 0;
    for (int v = 0; v < MapVariantCount; ++v) {
      const std::string path = gameFolder + "/" + ProvincePieceFile(p, v);
      try {
        const TDib piece = TDib::FromFile(path);
        // A colouring whose size differs from the reference is reported and skipped, because its
        // pixels cannot be compared with the reference shape.
        if (!reference.empty() && (piece.Width() != width || piece.AbsHeight() != height)) {
          problems += path + ": " + std::to_string(piece.Width()) + " x " + std::to_string(piece.AbsHeight()) +
                      " pixels, but " + reference + " is " + std::to_string(width) + " x " + std::to_string(height) +
                      "\n";
          continue;
        }
        width = piece.Width();
        height = piece.AbsHeight();
        // A top-down picture is reported, but its pixels are still checked.
        if (piece.IsTopDown()) problems += path + ": rows are stored top-down\n";
        std::vector<bool> opaque(static_cast<size_t>(width) * height);
        bool badInk = false, outside = false, nearEdge = false;
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            const uint8_t value = piece.Row(y)[x];
            if (value == PieceTransparent) continue;
            opaque[y * width + x] = true;
            // Turns the piece pixel into a map-surface point, for the hit box and margin tests.
            const int mx = box.PieceLeft() + x, my = box.PieceTop() + y;
            if (!IsRawInk(value) && !badInk) {
              problems += path + ": pixel " + Place(x, y) + " uses colour " + std::to_string(value) +
                          ", not a raw picture colour\n";
              badInk = true;
            }
            if (!box.Holds(mx, my) && !outside) {
              problems += path + ": pixel " + Place(x, y) + " lies at map point " + Place(mx, my) +
                          ", outside the province's hit box\n";
              outside = true;
            }
            if (InSeaMargin(mx, my) && !nearEdge) {
              problems += path + ": pixel " + Place(x, y) + " lies at map point " + Place(mx, my) + ", in " +
                          SeaMarginText() + " or on the frame\n";
              nearEdge = true;
            }
          }
        // The first colouring to load with the reference size sets the shape. Every later one must
        // match its opaque pixels exactly; a difference in colour alone is allowed.
        if (reference.empty()) {
          reference = ProvincePieceFile(p, v);
          shape = std::move(opaque);
        } else if (opaque != shape) {
          problems += path + ": its transparent pixels differ from " + reference + "'s\n";
        }
      } catch (const DibError& e) {
        problems += path + ": " + e.what() + "\n";
      }
    }
    // If no colouring loaded, the province has no shape to test for clicks or overlap.
    if (reference.empty()) continue;
    const std::string referencePath = gameFolder + "/" + reference;
    // The game's hit test reads the mask at even columns and rows only.
    bool land = false, clickable = false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (shape[y * width + x]) {
          land = true;
          // Parity is taken in surface coordinates, so it depends on the piece's offset. With
          // PieceLeft 3, piece column 1 is surface column 4, which is even.
          clickable = clickable || ((box.PieceLeft() + x) % 2 == 0 && (box.PieceTop() + y) % 2 == 0);
        }
    if (!land)
      problems += referencePath + ": the province has no land\n";
    else if (!clickable)
      problems += referencePath + ": no land pixel at an even column and row, so no click finds the province\n";
    // A lower-numbered province keeps a shared point, and each later province that overlaps it
    // reports once, naming that owner. Points off the surface are skipped.
    bool overlapped = false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (!shape[y * width + x]) continue;
        const int mx = box.PieceLeft() + x, my = box.PieceTop() + y;
        if (mx < 0 || my < 0 || mx >= NationalMapWidth || my >= NationalMapHeight) continue;
        int& owner = cover[my * NationalMapWidth + mx];
        if (owner >= 0 && !overlapped) {
          problems += referencePath + ": map point " + Place(mx, my) + " is also land of province " +
                      std::to_string(owner) + "\n";
          overlapped = true;
        }
        if (owner < 0) owner = p;
      }
  }
  return problems;
}
