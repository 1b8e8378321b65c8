/*
 * Holds palette entries and builds the shared palette from a picture's colour table. The build
 * marks which entries Windows should not collapse (PC_NOCOLLAPSE), then puts the fixed colours in
 * place of the picture's entries from FixedColourStart on.
 */
#include "gfx/palette.h"

#include <algorithm>

#include "platform/dib.h"

const PaletteEntry FixedColours[FixedColourCount] = {
    {0x00, 0x00, 0x00, PC_NOCOLLAPSE}, {0x00, 0x00, 0xC0, PC_NOCOLLAPSE}, {0xD0, 0x50, 0x50, PC_NOCOLLAPSE},
    {0xF0, 0xA0, 0xC0, PC_NOCOLLAPSE}, {0x40, 0x90, 0x40, PC_NOCOLLAPSE}, {0x00, 0xD0, 0xD0, PC_NOCOLLAPSE},
    {0xD0, 0xD0, 0x00, PC_NOCOLLAPSE}, {0xFF, 0xFF, 0xFF, PC_NOCOLLAPSE}, {0x63, 0x31, 0x00, PC_NOCOLLAPSE},
    {0xA5, 0x73, 0x52, PC_NOCOLLAPSE}, {0xBD, 0x84, 0x63, PC_NOCOLLAPSE}, {0xF7, 0xCE, 0xA5, PC_NOCOLLAPSE},
};

TPalette::TPalette(const TDib& dib) : entries_(dib.NumColors()) {
  for (int i = 0; i < dib.NumColors(); ++i) {
    const RgbQuad& c = dib.Color(i);
    entries_[i] = {c.red, c.green, c.blue, 0};
  }
}

bool TPalette::GetPaletteEntry(int index, PaletteEntry& entry) const {
  if (index < 0 || index >= GetNumEntries()) return false;
  entry = entries_[index];
  return true;
}

int TPalette::GetPaletteEntries(int start, int count, PaletteEntry* entries) const {
  if (start < 0 || start >= GetNumEntries()) return 0;
  // A start outside the table copies nothing, and the count is cut at the end: asking for 256 from
  // entry 250 of 256 copies 6.
  const int n = std::min(count, GetNumEntries() - start);
  std::copy_n(entries_.begin() + start, n, entries);
  return n;
}

int TPalette::SetPaletteEntries(int start, int count, const PaletteEntry* entries) {
  if (start < 0 || start >= GetNumEntries()) return 0;
  const int n = std::min(count, GetNumEntries() - start);
  std::copy_n(entries, n, entries_.begin() + start);
  return n;
}

TPalette BuildSharedPalette(const TDib& colours) {
  TPalette palette(colours);
  PaletteEntry entries[256];
  const int n = palette.GetPaletteEntries(0, 256, entries);
  // 0, 192-239 and 252-255 keep the flags 0 they were created with.
  for (int i = 1; i < n; ++i)
    if (i <= 191 || (i >= FixedColourStart && i < FixedColourStart + FixedColourCount))
      entries[i].peFlags = PC_NOCOLLAPSE;
  // Bounded by n, so a table of fewer than 241 entries gets no fixed colours.
  for (int i = 0; i < FixedColourCount && FixedColourStart + i < n; ++i)
    entries[FixedColourStart + i] = FixedColours[i];
  palette.SetPaletteEntries(0, n, entries);
  return palette;
}
