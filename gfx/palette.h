#pragma once
// The shared 256-entry logical palette every picture of the game indexes.
//
// Layout: 0 black; 1-106 the colours of the pictures drawn with their stored pixel values; 107-127
// free; 128-191 the picture band (the 64 colours of the 64-colour picture loaded last); 192-239
// free; 240-251 the fixed colours; 252-254 black; 255 the transparent key of keyed blits.
// The screen is true colour, so the palette is never realised: it is the table the surfaces copy
// their colour tables from.

#include <cstdint>
#include <vector>

class TDib;

// An entry as the palette keeps it; peFlags is PC_NOCOLLAPSE or 0.
struct PaletteEntry {
  uint8_t peRed = 0;
  uint8_t peGreen = 0;
  uint8_t peBlue = 0;
  uint8_t peFlags = 0;
};

constexpr uint8_t PC_NOCOLLAPSE = 4;

constexpr int PictureBandStart = 128;
constexpr int PictureBandSize = 64;
// Colour types 0-7 are drawn as entries 240-247.
constexpr int FixedColourStart = 240;
constexpr int FixedColourCount = 12;

// Entries 240-251: the colour types 0-7 (black, blue, red, pink, green, cyan, yellow, white), then
// four browns.
extern const PaletteEntry FixedColours[FixedColourCount];

class TPalette {
 public:
  // One entry per colour-table entry of the picture, flags 0.
  explicit TPalette(const TDib& dib);

  int GetNumEntries() const { return static_cast<int>(entries_.size()); }
  // False, and entry unchanged, when index is not an entry of the palette.
  bool GetPaletteEntry(int index, PaletteEntry& entry) const;
  // Copy count entries from start; both return how many entries there were to copy.
  int GetPaletteEntries(int start, int count, PaletteEntry* entries) const;
  int SetPaletteEntries(int start, int count, const PaletteEntry* entries);

 private:
  std::vector<PaletteEntry> entries_;
};

// The shared palette from the colour table of bitmap resource 5: flags PC_NOCOLLAPSE on 1-191 and
// 240-251, 0 on 192-239, and FixedColours in 240-251.
TPalette BuildSharedPalette(const TDib& colours);
