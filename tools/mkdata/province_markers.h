#pragma once
// Where the castles of a province sit on its 352 x 352 province map. Linked castles are drawn near
// each other, and castles with roads to other provinces toward those provinces, so the map reads
// like the country; the castles at the far end of those roads stand on the map's edge. Every icon
// lands on a grid of 24-pixel steps, so no two icons ever overlap.

#include <vector>

#include "tools/mkdata/geography.h"

// Grid of icon places: x8 and y8 take the values MarkerFirst + MarkerStep * i, i < MarkerSteps.
constexpr int MarkerFirst = 1;
constexpr int MarkerStep = 3;
constexpr int MarkerSteps = 14;

// One place per castle on its own province's map, by castle id.
std::vector<MarkerPlace> LayOutMarkers(const Geography& geo);
// By province: the castles of other provinces one road from its castles, each once, in the order of
// its castles and their roads, on the edge of the grid left free by geo.markers, as many as the
// province map's markers hold after its own castles.
std::vector<std::vector<BorderMarker>> LayOutBorderMarkers(const Geography& geo);
