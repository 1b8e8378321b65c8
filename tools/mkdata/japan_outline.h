#pragma once
// The geography the national map is drawn from: coast outlines of the islands and Lake Biwa in
// degrees of longitude and latitude, and points that place and share out the provinces.

#include <vector>

struct GeoPoint {
  double lon;
  double lat;
};

enum class OutlineKind {
  // Land shared out among the provinces whose boxes cover it; land outside every box is sea.
  Provinces,
  // Land outside the game's provinces, drawn only in the base picture.
  Unclaimed,
  // Water inside the land.
  Lake,
};

struct CoastOutline {
  const char* name;
  OutlineKind kind;
  std::vector<GeoPoint> points;  // a closed ring, the last point joined to the first
};

// The main islands, the small ones that show at the map's scale, and Lake Biwa.
const std::vector<CoastOutline>& JapanOutlines();
// One point per province id, in the province: the map warp takes it to the middle of the province's
// box. The points are placed so that the warped land reaches the edges of every box and hardly beyond.
const std::vector<GeoPoint>& ProvinceMiddles();
// Per province id, one to four points over the province; land goes to the province with the nearest
// point among those whose box holds it. Placed so that each province fills its box, inland provinces
// stay off the sea and neighbours meet.
const std::vector<std::vector<GeoPoint>>& ProvinceSeeds();
