#include "tools/mkdata/land_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <stdexcept>

#include "tools/mkdata/province_shapes_table.h"

namespace {

// Degrees of longitude shrink with latitude; this is their length near the middle of the country.
constexpr double LongitudeScale = 0.809;  // cos 36 degrees
// How far the warp may miss the province middles to stay smooth (0 passes through each).
constexpr double WarpStiffness = 1.0;
// How far, in pixels, province borders wander off the straight lines between seeds.
constexpr double BorderWander = 3.0;
// The smallest stray piece of a province that is kept, in pixels.
constexpr size_t MinimumIslet = 12;
// How far inside the sea margin the land starts to ease away from the edges, in pixels.
constexpr double EdgeEase = 12.0;

MapPoint Plane(const GeoPoint& p) { return {p.lon * LongitudeScale, p.lat}; }

double Kernel(double dx, double dy) {
  const double r2 = dx * dx + dy * dy;
  return r2 <= 0 ? 0 : 0.5 * r2 * std::log(r2);
}

// Solves a x = b by Gaussian elimination with partial pivoting.
std::vector<double> Solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t row = col + 1; row < n; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    if (std::fabs(a[pivot][col]) < 1e-12) throw std::runtime_error("the map warp has no solution");
    std::swap(a[pivot], a[col]);
    std::swap(b[pivot], b[col]);
    for (size_t row = 0; row < n; ++row) {
      if (row == col) continue;
      const double f = a[row][col] / a[col][col];
      if (f == 0) continue;
      for (size_t k = col; k < n; ++k) a[row][k] -= f * a[col][k];
      b[row] -= f * b[col];
    }
  }
  std::vector<double> x(n);
  for (size_t i = 0; i < n; ++i) x[i] = b[i] / a[i][i];
  return x;
}

// A value in -1..1 for each lattice point, the same for the same arguments.
double Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return (h & 0xFFFF) / 32767.5 - 1.0;
}

// Value noise: the lattice values blended with a smooth step.
double Smooth(double x, double y, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = Hash(x0, y0, seed) + (Hash(x0 + 1, y0, seed) - Hash(x0, y0, seed)) * sx;
  const double bottom = Hash(x0, y0 + 1, seed) + (Hash(x0 + 1, y0 + 1, seed) - Hash(x0, y0 + 1, seed)) * sx;
  return top + (bottom - top) * sy;
}

// Two octaves, for province borders that wander rather than run straight.
double BorderNoise(double x, double y, uint32_t seed) {
  return 0.7 * Smooth(x / 14.0, y / 14.0, seed) + 0.3 * Smooth(x / 5.0, y / 5.0, seed + 7);
}

// A coast edge broken into short steps that wander off the straight line a little, so the warped
// coast reads as a coast rather than a polygon. Each edge's wandering depends only on its end points.
void RoughEdge(const GeoPoint& a, const GeoPoint& b, int depth, std::vector<GeoPoint>& out) {
  const double dx = b.lon - a.lon, dy = b.lat - a.lat;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (depth == 0 || length < 0.03) {
    out.push_back(a);
    return;
  }
  const int keyX = static_cast<int>(std::lround((a.lon + b.lon) * 500));
  const int keyY = static_cast<int>(std::lround((a.lat + b.lat) * 500));
  const double offset = 0.12 * length * Hash(keyX, keyY, 91);
  const GeoPoint mid{(a.lon + b.lon) / 2 - dy / length * offset, (a.lat + b.lat) / 2 + dx / length * offset};
  RoughEdge(a, mid, depth - 1, out);
  RoughEdge(mid, b, depth - 1, out);
}

// A coordinate eased toward the inside of low..high: unchanged farther than EdgeEase from both ends,
// bent smoothly near them so that it never passes either.
double EaseInside(double t, double low, double high) {
  if (t > high - EdgeEase) return high - EdgeEase + EdgeEase * std::tanh((t - (high - EdgeEase)) / EdgeEase);
  if (t < low + EdgeEase) return low + EdgeEase - EdgeEase * std::tanh((low + EdgeEase - t) / EdgeEase);
  return t;
}

// A warped point kept off the sea margin of the base picture. Land that the warp takes toward an edge
// (a peninsula's tip, an island at the corner of the map) draws in a little instead of being cut.
MapPoint OffTheEdges(const MapPoint& p) {
  return {EaseInside(p.x, BaseMapLeft + SeaMargin, BaseMapLeft + BaseMapWidth - SeaMargin),
          EaseInside(p.y, BaseMapTop + SeaMargin, BaseMapTop + BaseMapHeight - SeaMargin)};
}

std::vector<GeoPoint> Roughened(const std::vector<GeoPoint>& ring) {
  std::vector<GeoPoint> out;
  for (size_t i = 0; i < ring.size(); ++i) RoughEdge(ring[i], ring[(i + 1) % ring.size()], 4, out);
  return out;
}

struct Extent {
  int left, top, right, bottom;  // right and bottom exclusive
};

// Where a province's land may lie: inside its hit box, right of and below its drawing position, and
// inside the base picture, so the pieces never cover the rank frame.
Extent ProvinceExtent(int p) {
  const MapProvinceBox& box = MapProvinceBoxes[p];
  return {std::max(box.PieceLeft(), BaseMapLeft), std::max(box.PieceTop(), BaseMapTop),
          std::min(box.HitRight(), BaseMapLeft + BaseMapWidth), std::min(box.HitBottom(), BaseMapTop + BaseMapHeight)};
}

bool Inside(const Extent& e, int x, int y) { return x >= e.left && x < e.right && y >= e.top && y < e.bottom; }

std::vector<MapPoint> BoxMiddles() {
  std::vector<MapPoint> middles;
  for (int p = 0; p < NationalProvinceCount; ++p) {
    const Extent e = ProvinceExtent(p);
    middles.push_back({(e.left + e.right) / 2.0, (e.top + e.bottom) / 2.0});
  }
  return middles;
}

// Even-odd fill of a closed ring, sampled at pixel centres.
void Rasterise(const std::vector<MapPoint>& ring, int width, int height, std::vector<uint8_t>& inside) {
  std::vector<double> crossings;
  for (int y = 0; y < height; ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < ring.size(); ++i) {
      const MapPoint& a = ring[i];
      const MapPoint& b = ring[(i + 1) % ring.size()];
      if ((a.y <= sy) == (b.y <= sy)) continue;
      crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      const int to = std::min(width - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1);
      for (int x = from; x <= to; ++x) inside[y * width + x] ^= 1;
    }
  }
}

// Each land pixel goes to the province, among those whose box may hold it, with the nearest seed
// after a small wandering shift of the pixel; land no box holds is left to the sea.
std::vector<int8_t> ShareOut(const std::vector<uint8_t>& provinceLand, const std::vector<std::vector<MapPoint>>& seeds,
                             double wander) {
  std::vector<int8_t> owner(provinceLand.size(), SeaPixel);
  std::vector<Extent> extents;
  for (int p = 0; p < NationalProvinceCount; ++p) extents.push_back(ProvinceExtent(p));
  for (int y = 0; y < NationalMapHeight; ++y)
    for (int x = 0; x < NationalMapWidth; ++x) {
      if (!provinceLand[y * NationalMapWidth + x]) continue;
      const double sx = x + 0.5 + wander * BorderNoise(x, y, 1);
      const double sy = y + 0.5 + wander * BorderNoise(x, y, 2);
      int best = -1;
      double bestDistance = 0;
      for (int p = 0; p < NationalProvinceCount; ++p) {
        if (!Inside(extents[p], x, y)) continue;
        for (const MapPoint& seed : seeds[p]) {
          const double d = (sx - seed.x) * (sx - seed.x) + (sy - seed.y) * (sy - seed.y);
          if (best < 0 || d < bestDistance) {
            best = p;
            bestDistance = d;
          }
        }
      }
      if (best >= 0) owner[y * NationalMapWidth + x] = static_cast<int8_t>(best);
    }
  return owner;
}

}  // namespace

double MapNoise(double x, double y, uint32_t seed) { return Smooth(x, y, seed); }

GeoWarp::GeoWarp(const std::vector<GeoPoint>& from, const std::vector<MapPoint>& to, double stiffness) {
  const size_t n = from.size();
  for (const GeoPoint& p : from) centres_.push_back(Plane(p));
  std::vector<std::vector<double>> a(n + 3, std::vector<double>(n + 3, 0.0));
  std::vector<double> bx(n + 3, 0.0), by(n + 3, 0.0);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j)
      a[i][j] = Kernel(centres_[i].x - centres_[j].x, centres_[i].y - centres_[j].y) + (i == j ? stiffness : 0);
    const double affine[3] = {1, centres_[i].x, centres_[i].y};
    for (int k = 0; k < 3; ++k) a[i][n + k] = a[n + k][i] = affine[k];
    bx[i] = to[i].x;
    by[i] = to[i].y;
  }
  weightsX_ = Solve(a, bx);
  weightsY_ = Solve(a, by);
}

MapPoint GeoWarp::operator()(const GeoPoint& geo) const {
  const MapPoint p = Plane(geo);
  const size_t n = centres_.size();
  double x = weightsX_[n] + weightsX_[n + 1] * p.x + weightsX_[n + 2] * p.y;
  double y = weightsY_[n] + weightsY_[n + 1] * p.x + weightsY_[n + 2] * p.y;
  for (size_t i = 0; i < n; ++i) {
    const double k = Kernel(p.x - centres_[i].x, p.y - centres_[i].y);
    x += weightsX_[i] * k;
    y += weightsY_[i] * k;
  }
  return {x, y};
}

NationalLand::NationalLand()
    : width_(NationalMapWidth),
      height_(NationalMapHeight),
      owner_(static_cast<size_t>(width_) * height_, SeaPixel),
      depth_(owner_.size(), 0) {
  const GeoWarp warp(ProvinceMiddles(), BoxMiddles(), WarpStiffness);

  std::vector<uint8_t> provinceLand(owner_.size(), 0);
  std::vector<uint8_t> unclaimed(owner_.size(), 0);
  std::vector<uint8_t> lakes(owner_.size(), 0);
  for (const CoastOutline& outline : JapanOutlines()) {
    std::vector<MapPoint> ring;
    for (const GeoPoint& g : Roughened(outline.points)) ring.push_back(OffTheEdges(warp(g)));
    Rasterise(ring, width_, height_,
              outline.kind == OutlineKind::Provinces ? provinceLand
              : outline.kind == OutlineKind::Lake    ? lakes
                                                     : unclaimed);
  }
  for (size_t i = 0; i < owner_.size(); ++i)
    if (lakes[i]) {
      provinceLand[i] = unclaimed[i] = 0;
      owner_[i] = LakePixel;
    }
  for (int y = BaseMapTop; y < BaseMapTop + BaseMapHeight; ++y)
    for (int x = BaseMapLeft; x < BaseMapLeft + BaseMapWidth; ++x)
      if (unclaimed[y * width_ + x] && !provinceLand[y * width_ + x]) owner_[y * width_ + x] = UnclaimedLand;
  std::vector<std::vector<MapPoint>> seeds;
  for (const auto& province : ProvinceSeeds()) {
    seeds.emplace_back();
    for (const GeoPoint& g : province) seeds.back().push_back(OffTheEdges(warp(g)));
  }
  const std::vector<int8_t> shared = ShareOut(provinceLand, seeds, BorderWander);
  for (size_t i = 0; i < owner_.size(); ++i)
    if (shared[i] >= 0) owner_[i] = shared[i];
  KeepProvincesWhole();
  MeasureDepth();
}

int NationalLand::OwnerAt(int x, int y) const {
  if (x < BaseMapLeft || y < BaseMapTop || x >= BaseMapLeft + BaseMapWidth || y >= BaseMapTop + BaseMapHeight)
    return SeaPixel;
  return owner_[y * width_ + x];
}

int NationalLand::InlandDepth(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return depth_[y * width_ + x];
}

// A province cut into pieces by its neighbours keeps its largest piece; a stray piece that touches a
// neighbour whose box can take it joins that neighbour. Islands and other pieces of a fair size stay.
void NationalLand::KeepProvincesWhole() {
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  std::vector<int> component(owner_.size(), -1);
  for (int pass = 0; pass < 3; ++pass) {
    std::fill(component.begin(), component.end(), -1);
    struct Piece {
      int province;
      std::vector<int> pixels;
    };
    std::vector<Piece> pieces;
    for (int start = 0; start < static_cast<int>(owner_.size()); ++start) {
      if (owner_[start] < 0 || component[start] >= 0) continue;
      Piece piece{owner_[start], {}};
      std::deque<int> queue{start};
      component[start] = static_cast<int>(pieces.size());
      while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        piece.pixels.push_back(at);
        for (int k = 0; k < 4; ++k) {
          const int x = at % width_ + dx[k], y = at / width_ + dy[k];
          if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
          const int next = y * width_ + x;
          if (owner_[next] != piece.province || component[next] >= 0) continue;
          component[next] = static_cast<int>(pieces.size());
          queue.push_back(next);
        }
      }
      pieces.push_back(std::move(piece));
    }
    std::vector<size_t> largest(NationalProvinceCount, 0);
    for (const Piece& piece : pieces) largest[piece.province] = std::max(largest[piece.province], piece.pixels.size());
    bool moved = false;
    for (const Piece& piece : pieces) {
      if (piece.pixels.size() == largest[piece.province]) continue;
      std::vector<int> contacts(NationalProvinceCount, 0);
      for (int at : piece.pixels)
        for (int k = 0; k < 4; ++k) {
          const int o = OwnerAt(at % width_ + dx[k], at / width_ + dy[k]);
          if (o >= 0 && o != piece.province) ++contacts[o];
        }
      int target = -1;
      for (int q = 0; q < NationalProvinceCount; ++q) {
        if (contacts[q] == 0 || (target >= 0 && contacts[q] <= contacts[target])) continue;
        const Extent e = ProvinceExtent(q);
        if (std::all_of(piece.pixels.begin(), piece.pixels.end(),
                        [&](int at) { return Inside(e, at % width_, at / width_); }))
          target = q;
      }
      // A speck no neighbour can take, such as the tip of a peninsula beyond its own box, goes under
      // the sea rather than show as a stray dot of another province.
      if (target < 0 && piece.pixels.size() >= MinimumIslet) continue;
      for (int at : piece.pixels) owner_[at] = target < 0 ? SeaPixel : static_cast<int8_t>(target);
      moved = true;
    }
    if (!moved) break;
  }
}

void NationalLand::MeasureDepth() {
  constexpr int Cap = 15;
  std::deque<int> queue;
  for (int i = 0; i < static_cast<int>(owner_.size()); ++i) {
    const bool water = owner_[i] == SeaPixel || owner_[i] == LakePixel;
    depth_[i] = water ? 0 : Cap;
    if (water) queue.push_back(i);
  }
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    for (int ky = -1; ky <= 1; ++ky)
      for (int kx = -1; kx <= 1; ++kx) {
        const int x = at % width_ + kx, y = at / width_ + ky;
        if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        const int next = y * width_ + x;
        if (depth_[next] > depth_[at] + 1) {
          depth_[next] = static_cast<uint8_t>(depth_[at] + 1);
          queue.push_back(next);
        }
      }
  }
}
