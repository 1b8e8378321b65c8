// The rank background reads the game state; the other primitives know nothing of it.

#include "gfx/gx_bitmap.h"
#include "model/game_state.h"

void GxBitMap::TileRankPattern() { TileCells(0, 0, 80, 100, Game.frameRank); }
