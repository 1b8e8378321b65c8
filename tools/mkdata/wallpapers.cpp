#include "tools/mkdata/wallpapers.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tools/mkdata/master_palette.h"

namespace {

// The patterns draw with four inks; each wallpaper has its four entries of the master palette.
enum Ink : uint8_t { Ground = 0, Light = 1, Line = 2, Shade = 3 };
constexpr int InksPerWallpaper = 4;

void Fill(TDib& dib, const std::function<uint8_t(int, int)>& ink) {
  for (int y = 0; y < WallpaperSize; ++y) {
    uint8_t* row = dib.Row(y);
    for (int x = 0; x < WallpaperSize; ++x) row[x] = ink(x, y);
  }
}

// Distance between two points on the tile, measured across its wrapped edges, so patterns meet
// themselves seamlessly.
double WrappedDistance(double x0, double y0, double x1, double y1) {
  double dx = std::fabs(x0 - x1);
  double dy = std::fabs(y0 - y1);
  dx = std::min(dx, WallpaperSize - dx);
  dy = std::min(dy, WallpaperSize - dy);
  return std::sqrt(dx * dx + dy * dy);
}

// Seigaiha: rows of fan-shaped scales, each row half a scale over the one above.
uint8_t Waves(int x, int y) {
  constexpr int Radius = 32;
  constexpr int RowStep = 16;
  // The scale drawn last (lowest centre) that covers the pixel with its upper half wins.
  for (int k = (y + Radius) / RowStep + 1; k >= 0; --k) {
    const int cy = k * RowStep;
    if (cy < y) break;
    const int offset = (k % 2) ? Radius : 0;
    for (int j = -1; j <= WallpaperSize / (2 * Radius) + 1; ++j) {
      const int cx = j * 2 * Radius + offset;
      const double d = WrappedDistance(x, y, cx, cy % WallpaperSize);
      if (d >= Radius) continue;
      // Rings four pixels wide, each edged by a light line; the outermost ring is the darker one.
      const int ring = static_cast<int>(d) / 4;
      if (static_cast<int>(d) % 4 == 3) return Line;
      return ring % 2 ? Ground : Light;
    }
  }
  return Ground;
}

// Draws a straight line on the wrapped tile.
void WrappedLine(TDib& dib, double x0, double y0, double x1, double y1, uint8_t ink) {
  const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const int x = (static_cast<int>(std::lround(x0 + (x1 - x0) * t)) % WallpaperSize + WallpaperSize) % WallpaperSize;
    const int y = (static_cast<int>(std::lround(y0 + (y1 - y0) * t)) % WallpaperSize + WallpaperSize) % WallpaperSize;
    dib.Row(y)[x] = ink;
  }
}

// Asanoha: a triangle lattice whose every triangle is split into three by lines to its centre.
void HempLeaf(TDib& dib) {
  constexpr double Side = 32;
  constexpr double Height = 32;
  // Triangles pointing down in the ground colour, those pointing up shaded.
  Fill(dib, [](int x, int y) {
    const int row = y / 32;
    const int fy = y % 32;
    const int fx = ((x - (row % 2) * 16) % 32 + 32) % 32;
    return (2 * fx >= fy && 2 * fx <= 64 - fy) ? Ground : Shade;
  });
  const int rows = static_cast<int>(WallpaperSize / Height);
  const int cols = static_cast<int>(WallpaperSize / Side);
  for (int k = 0; k < rows; ++k) {
    for (int j = -1; j <= cols; ++j) {
      const double shift = (k % 2) ? Side / 2 : 0;
      const double ax = j * Side + shift, ay = k * Height;
      const double bx = ax + Side, by = ay;
      const double cx = ax + Side / 2, cy = ay + Height;         // below, between a and b
      const double dx = ax + Side / 2 + Side, dy = ay + Height;  // below, right of b
      // Triangles a-b-c (point down) and b-d-c (point up).
      const double triangles[2][6] = {{ax, ay, bx, by, cx, cy}, {bx, by, dx, dy, cx, cy}};
      for (const auto& t : triangles) {
        const double mx = (t[0] + t[2] + t[4]) / 3, my = (t[1] + t[3] + t[5]) / 3;
        for (int v = 0; v < 3; ++v) {
          WrappedLine(dib, t[2 * v], t[2 * v + 1], t[(2 * v + 2) % 6], t[(2 * v + 3) % 6], Line);
          WrappedLine(dib, mx, my, t[2 * v], t[2 * v + 1], Light);
        }
      }
    }
  }
}

// Shippo: circles on a square grid overlapping circles on the grid's centres, each passing through
// the centres of its neighbours.
uint8_t Circles(int x, int y) {
  constexpr double Cell = 64;
  constexpr double Radius = Cell * 0.7071;
  bool onRing = false;
  int inside = 0;
  // The tile wraps, so each centre is counted once.
  for (int i = 0; i < WallpaperSize / Cell; ++i) {
    for (int j = 0; j < WallpaperSize / Cell; ++j) {
      for (int half = 0; half < 2; ++half) {
        const double cx = i * Cell + half * Cell / 2;
        const double cy = j * Cell + half * Cell / 2;
        const double d = WrappedDistance(x, y, cx, cy);
        if (std::fabs(d - Radius) < 0.6) onRing = true;
        if (d < Radius) ++inside;
      }
    }
  }
  if (onRing) return Line;
  // Where two circles overlap the petal shows lighter.
  return inside >= 3 ? Light : Ground;
}

const char* const FileNames[3] = {"WALL01.BMP", "WALL02.BMP", "WALL03.BMP"};

}  // namespace

TDib DrawWallpaper(int index) {
  TDib dib(WallpaperSize, WallpaperSize);
  switch (index) {
    case 0: Fill(dib, Waves); break;
    case 1: HempLeaf(dib); break;
    default: Fill(dib, Circles); break;
  }
  const int first = WallpaperInkFirst + InksPerWallpaper * index;
  for (int y = 0; y < WallpaperSize; ++y)
    for (int x = 0; x < WallpaperSize; ++x) dib.Row(y)[x] = static_cast<uint8_t>(first + dib.Row(y)[x]);
  SetMasterColours(dib);
  return dib;
}

void WriteWallpapers(const std::string& gameFolder) {
  for (int i = 0; i < 3; ++i) DrawWallpaper(i).WriteFile(gameFolder + "/" + FileNames[i]);
}

std::string CheckWallpapers(const std::string& gameFolder) {
  std::string problems;
  for (int i = 0; i < 3; ++i) {
    const std::string path = gameFolder + "/" + FileNames[i];
    try {
      problems += RawPictureProblems(path, TDib::FromFile(path), WallpaperSize, WallpaperSize, false);
    } catch (const DibError& e) {
      problems += path + ": " + e.what() + "\n";
    }
  }
  return problems;
}
