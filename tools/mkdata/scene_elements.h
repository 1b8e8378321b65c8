#pragma once
// The things the scene pictures are made of, each drawn in flat colours on a SceneCanvas: skies,
// hills, water, weather, buildings, ships and people. Sizes are in pixels; a "base" is the ground
// line an element stands on.

#include <cstdint>

#include "tools/mkdata/scene_canvas.h"

// A sky of stepped bands from the top colour to the bottom one, down to the horizon.
void DrawSky(SceneCanvas& canvas, int horizon, uint32_t top, uint32_t bottom, int steps);
// Two rows of hills behind the horizon, the far one paler.
void DrawHills(SceneCanvas& canvas, int horizon, uint32_t far, uint32_t near, uint32_t seed);
// Ground from the horizon down, in stepped bands from its far to its near colour.
void DrawGround(SceneCanvas& canvas, int horizon, uint32_t far, uint32_t near);
// Sea from the horizon down with rows of wave crests.
void DrawSea(SceneCanvas& canvas, int horizon, uint32_t far, uint32_t near, uint32_t crest, uint32_t seed);
// Long flat bands of mist, the way painted screens hide what lies between.
void DrawMist(SceneCanvas& canvas, int y, int count, uint32_t colour, uint32_t seed);
void DrawSun(SceneCanvas& canvas, double cx, double cy, double r, uint32_t colour);
// Rice paddies in perspective between two lines, their dikes drawn.
void DrawPaddies(SceneCanvas& canvas, int top, int bottom, uint32_t field, uint32_t dike);
// Slanted streaks of rain over the whole picture.
void DrawRain(SceneCanvas& canvas, uint32_t colour, double slant, int count, uint32_t seed);
void DrawSnowfall(SceneCanvas& canvas, uint32_t colour, int count, uint32_t seed);

// A castle keep of three storeys on a stone base, centred on x.
void DrawCastle(SceneCanvas& canvas, double x, double base, double scale, uint32_t wall, uint32_t roof);
// A farmhouse with a thatched roof, its left edge at x.
void DrawHouse(SceneCanvas& canvas, double x, double base, double width, uint32_t wall, uint32_t roof);
// A pine tree leaning a little to the right.
void DrawPine(SceneCanvas& canvas, double x, double base, double height, uint32_t trunk, uint32_t needles);
// A standing figure in a robe: head, robe of the given colour, a sash line.
void DrawFigure(SceneCanvas& canvas, double x, double base, double height, uint32_t robe, uint32_t skin, uint32_t hair);
// A tall banner on its pole, the cloth to the right of the pole.
void DrawBanner(SceneCanvas& canvas, double x, double base, double height, uint32_t cloth, uint32_t pole);
// A three-masted ocean ship with square sails, its hull's waterline at base.
void DrawShip(SceneCanvas& canvas, double x, double base, double scale, uint32_t hull, uint32_t sail);
// Tongues of flame rising from a base.
void DrawFlames(SceneCanvas& canvas, double x, double base, double width, double height, uint32_t outer, uint32_t inner,
                uint32_t seed);
// The inside of a hall: a wall of paper doors down to floorY, a tatami floor below.
void DrawRoom(SceneCanvas& canvas, int floorY, uint32_t wall, uint32_t frame, uint32_t floor);
// A scroll hanging on a wall, centred on x.
void DrawScroll(SceneCanvas& canvas, double x, double top, double height, uint32_t paper, uint32_t ink);
// A mountain with a dark tunnel mouth in its foot, centred on x.
void DrawMineMountain(SceneCanvas& canvas, double x, double base, uint32_t rock, uint32_t shadow);
