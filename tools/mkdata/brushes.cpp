/*
 * Builds every numbered bitmap resource and the program icon, writes them as BITMAPn.BMP files
 * with a Qt resource collection that gives each file its number as alias, and checks the written
 * files. Resources supplies the id and picture pairs to the writer, while CheckBitmapResources
 * keeps its own list of expected sizes, which must keep the same ids. Brushes 1 to 4 are 16 x 16
 * noise textures seeded by their number, so every run writes the same bytes.
 */
#include "tools/mkdata/brushes.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tools/mkdata/board_tiles.h"
#include "tools/mkdata/castle_pictures.h"
#include "tools/mkdata/master_palette.h"
#include "tools/mkdata/unit_sprites.h"

namespace {

constexpr int BrushSize = 16;
constexpr int FirstSpriteResource = 10;
constexpr int ProgramIcon = 1001;

// A small deterministic generator, so the same sources always give the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    // A linear congruential step; unsigned arithmetic wraps modulo 2^32, and the high 16 bits are
    // returned because the low bits of such a generator repeat quickly.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 16;
  }

 private:
  uint32_t state_;
};

// Resource 5: the shared palette, a 1 x 1 picture whose colour table is every entry.
TDib SharedPalette() {
  TDib dib(1, 1);
  SetMasterColours(dib);
  return dib;
}

struct Resource {
  int id;
  TDib picture;
};

std::vector<Resource> Resources() {
  std::vector<Resource> all;
  for (int id = 1; id <= 4; ++id) all.push_back({id, DrawBrush(id)});
  all.push_back({5, SharedPalette()});
  all.push_back({6, DrawCastleSpriteSheet()});
  all.push_back({7, DrawCastlePictures()});
  all.push_back({8, DrawFormationTiles()});
  all.push_back({9, DrawBoardTiles()});
  for (int row = 0; row < UnitSpriteRows; ++row)
    for (int kind = 0; kind < UnitSpriteKinds; ++kind)
      all.push_back({FirstSpriteResource + row * UnitSpriteKinds + kind, DrawUnitSprite(row, kind)});
  return all;
}

// For example, id 12 gives "BITMAP12.BMP"; the qrc entry uses the same name.
std::string FileOf(int id) { return "BITMAP" + std::to_string(id) + ".BMP"; }

}  // namespace

TDib DrawBrush(int resource) {
  TDib dib(BrushSize, BrushSize);
  SetMasterColours(dib);
  // Each brush owns three consecutive palette entries: brush 3 uses BrushInkFirst + 6, + 7 and +
  // 8.
  const int ink = BrushInkFirst + 3 * (resource - 1);  // ground, fibre, fleck
  Noise noise(static_cast<uint32_t>(resource));
  for (int y = 0; y < BrushSize; ++y)
    for (int x = 0; x < BrushSize; ++x) {
      // n runs from 0 to 15: for brushes 1 to 3, values 0 and 1 draw a fibre, 14 and 15 a fleck,
      // and the rest ground.
      const uint32_t n = noise.Next() % 16;
      // Brush 4 between the list entries shows faint diagonal rushes, the others scattered fibres.
      const bool fibre = resource == 4 ? (x + y) % 4 == 0 && n < 10 : n < 2;
      // Brush 4 has no flecks; its fibres fall only on every fourth diagonal, and even then only
      // for 10 of the 16 values of n.
      const bool fleck = resource != 4 && n > 13;
      dib.Row(y)[x] = static_cast<uint8_t>(ink + (fibre ? 1 : fleck ? 2 : 0));
    }
  return dib;
}

void WriteBitmapResources(const std::string& folder) {
  std::ofstream qrc(folder + "/bitmaps.qrc");
  qrc << "<RCC>\n  <qresource prefix=\"/bitmap\">\n";
  for (const Resource& r : Resources()) {
    r.picture.WriteFile(folder + "/" + FileOf(r.id));
    qrc << "    <file alias=\"" << r.id << "\">" << FileOf(r.id) << "</file>\n";
  }
  DrawProgramIcon().WriteFile(folder + "/ICON1001.BMP");
  qrc << "  </qresource>\n  <qresource prefix=\"/icon\">\n"
      << "    <file alias=\"" << ProgramIcon << "\">ICON1001.BMP</file>\n"
      << "  </qresource>\n</RCC>\n";
  // A stream's failure state persists, so one check after the last write catches a failure in any
  // of the earlier writes.
  if (!qrc) throw std::runtime_error("cannot write " + folder + "/bitmaps.qrc");
}

std::string CheckBitmapResources(const std::string& folder) {
  struct Expected {
    int id, width, height;
    bool transparent;
  };
  std::vector<Expected> expected;
  for (int id = 1; id <= 4; ++id) expected.push_back({id, BrushSize, BrushSize, false});
  expected.push_back({5, 1, 1, false});
  expected.push_back({6, SpriteSheetWidth, SpriteSheetHeight, false});
  expected.push_back({7, CastlePictureWidth * CastlePictureKinds, CastlePictureHeight, false});
  expected.push_back({8, FormationTileSize * FormationTileCount, FormationTileSize, false});
  expected.push_back({9, BoardTileSize * BoardTileCount, BoardTileSize, false});
  for (int row = 0; row < UnitSpriteRows; ++row)
    for (int kind = 0; kind < UnitSpriteKinds; ++kind) {
      const SpriteSize size = UnitSpriteSize(row, kind);
      // Only unit sprites and the icon are checked with transparency; every other resource is a
      // plain raw picture.
      expected.push_back({FirstSpriteResource + row * UnitSpriteKinds + kind, size.width, size.height, true});
    }
  std::string problems;
  for (const Expected& e : expected) {
    const std::string path = folder + "/" + FileOf(e.id);
    // Each file is loaded under its own try, so a missing or unreadable file adds a line and the
    // check goes on.
    try {
      problems += RawPictureProblems(path, TDib::FromFile(path), e.width, e.height, e.transparent);
    } catch (const DibError& error) {
      problems += path + ": " + error.what() + "\n";
    }
  }
  const std::string icon = folder + "/ICON1001.BMP";
  try {
    problems += RawPictureProblems(icon, TDib::FromFile(icon), 32, 32, true);
  } catch (const DibError& error) {
    problems += icon + ": " + error.what() + "\n";
  }
  return problems;
}
