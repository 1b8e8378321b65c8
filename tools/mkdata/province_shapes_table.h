#pragma once
// Where each province's pieces sit on the 640 x 288 national map, and the box its hit mask covers:
// the game's own placement table, seen with the edges the builder draws to.

#include <array>

constexpr int NationalProvinceCount = 68;
constexpr int NationalMapWidth = 640;
constexpr int NationalMapHeight = 288;
// MAP000.BMP covers the surface inside the 8-pixel rank frame.
constexpr int BaseMapLeft = 8;
constexpr int BaseMapTop = 8;
constexpr int BaseMapWidth = NationalMapWidth - 2 * BaseMapLeft;
constexpr int BaseMapHeight = NationalMapHeight - 2 * BaseMapTop;

// One province's placement, as the game's table holds it: the piece is drawn at (x, y - 80); the hit
// mask has maskBytes bytes (8 pixels each) a row from column 8 x (x / 8) and 4 x maskCells rows from
// row 4 x (y / 4) - 80.
struct MapProvinceBox {
  int x;
  int y;
  int maskBytes;
  int maskCells;

  int PieceLeft() const { return x; }
  int PieceTop() const { return y - 80; }
  int HitLeft() const { return 8 * (x / 8); }
  int HitTop() const { return 4 * (y / 4) - 80; }
  int HitRight() const { return HitLeft() + 8 * maskBytes; }
  int HitBottom() const { return HitTop() + 4 * maskCells; }
  // The largest piece that stays inside the hit box when drawn at (PieceLeft, PieceTop).
  int MaxPieceWidth() const { return HitRight() - PieceLeft(); }
  int MaxPieceHeight() const { return HitBottom() - PieceTop(); }
  // True when a piece pixel at map point (px, py) can be clicked: inside both the piece's reach and
  // the hit box.
  bool Holds(int px, int py) const {
    return px >= PieceLeft() && px < HitRight() && py >= PieceTop() && py < HitBottom();
  }
};

extern const std::array<MapProvinceBox, NationalProvinceCount> MapProvinceBoxes;
