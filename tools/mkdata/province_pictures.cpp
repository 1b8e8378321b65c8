#include "tools/mkdata/province_pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "model/province_map.h"
#include "tools/mkdata/land_shape.h"
#include "tools/mkdata/national_map.h"
#include "tools/mkdata/province_shapes_table.h"
#include "tools/mkdata/seigaiha.h"

namespace {

constexpr int N = ProvinceMapSize;
constexpr int IconSize = 24;

// Prussian-blue sea, warm plains, green hills and blue-grey mountains; the neighbours in faded tones.
constexpr uint32_t InkColours[ProvinceMapInkCount] = {
    0x000000,                                // black
    0x1F3F6B, 0x3A6090, 0x2B5283, 0x5B8CB6,  // deep, crest, open, shallow water
    0xDCE8EC,                                // surf
    0xE2DDA6, 0xD3CF95, 0xBDB97E,            // plain light, ground, shade
    0xB0C67E, 0x95B068, 0x738F4E,            // hills
    0x9EAB94, 0x7D8C76, 0x5A6856,            // mountains
    0x5E8449, 0x45643A,                      // forest
    0xC4BEAA, 0xAEA894, 0xAAAA94, 0x93937F,  // neighbours' plains, hills
    0x908E80, 0x777567,                      // neighbours' mountains
    0x9A3222,                                // the province border, in vermilion
    0x3A4636, 0x6C6C60,                      // coast lines
    0x4F82B4,                                // rivers
    0xC4503A,                                // roads
    0xE8EEF0,                                // sea routes
};

struct Site {
  double x, y;  // centre of the icon square
  int left, top;
};

Site SiteAt(const MarkerPlace& m) { return {m.x8 * 8 + IconSize / 2.0, m.y8 * 8 + IconSize / 2.0, m.x8 * 8, m.y8 * 8}; }

double Fbm(double x, double y, uint32_t seed) {
  return 0.57 * MapNoise(x, y, seed) + 0.29 * MapNoise(2 * x, 2 * y, seed + 1) +
         0.14 * MapNoise(4 * x, 4 * y, seed + 2);
}

double SmoothStep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

bool IsWater(int owner) { return owner == SeaPixel || owner == LakePixel; }

// Steps (8-connected) from the nearest pixel where from() holds, capped.
std::vector<int> DistanceFrom(const std::function<bool(int)>& from, int cap) {
  std::vector<int> d(N * N, cap);
  std::deque<int> queue;
  for (int i = 0; i < N * N; ++i)
    if (from(i)) {
      d[i] = 0;
      queue.push_back(i);
    }
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    if (d[at] + 1 >= cap) continue;
    for (int ky = -1; ky <= 1; ++ky)
      for (int kx = -1; kx <= 1; ++kx) {
        const int x = at % N + kx, y = at / N + ky;
        if (x < 0 || y < 0 || x >= N || y >= N) continue;
        if (d[y * N + x] > d[at] + 1) {
          d[y * N + x] = d[at] + 1;
          queue.push_back(y * N + x);
        }
      }
  }
  return d;
}

// A province map in the making: who owns each pixel, the relief, and the inks laid so far.
class ProvincePainter {
 public:
  ProvincePainter(const Geography& geo, int province) : geo_(geo), p_(province), owner_(N * N), ink_(N * N) {
    for (int c = geo.provinces[p_].firstCastle; c <= geo.provinces[p_].lastCastle; ++c)
      sites_.push_back(SiteAt(geo.markers[c]));
    for (const BorderMarker& far : geo.borderMarkers[p_]) borderSites_.push_back({far.castle, SiteAt(far.place)});
    Project();
    SmoothOwners(4);
    SmoothOwners(3);
    ReachEverySite();
    Relief();
    Lay();
    Rivers();
    Roads();
    for (const Site& s : sites_) ClearIconSquare(s);
    for (const auto& [castle, s] : borderSites_) ClearIconSquare(s);
  }

  TDib Picture() const {
    TDib dib(N, N);
    for (int i = 0; i < 256; ++i) {
      const uint32_t rgb = i < ProvinceMapInkCount ? InkColours[i] : 0;
      dib.SetColor(
          i, RgbQuad{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0});
    }
    for (int y = 0; y < N; ++y) std::copy_n(ink_.begin() + y * N, N, dib.Row(y));
    return dib;
  }

 private:
  int Owner(int x, int y) const { return x < 0 || y < 0 || x >= N || y >= N ? SeaPixel : owner_[y * N + x]; }
  bool Own(int x, int y) const { return Owner(x, y) == p_; }
  void Set(int x, int y, uint8_t ink) {
    if (x >= 0 && y >= 0 && x < N && y < N) ink_[y * N + x] = ink;
  }
  static bool Near(const Site& s, int x, int y, int margin) {
    return x >= s.left - margin && x < s.left + IconSize + margin && y >= s.top - margin &&
           y < s.top + IconSize + margin;
  }
  bool OnSite(int x, int y, int margin) const {
    for (const Site& s : sites_)
      if (Near(s, x, y, margin)) return true;
    for (const auto& [castle, s] : borderSites_)
      if (Near(s, x, y, margin)) return true;
    return false;
  }
  // The ground the game's icon is drawn over.
  void ClearIconSquare(const Site& s) {
    for (int y = s.top; y < s.top + IconSize; ++y)
      for (int x = s.left; x < s.left + IconSize; ++x) Set(x, y, PlainGround);
  }
  const Site* BorderSite(uint16_t castle) const {
    for (const auto& [far, s] : borderSites_)
      if (far == castle) return &s;
    return nullptr;
  }

  // The national map's land seen through a zoom that spreads the province over its castle sites,
  // with a gentle warp so that borders and coasts wander as they would at this scale.
  void Project() {
    const NationalLand& land = NationalMapLand();
    int x0 = land.Width(), y0 = land.Height(), x1 = 0, y1 = 0;
    for (int y = 0; y < land.Height(); ++y)
      for (int x = 0; x < land.Width(); ++x)
        if (land.OwnerAt(x, y) == p_) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x + 1);
          y1 = std::max(y1, y + 1);
        }
    if (x1 <= x0) x0 = x1 = geo_.provinces[p_].mapX, y0 = y1 = geo_.provinces[p_].mapY, ++x1, ++y1;
    double sx0 = N, sy0 = N, sx1 = 0, sy1 = 0;
    for (const Site& s : sites_) {
      sx0 = std::min(sx0, s.x), sx1 = std::max(sx1, s.x), sy0 = std::min(sy0, s.y), sy1 = std::max(sy1, s.y);
    }
    const double w = x1 - x0, h = y1 - y0;
    const double fit = std::min(300.0 / w, 300.0 / h);
    scaleX_ = std::clamp((sx1 - sx0 + 40) / w, 0.8 * fit, 1.6 * fit);
    scaleY_ = std::clamp((sy1 - sy0 + 40) / h, 0.8 * fit, 1.6 * fit);
    const double ax = (sx0 + sx1) / 2, ay = (sy0 + sy1) / 2;
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    const uint32_t seed = 100 + p_;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const double wx = 0.8 * (MapNoise(x / 23.0, y / 23.0, seed) + 0.5 * MapNoise(x / 8.0, y / 8.0, seed + 1));
        const double wy = 0.8 * (MapNoise(x / 23.0, y / 23.0, seed + 2) + 0.5 * MapNoise(x / 8.0, y / 8.0, seed + 3));
        const double nx = cx + (x + 0.5 - ax) / scaleX_ + wx, ny = cy + (y + 0.5 - ay) / scaleY_ + wy;
        owner_[y * N + x] = land.OwnerAt(static_cast<int>(std::floor(nx)), static_cast<int>(std::floor(ny)));
      }
  }

  // Each pixel goes to the owner most common in the square of radius r around it, which rounds
  // off the steps of the zoom.
  void SmoothOwners(int r) {
    std::vector<int> owners = owner_;
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    std::vector<int> best(N * N, -1), smooth(N * N);
    std::vector<int> sums((N + 1) * (N + 1));
    for (int o : owners) {
      // Counts of the owner in every square, from a table of sums over the rectangles from (0, 0).
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
          sums[(y + 1) * (N + 1) + x + 1] = (owner_[y * N + x] == o) + sums[y * (N + 1) + x + 1] +
                                            sums[(y + 1) * (N + 1) + x] - sums[y * (N + 1) + x];
      for (int y = 0; y < N; ++y) {
        const int top = std::max(0, y - r), bottom = std::min(N, y + r + 1);
        for (int x = 0; x < N; ++x) {
          const int left = std::max(0, x - r), right = std::min(N, x + r + 1);
          const int count = sums[bottom * (N + 1) + right] - sums[top * (N + 1) + right] -
                            sums[bottom * (N + 1) + left] + sums[top * (N + 1) + left];
          if (count > best[y * N + x]) best[y * N + x] = count, smooth[y * N + x] = o;
        }
      }
    }
    owner_.swap(smooth);
  }

  // Every castle site stands on the province's own land: the zoomed land, softened, and a soft
  // mound around each site melt into one shape; a site far from the land reaches it by a neck.
  void ReachEverySite() {
    std::vector<double> field(N * N);
    for (int i = 0; i < N * N; ++i) field[i] = owner_[i] == p_ ? 1.0 : 0.0;
    BoxBlur(field, 7);
    BoxBlur(field, 7);
    const std::vector<int> base = owner_;
    const std::vector<int> nearest = NearestOwn(base);
    for (size_t k = 0; k < sites_.size(); ++k) {
      const Site& s = sites_[k];
      const int from = nearest[static_cast<int>(s.y) * N + static_cast<int>(s.x)];
      const double bx = from < 0 ? s.x : from % N, by = from < 0 ? s.y : from / N;
      const int x0 = std::max(0, static_cast<int>(std::min(s.x, bx)) - 62);
      const int x1 = std::min(N - 1, static_cast<int>(std::max(s.x, bx)) + 62);
      const int y0 = std::max(0, static_cast<int>(std::min(s.y, by)) - 62);
      const int y1 = std::min(N - 1, static_cast<int>(std::max(s.y, by)) + 62);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          // Distance to the segment from the site to the nearest own ground.
          const double vx = bx - s.x, vy = by - s.y, len2 = vx * vx + vy * vy;
          const double t = len2 > 0 ? std::clamp(((x - s.x) * vx + (y - s.y) * vy) / len2, 0.0, 1.0) : 0.0;
          const double neck = std::hypot(x - s.x - vx * t, y - s.y - vy * t);
          const double site = std::hypot(x - s.x, y - s.y);
          const double mound = std::max(0.0, 1.0 - site / 60.0);
          const double bridge = std::max(0.0, 1.0 - neck / 30.0) * 0.8;
          field[y * N + x] += 1.4 * std::max(mound * mound, bridge * bridge);
        }
    }
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const double edge = 0.5 + 0.12 * MapNoise(x / 13.0, y / 13.0, 300 + p_);
        if (field[y * N + x] > edge)
          owner_[y * N + x] = p_;
        else if (owner_[y * N + x] == p_)
          owner_[y * N + x] = NearestOther(base, x, y);
      }
    for (const Site& s : sites_)
      for (int y = s.top - 2; y < s.top + IconSize + 2; ++y)
        for (int x = s.left - 2; x < s.left + IconSize + 2; ++x) Claim(x, y);
  }
  // For every pixel, the own pixel reached first by a search outward from all own pixels at once
  // (near enough the nearest); -1 when the province has no land in view.
  std::vector<int> NearestOwn(const std::vector<int>& base) const {
    std::vector<int> nearest(N * N, -1);
    std::deque<int> queue;
    for (int i = 0; i < N * N; ++i)
      if (base[i] == p_) nearest[i] = i, queue.push_back(i);
    while (!queue.empty()) {
      const int at = queue.front();
      queue.pop_front();
      for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        const int x = at % N + dx, y = at / N + dy;
        if (x < 0 || y < 0 || x >= N || y >= N || nearest[y * N + x] >= 0) continue;
        nearest[y * N + x] = nearest[at];
        queue.push_back(y * N + x);
      }
    }
    return nearest;
  }
  // What lies around a pixel the province gives up: the sea or a neighbour, as seen nearby.
  int NearestOther(const std::vector<int>& base, int x, int y) const {
    for (int r = 1; r < 40; ++r)
      for (const auto& [dx, dy] : {std::pair{-r, 0}, std::pair{r, 0}, std::pair{0, -r}, std::pair{0, r}}) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < N && py < N && base[py * N + px] != p_) return base[py * N + px];
      }
    return SeaPixel;
  }
  static void BoxBlur(std::vector<double>& v, int r) {
    std::vector<double> tmp(N * N);
    for (int pass = 0; pass < 2; ++pass) {
      for (int y = 0; y < N; ++y) {
        double sum = 0;
        for (int x = -r; x <= r; ++x) sum += v[y * N + std::clamp(x, 0, N - 1)];
        for (int x = 0; x < N; ++x) {
          tmp[x * N + y] = sum / (2 * r + 1);
          sum += v[y * N + std::clamp(x + r + 1, 0, N - 1)] - v[y * N + std::clamp(x - r, 0, N - 1)];
        }
      }
      v.swap(tmp);  // transposed each pass, so two passes blur both ways and end upright
    }
  }
  void Claim(int x, int y) {
    if (x >= 0 && y >= 0 && x < N && y < N) owner_[y * N + x] = p_;
  }

  // Height: rolling noise that rises away from the water, flattened around every castle site.
  void Relief() {
    const std::vector<int> fromWater = DistanceFrom([&](int i) { return IsWater(owner_[i]); }, 80);
    height_.assign(N * N, 0);
    const uint32_t seed = 500 + p_;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        height_[y * N + x] = 0.30 + 0.42 * Fbm(x / 75.0, y / 75.0, seed) + 0.42 * fromWater[y * N + x] / 80.0;
      }
    // Flat ground around every castle.
    for (const Site& s : sites_)
      for (int y = std::max(0, static_cast<int>(s.y) - 27); y < std::min(N, static_cast<int>(s.y) + 28); ++y)
        for (int x = std::max(0, static_cast<int>(s.x) - 27); x < std::min(N, static_cast<int>(s.x) + 28); ++x) {
          const double t = SmoothStep((std::hypot(x - s.x, y - s.y) - 14) / 12);
          height_[y * N + x] = height_[y * N + x] * t + 0.22 * (1 - t);
        }
  }
  double Height(int x, int y) const { return height_[std::clamp(y, 0, N - 1) * N + std::clamp(x, 0, N - 1)]; }
  static int Band(double e) { return e < 0.50 ? 0 : e < 0.65 ? 1 : 2; }

  void Lay() {
    const std::vector<int> fromLand = DistanceFrom([&](int i) { return !IsWater(owner_[i]); }, 40);
    const uint32_t seed = 700 + p_;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const int owner = Owner(x, y);
        uint8_t ink;
        if (IsWater(owner)) {
          const int d = fromLand[y * N + x];
          ink = d <= 1 ? SurfLine : d <= 6 ? ShallowWater : d <= 16 ? OpenWater : OnWave(x, y) ? WaveCrest : DeepWater;
        } else {
          const double e = Height(x, y);
          const int band = Band(e);
          // Light from the upper left: slopes that face it are lighter, those turned away darker.
          const double slope = (Height(x - 2, y - 2) - Height(x + 2, y + 2)) * 30;
          const int shade = slope > 0.35 ? 0 : slope < -0.35 ? 2 : 1;
          // Mountains are outlined where they rise from the hills.
          const bool foot = band == 2 && (Band(Height(x - 1, y)) < 2 || Band(Height(x, y - 1)) < 2);
          if (owner == p_) {
            static const uint8_t inks[3][3] = {{PlainLight, PlainGround, PlainShade},
                                               {HillLight, HillGround, HillShade},
                                               {MountainLight, MountainGround, MountainShade}};
            ink = foot ? uint8_t{MountainShade} : inks[band][shade];
            if (band == 1 && MapNoise(x / 16.0, y / 16.0, seed) > 0.2) ink = shade == 2 ? ForestDark : Forest;
          } else {
            static const uint8_t inks[3][2] = {
                {NearPlain, NearPlainShade}, {NearHill, NearHillShade}, {NearMountain, NearMountainShade}};
            ink = inks[band][shade == 2 || foot];
          }
        }
        ink_[y * N + x] = ink;
      }
    // Coasts, the province's border two pixels wide, and thin borders between the neighbours.
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const int owner = Owner(x, y);
        if (IsWater(owner)) continue;
        const int around[4] = {Owner(x - 1, y), Owner(x + 1, y), Owner(x, y - 1), Owner(x, y + 1)};
        bool coast = false, border = false, nearBorder = false;
        for (int o : around) {
          coast = coast || IsWater(o);
          nearBorder = nearBorder || (!IsWater(o) && o != owner);
        }
        if (owner == p_)
          for (int r = 1; r <= 2; ++r)
            for (int o : {Owner(x - r, y), Owner(x + r, y), Owner(x, y - r), Owner(x, y + r)})
              border = border || (!IsWater(o) && o != p_);
        if (border)
          ink_[y * N + x] = BorderLine;
        else if (coast)
          ink_[y * N + x] = owner == p_ ? CoastLine : NearCoastLine;
        else if (nearBorder && owner != p_)
          ink_[y * N + x] = NearCoastLine;
      }
  }

  // Seigaiha scales on the open sea: the outer ring of each and a thin inner one.
  static bool OnWave(int x, int y) {
    const int d2 = SeigaihaDistance2(x, y, 28);
    return d2 >= 12 * 12 || (d2 >= 8 * 8 && d2 < 9 * 9);
  }

  // Rivers rise in the uplands and run down to the coast or the border, always away from the
  // province's edge, wandering as they go.
  void Rivers() {
    const std::vector<int> inland = DistanceFrom([&](int i) { return owner_[i] != p_; }, 200);
    std::vector<int> sources;
    for (int y = 8; y < N; y += 16)
      for (int x = 8; x < N; x += 16)
        if (inland[y * N + x] >= 28 && !OnSite(x, y, 24)) sources.push_back(y * N + x);
    std::sort(sources.begin(), sources.end(),
              [&](int a, int b) { return inland[a] > inland[b] || (inland[a] == inland[b] && a < b); });
    std::vector<int> chosen;
    for (int s : sources) {
      if (chosen.size() == 3) break;
      const bool apart = std::all_of(chosen.begin(), chosen.end(),
                                     [&](int c) { return std::hypot(c % N - s % N, c / N - s / N) > 90; });
      if (apart) chosen.push_back(s);
    }
    for (size_t k = 0; k < chosen.size(); ++k) {
      int at = chosen[k];
      const int length = inland[at];
      for (int step = 0; inland[at] > 0 && step < 800; ++step) {
        const int x = at % N, y = at / N;
        if (!OnSite(x, y, 2)) {
          Set(x, y, River);
          if (inland[at] < length * 2 / 3 && !OnSite(x + 1, y, 2)) Set(x + 1, y, River);
        }
        int next = -1;
        double best = 1e9;
        for (int ky = -1; ky <= 1; ++ky)
          for (int kx = -1; kx <= 1; ++kx) {
            const int nx = x + kx, ny = y + ky;
            if ((kx == 0 && ky == 0) || nx < 0 || ny < 0 || nx >= N || ny >= N) continue;
            const int i = ny * N + nx;
            if (inland[i] >= inland[at]) continue;
            const double score = MapNoise(nx / 11.0, ny / 11.0, 900 + p_ + static_cast<uint32_t>(k)) + 0.1 * inland[i];
            if (score < best) best = score, next = i;
          }
        if (next < 0) break;
        at = next;
      }
    }
  }

  // A road two pixels wide; over water it becomes a dashed sea route. Castle squares stay clear.
  void RoadPixel(double x, double y, int step) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
      const int px = ix + dx, py = iy + dy;
      if (px < 0 || py < 0 || px >= N || py >= N || OnSite(px, py, 0)) continue;
      if (IsWater(Owner(px, py))) {
        if (step % 8 < 4) Set(px, py, SeaRoute);
      } else {
        Set(px, py, Road);
      }
    }
  }
  // A gentle curve from a to b, bowed by a fixed amount for the pair.
  void Curve(double ax, double ay, double bx, double by, double bow) {
    const double mx = (ax + bx) / 2 - (by - ay) * bow, my = (ay + by) / 2 + (bx - ax) * bow;
    const int steps = static_cast<int>(std::hypot(bx - ax, by - ay) * 1.5) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const double x = (1 - t) * (1 - t) * ax + 2 * t * (1 - t) * mx + t * t * bx;
      const double y = (1 - t) * (1 - t) * ay + 2 * t * (1 - t) * my + t * t * by;
      RoadPixel(x, y, i * 2 / 3);
    }
  }
  void Roads() {
    const ProvinceSource& self = geo_.provinces[p_];
    for (int c = self.firstCastle; c <= self.lastCastle; ++c) {
      const Site& a = sites_[c - self.firstCastle];
      for (const RoadLink& link : geo_.links[c]) {
        const double bow = 0.12 * MapNoise(c * 0.37, link.castle * 0.53, 950);
        if (link.castle >= self.firstCastle && link.castle <= self.lastCastle) {
          if (link.castle < c) continue;
          const Site& b = sites_[link.castle - self.firstCastle];
          Curve(a.x, a.y, b.x, b.y, bow);
          continue;
        }
        // A road out of the province runs to the castle at its end on the map's edge, or, when the
        // map has no room for that castle, off the map toward the province it leads to.
        if (const Site* far = BorderSite(link.castle)) {
          Curve(a.x, a.y, far->x, far->y, bow);
          continue;
        }
        const ProvinceSource& other = geo_.provinces[geo_.castles[link.castle].province];
        double dx = (other.mapX - self.mapX) * scaleX_, dy = (other.mapY - self.mapY) * scaleY_;
        const double length = std::hypot(dx, dy);
        if (length == 0) continue;
        dx /= length, dy /= length;
        double reach = 0;
        while (reach < 2 * N && a.x + dx * reach >= -2 && a.x + dx * reach <= N + 2 && a.y + dy * reach >= -2 &&
               a.y + dy * reach <= N + 2)
          reach += 4;
        Curve(a.x, a.y, a.x + dx * reach, a.y + dy * reach, bow);
      }
    }
  }

  const Geography& geo_;
  const int p_;
  std::vector<int> owner_;
  std::vector<uint8_t> ink_;
  std::vector<double> height_;
  std::vector<Site> sites_;                             // the province's own castles
  std::vector<std::pair<uint16_t, Site>> borderSites_;  // castles of other provinces, by id
  double scaleX_ = 1, scaleY_ = 1;
};

}  // namespace

TDib DrawProvinceMap(const Geography& geo, int province) { return ProvincePainter(geo, province).Picture(); }

std::string ProvinceMapPictureFile(int province) {
  char name[32];
  std::snprintf(name, sizeof name, "SMAP/SMAP%02d.BMP", province);
  return name;
}

void WriteProvinceMapPictures(const std::string& gameFolder, const Geography& geo) {
  mkdir((gameFolder + "/SMAP").c_str(), 0755);
  NationalMapLand();  // drawn once before the workers share it
  // The maps are independent of each other: each worker draws every n-th province.
  const int provinces = static_cast<int>(geo.provinces.size());
  const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
  std::vector<std::string> failures(workers);
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      try {
        for (int p = w; p < provinces; p += workers)
          DrawProvinceMap(geo, p).WriteFile(gameFolder + "/" + ProvinceMapPictureFile(p));
      } catch (const DibError& e) {
        failures[w] = e.what();
      }
    });
  for (std::thread& t : threads) t.join();
  for (const std::string& failure : failures)
    if (!failure.empty()) throw DibError(failure);
}

std::string CheckProvinceMapPictures(const std::string& gameFolder) {
  std::vector<ProvinceMapRecord> blocks(NationalProvinceCount);
  std::ifstream in(gameFolder + "/SENZYUTU.BIN", std::ios::binary);
  const bool haveBlocks = static_cast<bool>(
      in.read(reinterpret_cast<char*>(blocks.data()), static_cast<std::streamsize>(blocks.size() * sizeof blocks[0])));
  std::string problems;
  for (int p = 0; p < NationalProvinceCount; ++p) {
    const std::string path = gameFolder + "/" + ProvinceMapPictureFile(p);
    try {
      const TDib dib = TDib::FromFile(path);
      if (dib.Width() != N || dib.AbsHeight() != N) {
        problems += path + ": " + std::to_string(dib.Width()) + " x " + std::to_string(dib.AbsHeight()) +
                    " pixels, not " + std::to_string(N) + " x " + std::to_string(N) + "\n";
        continue;
      }
      if (dib.IsTopDown()) problems += path + ": rows are stored top-down\n";
      bool darkTail = dib.NumColors() == 256;
      for (int i = 64; i < dib.NumColors(); ++i) darkTail = darkTail && dib.Color(i) == RgbQuad{};
      if (!darkTail) problems += path + ": colour-table entries 64-255 are not all black\n";
      bool badValue = false;
      for (int y = 0; y < N && !badValue; ++y)
        for (int x = 0; x < N && !badValue; ++x)
          if (dib.Row(y)[x] >= 64) {
            problems += path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                        std::to_string(dib.Row(y)[x]) + ", beyond the 64 of the picture band\n";
            badValue = true;
          }
      if (!haveBlocks) continue;
      for (const CastleMarker& m : blocks[p].markers) {
        if (m.castle == 0xFFFF || m.x8 > 41 || m.y8 > 41) continue;
        bool calm = true;
        for (int y = m.y8 * 8; y < m.y8 * 8 + IconSize; ++y)
          for (int x = m.x8 * 8; x < m.x8 * 8 + IconSize; ++x) calm = calm && dib.Row(y)[x] == PlainGround;
        if (!calm)
          problems += path + ": the ground under castle " + std::to_string(m.castle) + "'s icon at (" +
                      std::to_string(m.x8 * 8) + ", " + std::to_string(m.y8 * 8) + ") is not plain own land\n";
      }
    } catch (const DibError& e) {
      problems += path + ": " + e.what() + "\n";
    }
  }
  if (!haveBlocks) problems += gameFolder + "/SENZYUTU.BIN: cannot be read to check the castle sites\n";
  return problems;
}
