/*
 * Places each castle's icon on its province map in two passes over a MarkerSteps-square grid.
 * LayOutMarkers runs a spring layout for each province in the unit square, then snaps each castle,
 * in id order, to the nearest free cell. LayOutBorderMarkers reads the castle cells back from
 * geo.markers, so those must already hold the places, and puts the castles of other provinces one
 * road away on free cells at the grid's edge. Both functions expect each province's castles to be
 * the consecutive ids firstCastle to lastCastle. PlaceOf turns a cell into x8/y8, and CellOf turns
 * it back.
 */
#include "tools/mkdata/province_markers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/province_map.h"

namespace {

struct Point {
  double x;
  double y;
};

// The step size shrinks over these rounds, so the layout settles by the end.
constexpr int Rounds = 400;

// The unit vector from a toward b, or zero when they coincide.
Point Toward(Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // The zero result avoids a division by zero; callers test for it.
  return length > 0 ? Point{dx / length, dy / length} : Point{0, 0};
}

// After scaling by MarkerSteps - 1 = 13, a position maps to about cells 0.52 to 12.48.
double Clamp(double v) { return v < 0.04 ? 0.04 : v > 0.96 ? 0.96 : v; }

// A spring layout in the unit square: links pull, every pair pushes apart, a castle with roads to
// other provinces is drawn toward the border they cross.
std::vector<Point> SpringLayout(const Geography& geo, const ProvinceSource& province) {
  const int first = province.firstCastle;
  const int n = province.lastCastle - first + 1;
  const Point centre{province.mapX * 1.0, province.mapY * 1.0};
  std::vector<Point> pos(n);
  std::vector<Point> exit(n, {0, 0});
  std::vector<bool> hasExit(n, false);
  // The province comes from the first castle and is compared with each road's far castle to find
  // the roads that leave the province.
  const uint8_t self = geo.castles[first].province;
  for (int i = 0; i < n; ++i) {
    Point sum{0, 0};
    for (const RoadLink& link : geo.links[first + i]) {
      const CastleSource& far = geo.castles[link.castle];
      if (far.province == self) continue;
      const ProvinceSource& other = geo.provinces[far.province];
      const Point d = Toward(centre, {other.mapX * 1.0, other.mapY * 1.0});
      sum.x += d.x;
      sum.y += d.y;
      hasExit[i] = true;
    }
    // The sum of unit directions toward the neighbouring provinces is normalised and set 0.42 from
    // the square's centre. One road due east gives an exit of (0.92, 0.5). Roads due east and due
    // west cancel to zero, which puts the exit at (0.5, 0.5) while hasExit stays true.
    const Point d = Toward({0, 0}, sum);
    exit[i] = {0.5 + 0.42 * d.x, 0.5 + 0.42 * d.y};
    // Castles without exits start on a circle of radius 0.2, and castle 0 starts at the centre.
    const double angle = 2.0 * M_PI * i / n;
    pos[i] = hasExit[i] ? exit[i] : Point{0.5 + 0.2 * std::cos(angle), 0.5 + 0.2 * std::sin(angle)};
    if (i == 0 && !hasExit[0]) pos[0] = {0.5, 0.5};
  }
  // The natural spacing: with 3 castles, k = 0.9 / 2 = 0.45.
  const double k = 0.9 / std::sqrt(static_cast<double>(n) + 1.0);
  for (int round = 0; round < Rounds; ++round) {
    std::vector<Point> move(n, {0, 0});
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        if (a == b) continue;
        double dx = pos[a].x - pos[b].x;
        double dy = pos[a].y - pos[b].y;
        double d2 = dx * dx + dy * dy;
        // The offset depends on a - b, so the two castles of a pair are pushed opposite ways.
        if (d2 < 1e-6) {  // two castles on one spot: part them along a fixed direction
          dx = 0.01 * (a - b);
          dy = 0.007 * (b - a);
          d2 = dx * dx + dy * dy;
        }
        // The push has size k² / distance, along the line from b to a.
        const double push = k * k / d2;
        move[a].x += dx * push;
        move[a].y += dy * push;
      }
    for (int a = 0; a < n; ++a) {
      for (const RoadLink& link : geo.links[first + a]) {
        const int b = link.castle - first;
        // Roads to other provinces act only through the exit pull below.
        if (b < 0 || b >= n) continue;
        const double dx = pos[b].x - pos[a].x;
        const double dy = pos[b].y - pos[a].y;
        // The pull toward a linked castle has size distance² / k.
        const double pull = std::sqrt(dx * dx + dy * dy) / k;
        move[a].x += dx * pull;
        move[a].y += dy * pull;
      }
      if (hasExit[a]) {
        move[a].x += (exit[a].x - pos[a].x) * 2.0;
        move[a].y += (exit[a].y - pos[a].y) * 2.0;
      }
      move[a].x += (0.5 - pos[a].x) * 0.1;
      move[a].y += (0.5 - pos[a].y) * 0.1;
    }
    // The step falls from 0.052 in round 0 to about 0.002 in round 399.
    const double step = 0.05 * (1.0 - static_cast<double>(round) / Rounds) + 0.002;
    for (int a = 0; a < n; ++a) {
      const double length = std::sqrt(move[a].x * move[a].x + move[a].y * move[a].y);
      if (length <= 0) continue;
      // The move keeps its direction, but its length is capped at step.
      const double scale = std::min(step, length) / length;
      pos[a] = {Clamp(pos[a].x + move[a].x * scale), Clamp(pos[a].y + move[a].y * scale)};
    }
  }
  return pos;
}

using Grid = bool[MarkerSteps][MarkerSteps];

MarkerPlace PlaceOf(int x, int y) {
  // Cell 0 gives 1 and cell 13 gives 1 + 3 * 13 = 40.
  return {static_cast<uint8_t>(MarkerFirst + MarkerStep * x), static_cast<uint8_t>(MarkerFirst + MarkerStep * y)};
}

// Integer division turns any value between grid steps into the cell below it.
int CellOf(uint8_t x8) { return (x8 - MarkerFirst) / MarkerStep; }

bool OnEdge(int x, int y) { return x == 0 || y == 0 || x == MarkerSteps - 1 || y == MarkerSteps - 1; }

// Whether a cell touches one of the given cells, side or corner.
bool Touches(const Grid& cells, int x, int y) {
  // The 3 x 3 square includes the cell itself, so a taken cell also touches.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = x + dx, cy = y + dy;
      if (cx >= 0 && cy >= 0 && cx < MarkerSteps && cy < MarkerSteps && cells[cy][cx]) return true;
    }
  return false;
}

// Takes the free cell nearest to (gx, gy) among those the filter admits; false when none is left.
template <typename Admits>
bool TakeNearest(Grid& taken, double gx, double gy, Admits admits, int& cellX, int& cellY) {
  double best = std::numeric_limits<double>::max();
  for (int y = 0; y < MarkerSteps; ++y)
    for (int x = 0; x < MarkerSteps; ++x) {
      if (taken[y][x] || !admits(x, y)) continue;
      const double d = (x - gx) * (x - gx) + (y - gy) * (y - gy);
      // The strict < keeps the first cell in row-major order when distances tie.
      if (d < best) {
        best = d;
        cellX = x;
        cellY = y;
      }
    }
  if (best == std::numeric_limits<double>::max()) return false;
  taken[cellY][cellX] = true;
  return true;
}

bool AnyCell(int, int) { return true; }

// Where a road from the cell `from` heading along d leaves the grid.
Point EdgeAlong(Point from, Point d) {
  const double last = MarkerSteps - 1;
  // Gives the multiple of step that reaches the grid's last index or 0 along one axis. A zero step
  // never limits t, so d must not be zero on both axes.
  const auto reach = [last](double at, double step) {
    return step > 0 ? (last - at) / step : step < 0 ? -at / step : std::numeric_limits<double>::max();
  };
  // From cell (6, 6) with d = (1, 0): x reaches 13 after t = 7, so the result is (13, 6).
  const double t = std::min(reach(from.x, d.x), reach(from.y, d.y));
  return {from.x + d.x * t, from.y + d.y * t};
}

}  // namespace

std::vector<MarkerPlace> LayOutMarkers(const Geography& geo) {
  std::vector<MarkerPlace> places(geo.castles.size());
  for (const ProvinceSource& province : geo.provinces) {
    const std::vector<Point> pos = SpringLayout(geo, province);
    Grid taken = {};
    for (std::size_t i = 0; i < pos.size(); ++i) {
      int x = 0, y = 0;  // a province has far fewer castles than the grid has cells
      // Unit-square positions are scaled to cell coordinates 0 to 13. The return value is ignored
      // and relies on the comment above.
      TakeNearest(taken, pos[i].x * (MarkerSteps - 1), pos[i].y * (MarkerSteps - 1), AnyCell, x, y);
      places[province.firstCastle + i] = PlaceOf(x, y);
    }
  }
  return places;
}

std::vector<std::vector<BorderMarker>> LayOutBorderMarkers(const Geography& geo) {
  std::vector<std::vector<BorderMarker>> border(geo.provinces.size());
  for (std::size_t p = 0; p < geo.provinces.size(); ++p) {
    const ProvinceSource& province = geo.provinces[p];
    // Border markers stop once their count reaches the markers left over after the province's own
    // castles.
    const std::size_t room = ProvinceMarkerCount - (province.lastCastle - province.firstCastle + 1);
    Grid own = {};
    for (int c = province.firstCastle; c <= province.lastCastle; ++c)
      own[CellOf(geo.markers[c].y8)][CellOf(geo.markers[c].x8)] = true;
    Grid taken;
    // taken starts as the own cells. Each border marker is added to it as it is placed, so the
    // later ones keep clear of the earlier ones too.
    std::copy(&own[0][0], &own[0][0] + MarkerSteps * MarkerSteps, &taken[0][0]);
    // On the edge and clear of every icon, so that each road shows up to its castle; failing that
    // clear of the province's own icons, then anywhere on the edge, then anywhere.
    const auto alone = [&](int x, int y) { return OnEdge(x, y) && !Touches(taken, x, y); };
    const auto clearOfOwn = [&](int x, int y) { return OnEdge(x, y) && !Touches(own, x, y); };
    const Point centre{province.mapX * 1.0, province.mapY * 1.0};
    for (int c = province.firstCastle; c <= province.lastCastle; ++c) {
      const Point from{CellOf(geo.markers[c].x8) * 1.0, CellOf(geo.markers[c].y8) * 1.0};
      for (const RoadLink& link : geo.links[c]) {
        const CastleSource& far = geo.castles[link.castle];
        if (far.province == p || border[p].size() == room) continue;
        // A castle reached by several roads from this province is placed only once.
        if (std::any_of(border[p].begin(), border[p].end(),
                        [&](const BorderMarker& m) { return m.castle == link.castle; }))
          continue;
        const ProvinceSource& other = geo.provinces[far.province];
        Point d = Toward(centre, {other.mapX * 1.0, other.mapY * 1.0});
        // When the other province has the same map point, the direction runs from the grid's
        // centre to the castle. When the castle itself sits at the centre, it runs east.
        if (d.x == 0 && d.y == 0) d = Toward({(MarkerSteps - 1) / 2.0, (MarkerSteps - 1) / 2.0}, from);
        if (d.x == 0 && d.y == 0) d = {1, 0};
        const Point edge = EdgeAlong(from, d);
        int x = 0, y = 0;
        // The four filters are tried from strictest to loosest. A castle is left out only when
        // every filter fails.
        if (TakeNearest(taken, edge.x, edge.y, alone, x, y) || TakeNearest(taken, edge.x, edge.y, clearOfOwn, x, y) ||
            TakeNearest(taken, edge.x, edge.y, OnEdge, x, y) || TakeNearest(taken, edge.x, edge.y, AnyCell, x, y))
          border[p].push_back({link.castle, PlaceOf(x, y)});
      }
    }
  }
  return border;
}
