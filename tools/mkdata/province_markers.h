#pragma once
// Where the castles of a province sit on its 352 x 352 province map. Linked castles are drawn near
// each other, and castles with roads to other provinces toward those provinces, so the map reads
// like the country; every icon lands on a grid of 24-pixel steps, so no two icons ever overlap.

#include <vector>

#include "tools/mkdata/geography.h"

// Grid of icon places: x8 and y8 take the values MarkerFirst + MarkerStep * i, i < MarkerSteps.
constexpr int MarkerFirst = 1;
constexpr int MarkerStep = 3;
constexpr int MarkerSteps = 14;

// One place per castle, by castle id.
std::vector<MarkerPlace> LayOutMarkers(const Geography& geo);
