#pragma once
// The tiles of the battle's boards (bitmap resources 8 and 9): the formation picker's four 16 x 16
// cells and the twelve 32 x 32 cells of the deployment and target boards. Raw pictures on the
// master palette.

#include "platform/dib.h"

constexpr int FormationTileSize = 16;
constexpr int FormationTileCount = 4;
constexpr int BoardTileSize = 32;
constexpr int BoardTileCount = 12;

// Tile k at x 16k: 0 an empty cell, 1 a position to fill, 2 unused, 3 a column left empty.
TDib DrawFormationTiles();
// Tile k at x 32k, by board kind: 0 empty or hidden, 1 the acting unit, 2 the position being
// filled, 3 an own unit, 4 a selectable enemy, 5 a hovered one, 6 an enemy, 7 the acting detached
// unit, 8 unused, 9 an own unit in lane 0, 10 the cell ahead of a gunner whose lane hides an enemy,
// 11 that cell hovered.
TDib DrawBoardTiles();
