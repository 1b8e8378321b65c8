/*
 * Maps pictures onto one palette and derives faded or darkened colours from it; MapToPalette
 * rewrites pixel values through NearestPaletteIndex, while ScalePalette and ApplyPalette carry a
 * brightness onto a surface's colour table.
 */
#include "ui/ending_palette.h"

#include <vector>

uint8_t NearestPaletteIndex(const TPalette& palette, TColor colour) {
  int best = 0;
  // -1 means no entry compared yet; with an empty palette the result is entry 0.
  long bestDistance = -1;
  for (int i = 0; i < palette.GetNumEntries() && i < 256; ++i) {
    PaletteEntry e;
    palette.GetPaletteEntry(i, e);
    const long dr = e.peRed - colour.Red(), dg = e.peGreen - colour.Green(), db = e.peBlue - colour.Blue();
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

void MapToPalette(TDib& picture, const TPalette& palette) {
  // Pixel values past the picture's colour count keep the zero of this table and map to entry 0.
  uint8_t map[256] = {};
  for (int i = 0; i < picture.NumColors() && i < 256; ++i) {
    const RgbQuad& c = picture.Color(i);
    map[i] = NearestPaletteIndex(palette, TColor(c.red, c.green, c.blue));
  }
  for (int y = 0; y < picture.AbsHeight(); ++y) {
    uint8_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] = map[row[x]];
  }
  picture.SetNumColors(palette.GetNumEntries());
  ApplyPalette(palette, picture);
}

TDib DarkenedCopy(const TDib& picture) {
  TDib dark = picture;
  for (int i = 0; i < dark.NumColors(); ++i) {
    RgbQuad c = dark.Color(i);
    // Integer 5/8 of each channel, e.g. 200 becomes 125.
    c.red = static_cast<uint8_t>(c.red * 5 / 8);
    c.green = static_cast<uint8_t>(c.green * 5 / 8);
    c.blue = static_cast<uint8_t>(c.blue * 5 / 8);
    dark.SetColor(i, c);
  }
  return dark;
}

void ScalePalette(const TPalette& base, int brightness, TPalette& working) {
  std::vector<PaletteEntry> entries(base.GetNumEntries());
  base.GetPaletteEntries(0, static_cast<int>(entries.size()), entries.data());
  for (PaletteEntry& e : entries) {
    // Brightness 1000 keeps a colour, 500 halves it (200 becomes 100) and 0 gives black.
    e.peRed = static_cast<uint8_t>(e.peRed * brightness / 1000);
    e.peGreen = static_cast<uint8_t>(e.peGreen * brightness / 1000);
    e.peBlue = static_cast<uint8_t>(e.peBlue * brightness / 1000);
    e.peFlags = PC_RESERVED;
  }
  working.SetPaletteEntries(0, static_cast<int>(entries.size()), entries.data());
}

void ApplyPalette(const TPalette& palette, TDib& surface) {
  for (int i = 0; i < palette.GetNumEntries() && i < surface.NumColors(); ++i) {
    PaletteEntry e;
    palette.GetPaletteEntry(i, e);
    // RgbQuad is stored blue, green, red, so the entry's fields are swapped into that order.
    surface.SetColor(i, RgbQuad{e.peBlue, e.peGreen, e.peRed, 0});
  }
}
