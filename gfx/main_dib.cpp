#include "gfx/main_dib.h"

#include <algorithm>
#include <cstdio>

#include "gfx/blit.h"
#include "gfx/palette.h"
#include "model/game_state.h"
#include "platform/window.h"

namespace {

constexpr uint8_t TransparentKey = 255;
constexpr int PieceTopOffset = 80;

}  // namespace

MainDib::MainDib(TWindow* window, int w, int h) : GxBitMap(w, h), mapWindow(window) {
  if (Game.palette) CopyPaletteColours(*this, 0, *Game.palette, 0, 256);
  for (int v = 0; v < Variants; ++v)
    for (int p = 0; p < ProvinceShapeCount; ++p) {
      char name[32];
      std::snprintf(name, sizeof name, ".\\KMAP\\MAP%d_%02d.BMP", v, p);
      pieces[v][p] = std::make_unique<TDib>(TDib::FromFile(name));
    }
  for (int p = 0; p < ProvinceShapeCount; ++p) BuildMask(p);
  for (int p = 0; p < ProvinceShapeCount; ++p) FindOverlaps(p);
  shownVariants.fill(UnknownVariant);
}

int MainDib::VariantOf(int colourCode) {
  switch (colourCode) {
    case 2: return 2;
    case 3: return 1;
    case 6: return 3;
    default: return 0;
  }
}

void MainDib::DrawProvince(int province, int colourCode) {
  const int variant = VariantOf(colourCode);
  if (Stamp() != drawnStamp) shownVariants.fill(UnknownVariant);
  // A piece drawn over itself changes no pixel: the window keeps what it shows.
  if (shownVariants[province] == variant) return;
  const TDib& piece = *pieces[variant][province];
  const ProvinceShape& shape = ProvinceShapes[province];
  const int top = shape.y - PieceTopOffset;
  const bool changed = BlitDib(*this, true, shape.x, top, piece, piece.Width(), piece.AbsHeight(), TransparentKey);
  shownVariants[province] = static_cast<int8_t>(variant);
  for (const uint8_t other : overlaps[province]) shownVariants[other] = UnknownVariant;
  drawnStamp = Stamp();
  if (!changed || !mapWindow) return;
  const TPoint scroll = mapWindow->ScrollPosition();
  const TRect area(shape.x - scroll.x, top - scroll.y, shape.x - scroll.x + piece.Width(),
                   top - scroll.y + piece.AbsHeight());
  mapWindow->InvalidateRect(area, false);
}

// A mask bit is set where the plain piece has land; the box starts on the byte and cell grid.
void MainDib::BuildMask(int province) {
  const ProvinceShape& shape = ProvinceShapes[province];
  const TDib& piece = *pieces[0][province];
  const int left = 8 * (shape.x / 8);
  const int top = 4 * (shape.y / 4) - PieceTopOffset;
  const int rows = 4 * shape.maskCells;
  std::vector<uint8_t>& mask = masks[province];
  mask.assign(static_cast<size_t>(rows * shape.maskBytes), 0);
  for (int r = 0; r < rows; ++r) {
    const int py = top + r - (shape.y - PieceTopOffset);
    if (py < 0 || py >= piece.AbsHeight()) continue;
    const uint8_t* row = piece.Row(py);
    for (int column = 0; column < 8 * shape.maskBytes; ++column) {
      const int px = left + column - shape.x;
      if (px < 0 || px >= piece.Width() || row[px] == TransparentKey) continue;
      mask[static_cast<size_t>(r * shape.maskBytes + column / 8)] |= static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
}

TRect MainDib::PieceBox(int province) const {
  const ProvinceShape& shape = ProvinceShapes[province];
  TRect box(shape.x, shape.y - PieceTopOffset, shape.x, shape.y - PieceTopOffset);
  for (int v = 0; v < Variants; ++v) {
    box.right = std::max(box.right, shape.x + pieces[v][province]->Width());
    box.bottom = std::max(box.bottom, shape.y - PieceTopOffset + pieces[v][province]->AbsHeight());
  }
  return box;
}

bool MainDib::HasLand(int province, int x, int y) const {
  const ProvinceShape& shape = ProvinceShapes[province];
  const int px = x - shape.x;
  const int py = y - (shape.y - PieceTopOffset);
  for (int v = 0; v < Variants; ++v) {
    const TDib& piece = *pieces[v][province];
    if (px < piece.Width() && py < piece.AbsHeight() && piece.Row(py)[px] != TransparentKey) return true;
  }
  return false;
}

void MainDib::FindOverlaps(int province) {
  const TRect box = PieceBox(province);
  for (int other = 0; other < ProvinceShapeCount; ++other) {
    if (other == province) continue;
    const TRect shared = box.Intersection(PieceBox(other));
    bool overlapping = false;
    for (int y = shared.top; y < shared.bottom && !overlapping; ++y)
      for (int x = shared.left; x < shared.right && !overlapping; ++x)
        overlapping = HasLand(province, x, y) && HasLand(other, x, y);
    if (overlapping) overlaps[province].push_back(static_cast<uint8_t>(other));
  }
}

int MainDib::ProvinceAt(int x, int y) const {
  x &= ~1;
  y &= ~1;
  const int cx = x / 8;
  const int cy = y / 4;
  for (int i = 0; i < ProvinceShapeCount; ++i) {
    const ProvinceShape& shape = ProvinceShapes[i];
    const int bx = shape.x / 8;
    const int by = shape.y / 4 - 20;
    if (cx < bx || cx >= bx + shape.maskBytes || cy < by || cy >= by + shape.maskCells) continue;
    const size_t index = static_cast<size_t>((y - 4 * by) * shape.maskBytes + (cx - bx));
    if (masks[i][index] & (0x80 >> (x & 7))) return i;
  }
  return -1;
}
